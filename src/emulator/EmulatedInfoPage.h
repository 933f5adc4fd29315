#pragma once

#include "emulator/EmulatedDeviceConfig.h"

#include <QByteArray>

// Builds the information page a device carries, as its production line writes it: magic
// 35 72 D1, layout byte, text (40), serial (16), then big-endian product, revision, firmware
// major and minor, year, month, day; layout 2 adds the extra number and the record list.
// Written from the device's side of the format, independent of the host's reader.
class EmulatedInfoPage
{
public:
    // Exactly pageSize bytes; what does not fit a small page is cut off, the rest is 0xFF.
    static QByteArray build(const EmulatedDeviceConfig& config, int pageSize);

private:
    static void putText(QByteArray& page, int offset, int size, const QString& text);
    static void putNumber(QByteArray& page, int offset, int value);
};
