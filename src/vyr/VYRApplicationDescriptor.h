#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"
#include "styling/VYRIFontFormatter.h"
#include "styling/VYRIconDescriptor.h"
#include "styling/VYRImageCollection.h"
#include "styling/VYRStyling.h"
#include "vyr/VYRApplicationLayout.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSize>
#include <QStringList>
#include <memory>

// What one (model, firmware major) pair stores in its UI table, built from a styling: the
// table signature, the colours, the splash picture and icons with their sizes, the font
// formatter, and the styling keys the model uses. format() writes the table. Building one is
// cheap: the pictures are read and the fonts rendered when first asked for.
class VYRApplicationDescriptor
{
public:
    // An empty descriptor: signature 0, no icons, no font formatter.
    VYRApplicationDescriptor() = default;
    // Built for the pair from the styling; an unknown model gives an empty descriptor.
    VYRApplicationDescriptor(const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                             const VYRStyling& styling);
    VYRApplicationDescriptor(const VYRApplicationDescriptor& other);
    VYRApplicationDescriptor& operator=(const VYRApplicationDescriptor& other);

    // While building: appends an icon; each file name once.
    void addIcon(const VYRIconDescriptor& descriptor);

    // The splash picture and the icons, read from the style folder on the first call and kept
    // until the descriptor is rebuilt.
    const VYRImageCollection& getImageCollection() const;

    // The pictures and the fonts are fit for the device.
    bool isValid() const;
    // The pictures' problem, else "No errors." when the fonts are fine, else the fonts' problem.
    QString getErrorString() const;

    const QList<int>& getStylingKeys() const { return m_stylingKeys; }
    int getIconCount() const { return m_iconFilenames.count(); }
    // The largest icon width and the largest icon height, each over all icons.
    QSize getMaximumIconSize() const;
    // The fonts rendered on the first call (or taken from the process's font cache); null for
    // a model without fonts.
    std::shared_ptr<VYRIFontFormatter> getFontFormatter() const;

    quint32 getSignature() const { return m_signature; }
    const QList<QColor>& getColours() const { return m_colours; }
    const VYRIconDescriptor& getSplashDescriptor() const { return m_splashDescriptor; }
    const QStringList& getIconFilenames() const { return m_iconFilenames; }
    const VYRStyling& getStyling() const { return m_styling; }

    // Appends the UI table: signature (3 bytes, low byte first), the colours as red, green,
    // blue, the simple-menu byte where the model has one, the pictures, the fonts. Only for a
    // valid descriptor.
    void format(const VYRStyling& styling, QByteArray& out) const;

private:
    VYRStyling m_styling;
    quint32 m_signature = 0;
    QList<QColor> m_colours;
    VYRIconDescriptor m_splashDescriptor;
    QStringList m_iconFilenames;
    QMap<QString, VYRIconDescriptor> m_iconDescriptors;
    // The collection is built lazily and may be asked for from several device workers at once.
    mutable QMutex m_imageCollectionMutex;
    mutable bool m_imageCollectionBuilt = false;
    mutable VYRImageCollection m_imageCollection;
    VYRApplicationLayout::FontFormat m_fontFormat = VYRApplicationLayout::NoFontFormat;
    mutable QMutex m_fontFormatterMutex;
    mutable std::shared_ptr<VYRIFontFormatter> m_pFontFormatter;
    QList<int> m_stylingKeys;
};
