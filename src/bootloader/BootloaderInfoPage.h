#pragma once

#include "bootloader/BootloaderDeviceInfo.h"
#include "device/DeviceResult.h"

#include <QByteArray>

// The information page in a device's memory, layouts 1 and 2 (big-endian numbers):
//   0 magic 35 72 D1 | 3 layout | 4 text[40] | 44 serial[16] | 60 product | 62 revision |
//   64 firmware major | 66 minor | 68 year | 70 month | 72 day |
//   layout 2: 74 extra number | 76 records: 0x01, name[16], four numbers; ends at a byte != 0x01.
// Texts are Latin-1, NUL-padded.
class BootloaderInfoPage
{
public:
    static const int MinimumSize = 100;
    static const int RecordSize = 1 + 16 + 4 * 2;

    // A page shorter than 100 bytes, with another magic or another layout gives the empty
    // record. A layout-2 record running past the end of the page is corrupt data: that fails,
    // and `info` is left as it was.
    static DeviceResult parse(const QByteArray& page, BootloaderDeviceInfo& info);

    // Capable: the serial text has at least 5 characters, starts with "zva" (layout 1) or
    // "zv" (layout 2), and its fourth character is 'h' or 'p', all case-insensitive.
    static bool isCapable(const QString& serialText, int layout);

private:
    static bool parseRecords(const QByteArray& page, QList<BootloaderDeviceInfo::Record>& records);
};
