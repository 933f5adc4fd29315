/*
 * Lays the page out byte by byte in a buffer prefilled with 0xFF. The buffer grows when the fields
 * and records need more room than pageSize, then is cut back to exactly pageSize.
 */
#include "emulator/EmulatedInfoPage.h"

namespace {
const int FixedPartSize = 76;
const int RecordSize = 1 + 16 + 8;
} // namespace

void EmulatedInfoPage::putText(QByteArray& page, int offset, int size, const QString& text)
{
    // Text is cut to the field size and padded with NULs. Characters outside Latin-1 become
    // whatever toLatin1 makes of them.
    const QByteArray latin1 = text.toLatin1().left(size);
    page.replace(offset, size, latin1 + QByteArray(size - latin1.size(), '\0'));
}

void EmulatedInfoPage::putNumber(QByteArray& page, int offset, int value)
{
    // Two bytes, high byte first. Bits above 16 are dropped, so 2024 is written as 07 E8.
    page[offset] = static_cast<char>((value >> 8) & 0xFF);
    page[offset + 1] = static_cast<char>(value & 0xFF);
}

QByteArray EmulatedInfoPage::build(const EmulatedDeviceConfig& config, int pageSize)
{
    // 76 fixed bytes, 25 per record and one terminator byte. Three records need 76 + 75 + 1 = 152
    // bytes.
    const int needed = FixedPartSize + config.records.size() * RecordSize + 1;
    QByteArray page(qMax(pageSize, needed), '\xFF');
    page[0] = '\x35';
    page[1] = '\x72';
    page[2] = '\xD1';
    page[3] = static_cast<char>(config.infoLayout);
    putText(page, 4, 40, config.bootloaderText);
    putText(page, 44, 16, config.infoSerial);
    putNumber(page, 60, config.productNumber);
    putNumber(page, 62, config.revisionNumber);
    putNumber(page, 64, config.firmwareMajor);
    putNumber(page, 66, config.firmwareMinor);
    putNumber(page, 68, config.manufactureDate.year());
    putNumber(page, 70, config.manufactureDate.month());
    putNumber(page, 72, config.manufactureDate.day());
    // Other layouts leave byte 74 onward at 0xFF.
    if (config.infoLayout == 2) {
        putNumber(page, 74, config.extraNumber);
        int offset = FixedPartSize;
        for (const auto& record : config.records) {
            page[offset] = '\x01';
            putText(page, offset + 1, 16, record.name);
            for (int i = 0; i < 4; ++i)
                putNumber(page, offset + 17 + 2 * i, record.numbers.value(i));
            offset += RecordSize;
        }
        // A zero byte after the last record marks the end of the list.
        page[offset] = '\0';
    }
    // A negative pageSize yields an empty page.
    page.truncate(qMax(pageSize, 0));
    return page;
}
