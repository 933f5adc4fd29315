#pragma once

#include "usb/USBFtdiText.h"

#include <QString>

// The four string buffers that travel with an EEPROM record. Each buffer is 64 bytes, so the
// longest description (63 characters) and serial number (16) always fit with their NUL.
struct USBFtdiEepromStrings
{
    static constexpr int BufferSize = 64;
    static constexpr int MaxDescription = 63;
    static constexpr int MaxSerial = 16;

    char manufacturer[BufferSize] = {};
    char manufacturerId[BufferSize] = {};
    char description[BufferSize] = {};
    char serialNumber[BufferSize] = {};

    QString manufacturerText() const { return USBFtdiText::fromBuffer(manufacturer, BufferSize); }
    QString manufacturerIdText() const { return USBFtdiText::fromBuffer(manufacturerId, BufferSize); }
    QString descriptionText() const { return USBFtdiText::fromBuffer(description, BufferSize); }
    QString serialText() const { return USBFtdiText::fromBuffer(serialNumber, BufferSize); }

    void setManufacturer(const QString& text)
    {
        USBFtdiText::toBuffer(manufacturer, BufferSize, text, BufferSize - 1);
    }
    void setManufacturerId(const QString& text)
    {
        USBFtdiText::toBuffer(manufacturerId, BufferSize, text, BufferSize - 1);
    }
    void setDescription(const QString& text)
    {
        USBFtdiText::toBuffer(description, BufferSize, text, MaxDescription);
    }
    void setSerial(const QString& text) { USBFtdiText::toBuffer(serialNumber, BufferSize, text, MaxSerial); }
};
