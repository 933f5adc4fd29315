/*
 * Builds and reads factory EEPROM images for the software FTDI chips. factoryImage fills a zeroed
 * image: the USB IDs, power settings and per-chip configuration bytes, then the three string
 * descriptors through putStrings, and seals it last, because the checksum also covers the strings.
 * checksum, seal and sealed share the one checksum routine, which keeps its result in the image's
 * last word. string walks the same pointer and length bytes that putStrings writes, so the two
 * must keep the same layout.
 */
#include "SoftFtdiEeprom.h"

namespace {

constexpr quint32 RSeries = 5;
constexpr quint32 Dual = 6;
constexpr quint32 HighSpeed = 8;
constexpr quint32 XSeries = 9;
constexpr quint8 EepromChip93C46 = 0x46;

// Little-endian store: 0x1234 at offset 4 puts 0x34 in byte 4 and 0x12 in byte 5.
void put16(QByteArray& image, int offset, quint16 value)
{
    image[offset] = char(value & 0xFF);
    image[offset + 1] = char(value >> 8);
}

// Reads word `index`, which is bytes 2*index and 2*index+1, in little-endian order.
quint16 word(const QByteArray& image, int index)
{
    return quint16(quint8(image.at(2 * index)) | (quint8(image.at(2 * index + 1)) << 8));
}

// Where each chip keeps its string descriptors, and the flag its pointer bytes carry.
int stringAreaOf(quint32 chipType)
{
    switch (chipType) {
    case RSeries:
        return 0x18;
    case Dual:
        return 0x1A;
    case HighSpeed:
        return 0x20;
    default:
        return 0xA0;
    }
}

// Each slot's pointer byte holds the address, plus 0x80 on chips other than the X series, and is
// followed by the descriptor's length. The descriptors sit one after another from the chip's
// string area. For example, on the R series "FTDI" has length 2+2*4 = 10, so its pointer byte is
// 0x18|0x80 = 0x98 and the product then starts at 0x22.
void putStrings(QByteArray& image, quint32 chipType, const SoftFtdiEeprom::Identity& identity)
{
    const QString texts[3] = {identity.manufacturer, identity.product, identity.serial};
    int address = stringAreaOf(chipType);
    const quint8 flag = chipType == XSeries ? 0 : 0x80;
    for (int slot = 0; slot < 3; ++slot) {
        const int length = 2 + 2 * texts[slot].size();
        image[0x0E + 2 * slot] = char(address | flag);
        image[0x0F + 2 * slot] = char(length);
        image[address] = char(length);
        // Each descriptor starts with its total length and 0x03, the USB string-descriptor type,
        // followed by the text as UTF-16 code units.
        image[address + 1] = char(0x03);
        for (int i = 0; i < texts[slot].size(); ++i)
            put16(image, address + 2 + 2 * i, texts[slot].at(i).unicode());
        address += length;
    }
}

} // namespace

int SoftFtdiEeprom::sizeOf(quint32 chipType)
{
    // X series images are 256 bytes; all other types are 128 bytes.
    return chipType == XSeries ? 0x100 : 0x80;
}

QByteArray SoftFtdiEeprom::factoryImage(quint32 chipType, quint16 productId, quint16 releaseNumber,
                                        const Identity& identity)
{
    QByteArray image(sizeOf(chipType), char(0));
    put16(image, 0x02, 0x0403);
    put16(image, 0x04, productId);
    put16(image, 0x06, releaseNumber);
    // The power setting is stored in 2 mA units: the default 100 mA becomes 50.
    image[0x08] = char(0x80 | (identity.selfPowered ? 0x40 : 0));
    image[0x09] = char(identity.maxPowerMa / 2);
    image[0x0A] = char(0x08); // serial number enabled
    switch (chipType) {
    case RSeries:
        put16(image, 0x0C, 0x0200);
        // Packs two CBUS functions per byte, low nibble first: {3,2,0,1,5} gives 0x23, 0x10 and
        // 0x05.
        image[0x14] = char(RSeriesCbus[0] | (RSeriesCbus[1] << 4));
        image[0x15] = char(RSeriesCbus[2] | (RSeriesCbus[3] << 4));
        image[0x16] = char(RSeriesCbus[4]);
        break;
    case Dual:
        put16(image, 0x0C, 0x0200);
        image[0x00] = char(0x01); // channel A: FIFO
        image[0x18] = char(EepromChip93C46);
        break;
    case HighSpeed:
        put16(image, 0x0C, 0x0200);
        image[0x00] = char(0x01); // FIFO
        image[0x1E] = char(EepromChip93C46);
        break;
    default:
        image[0x00] = char(XSeriesVcpDriver | XSeriesChargeDetect);
        image[0x0C] = char(XSeriesDrive);
        for (int i = 0; i < int(XSeriesCbus.size()); ++i)
            image[0x1A + i] = char(XSeriesCbus[size_t(i)]);
        image[0x24] = char(XSeriesUserByte);
        break;
    }
    putStrings(image, chipType, identity);
    seal(image, chipType);
    return image;
}

quint16 SoftFtdiEeprom::checksum(const QByteArray& image, quint32 chipType)
{
    // Starts from 0xAAAA, then XORs in each word except the last one and rotates left by one bit.
    // For example, a first word of 0x0000 gives 0xAAAA, which rotates to 0x5555.
    quint16 sum = 0xAAAA;
    const int words = image.size() / 2;
    for (int i = 0; i < words - 1; ++i) {
        // On the X series, words 0x12 to 0x3F (bytes 0x24 to 0x7F) are left out, so the user byte
        // at 0x24 does not affect the sum.
        if (chipType == XSeries && i >= 0x12 && i <= 0x3F)
            continue;
        sum = quint16(sum ^ word(image, i));
        sum = quint16((sum << 1) | (sum >> 15));
    }
    return sum;
}

void SoftFtdiEeprom::seal(QByteArray& image, quint32 chipType)
{
    put16(image, image.size() - 2, checksum(image, chipType));
}

bool SoftFtdiEeprom::sealed(const QByteArray& image, quint32 chipType)
{
    // Images shorter than two words never count as sealed.
    return image.size() >= 4 && word(image, image.size() / 2 - 1) == checksum(image, chipType);
}

QString SoftFtdiEeprom::string(const QByteArray& image, int slot)
{
    if (image.size() < 0x20 || slot < 0 || slot > 2)
        return QString();
    // Masking with size-1 removes the 0x80 flag from the pointer: on a 128-byte image, 0x98 & 0x7F
    // gives 0x18. X series pointers carry no flag, and 0xA0 & 0xFF stays 0xA0.
    const int address = quint8(image.at(0x0E + 2 * slot)) & (image.size() - 1);
    const int length = quint8(image.at(0x0F + 2 * slot));
    // The descriptor must not reach into the checksum word, and its own first byte must repeat the
    // length. Otherwise the slot reads as empty.
    if (length < 2 || address + length > image.size() - 2 || quint8(image.at(address)) != length)
        return QString();
    QString text;
    for (int offset = address + 2; offset + 1 < address + length; offset += 2)
        text.append(QChar(ushort(quint8(image.at(offset)) | (quint8(image.at(offset + 1)) << 8))));
    return text;
}
