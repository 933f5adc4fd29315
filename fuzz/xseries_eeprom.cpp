// The X-series EEPROM image reader on 256 bytes (the input cut or padded with 0xFF). An image
// that reads must write back unchanged when nothing was edited, and read again the same.
#include "usb/USBFtdiStatus.h"
#include "usb/USBFtdiXSeriesEeprom.h"

#include <cstdlib>
#include <cstring>

namespace {

bool sameStrings(const USBFtdiEepromStrings& a, const USBFtdiEepromStrings& b)
{
    return std::memcmp(&a, &b, sizeof(USBFtdiEepromStrings)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(qMin<size_t>(size, 0x100)));
    bytes.append(QByteArray(USBFtdiXSeriesEeprom::ImageSize - bytes.size(), char(0xFF)));
    const USBFtdiEepromImage image(bytes, USBFtdiXSeriesEeprom::ImageSize);
    USBFtdiXSeriesBlock block;
    USBFtdiEepromStrings strings;
    if (USBFtdiXSeriesEeprom::read(image, block, strings) != USBFtdiStatus::Ok)
        return 0;
    USBFtdiEepromImage written = image;
    if (USBFtdiXSeriesEeprom::write(written, block, strings) != USBFtdiStatus::Ok ||
        written.bytes() != image.bytes())
        std::abort();
    USBFtdiXSeriesBlock again;
    USBFtdiEepromStrings stringsAgain;
    if (USBFtdiXSeriesEeprom::read(written, again, stringsAgain) != USBFtdiStatus::Ok ||
        again.bytes != block.bytes || !sameStrings(strings, stringsAgain))
        std::abort();
    return 0;
}
