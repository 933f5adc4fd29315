/*
 * Parses a device's information page into a BootloaderDeviceInfo. parse checks size, magic and
 * layout, then reads the fixed fields. For layout 2 it reads the record list through parseRecords,
 * and it finally derives capable from the serial text.
 */
#include "bootloader/BootloaderInfoPage.h"

namespace {
const char Magic[] = {'\x35', '\x72', '\xD1'};
const int RecordListOffset = 76;
const quint8 RecordMarker = 0x01;

int u16At(const QByteArray& page, int offset)
{
    // High byte first: 0x01 0x2C gives 300.
    return static_cast<quint8>(page.at(offset)) * 256 + static_cast<quint8>(page.at(offset + 1));
}

QString latin1At(const QByteArray& page, int offset, int size)
{
    const QByteArray field = page.mid(offset, size);
    // The text ends at the first NUL; a field without one keeps all of its bytes.
    const int end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}
} // namespace

DeviceResult BootloaderInfoPage::parse(const QByteArray& page, BootloaderDeviceInfo& info)
{
    // The layout byte is read only after the size check has passed, so at(3) stays in range.
    const int layout = page.size() >= MinimumSize ? static_cast<quint8>(page.at(3)) : 0;
    if (page.size() < MinimumSize || !page.startsWith(QByteArray(Magic, sizeof(Magic))) ||
        (layout != 1 && layout != 2)) {
        info = BootloaderDeviceInfo();
        return DeviceResult();
    }
    // The fields are built in a local record, so a corrupt record list returns before info is
    // touched.
    BootloaderDeviceInfo parsed;
    parsed.layoutFlag = 1;
    parsed.layoutVersion = layout;
    parsed.text = latin1At(page, 4, 40);
    parsed.serialText = latin1At(page, 44, 16);
    parsed.productKey = qMakePair(u16At(page, 60), u16At(page, 62));
    parsed.firmwareVersion = FirmwareVersion(u16At(page, 64), u16At(page, 66));
    parsed.year = u16At(page, 68);
    parsed.month = u16At(page, 70);
    parsed.day = u16At(page, 72);
    if (layout == 2) {
        parsed.extraNumber = u16At(page, 74);
        if (!parseRecords(page, parsed.records))
            return DeviceResult(QStringLiteral("Data from device is corrupt"));
    }
    parsed.capable = isCapable(parsed.serialText, layout);
    info = parsed;
    return DeviceResult();
}

bool BootloaderInfoPage::parseRecords(const QByteArray& page, QList<BootloaderDeviceInfo::Record>& records)
{
    int offset = RecordListOffset;
    // The list ends at the page end or at the first byte that is not the marker, but a record that
    // starts inside the page and is cut off fails. Example: on a 100-byte page, a marker at 76
    // needs 76 + 25 = 101 bytes, which is more than 100, so it fails.
    while (offset < page.size() && static_cast<quint8>(page.at(offset)) == RecordMarker) {
        if (offset + RecordSize > page.size())
            return false;
        BootloaderDeviceInfo::Record record;
        record.name = latin1At(page, offset + 1, 16);
        for (int i = 0; i < 4; ++i)
            record.numbers.append(u16At(page, offset + 17 + 2 * i));
        records.append(record);
        offset += RecordSize;
    }
    return true;
}

bool BootloaderInfoPage::isCapable(const QString& serialText, int layout)
{
    const QString serial = serialText.toLower();
    if (serial.size() < 5)
        return false;
    // Example: 'ZVAH1' lowers to 'zvah1', with prefix 'zva' and fourth character 'h', so it is
    // capable under either layout; 'zvbh1' passes only layout 2.
    const QString prefix = layout == 1 ? QStringLiteral("zva") : QStringLiteral("zv");
    return serial.startsWith(prefix) &&
           (serial.at(3) == QLatin1Char('h') || serial.at(3) == QLatin1Char('p'));
}
