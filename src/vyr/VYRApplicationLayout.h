#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"
#include "styling/VYRIconDescriptor.h"

#include <QList>
#include <QSize>

// The fixed part of a device's UI table for one (model, firmware) pair: what the model's UI
// layout (A, C or D, from the model table) holds for the firmware.
class VYRApplicationLayout
{
public:
    enum FontFormat { NoFontFormat, IndexFontFormat, AlphaFontFormat };

    // The layout of a model, with the icons its firmware shows; empty for an unknown model.
    static VYRApplicationLayout forDevice(const DeviceDescriptor& descriptor, const FirmwareVersion& version);

    bool isEmpty() const { return m_signature == 0; }
    quint32 getSignature() const { return m_signature; }
    QSize getSplashSize() const { return m_splashSize; }
    FontFormat getFontFormat() const { return m_fontFormat; }
    // The styling keys of the colours stored in the table, in table order.
    const QList<int>& getColourKeys() const { return m_colourKeys; }
    // The styling keys the model uses.
    const QList<int>& getStylingKeys() const { return m_stylingKeys; }
    // The icons in table order.
    const QList<VYRIconDescriptor>& getIcons() const { return m_icons; }

private:
    // Each with or without the layout's optional icons (buzzer, speaker, extra electrodes).
    static VYRApplicationLayout layoutA(bool buzzerIcons);
    static VYRApplicationLayout layoutC(bool speakerIcons);
    static VYRApplicationLayout layoutD(bool electrodeIcons);

    void addIcons(const QStringList& filenames, int width, int height);

    quint32 m_signature = 0;
    QSize m_splashSize;
    FontFormat m_fontFormat = NoFontFormat;
    QList<int> m_colourKeys;
    QList<int> m_stylingKeys;
    QList<VYRIconDescriptor> m_icons;
};
