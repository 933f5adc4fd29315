/*
 * Holds a fixed-size copy of the EEPROM bytes and reads and writes it by byte or by little-endian
 * word. Any access outside the image reads 0 or does nothing. The checksum, the string-descriptor
 * checks and the string layout all go through those bounded accessors, so a corrupt pointer or
 * length byte can give a wrong answer but never reaches outside the array. setStrings and setWord
 * leave the stored checksum word stale until updateChecksum runs.
 */
#include "usb/USBFtdiEepromImage.h"

#include <algorithm>

// Example: a 256-byte read with size 0x80 keeps bytes 0..0x7F. A 100-byte read with size 0x80 gets
// 28 bytes of 0xFF appended, which isBlank counts as unprogrammed.
USBFtdiEepromImage::USBFtdiEepromImage(const QByteArray& bytes, int size)
    : m_bytes(bytes.left(size))
{
    if (m_bytes.size() < size)
        m_bytes.append(QByteArray(size - m_bytes.size(), char(0xFF)));
}

quint8 USBFtdiEepromImage::byte(int offset) const
{
    return offset >= 0 && offset < m_bytes.size() ? quint8(m_bytes.at(offset)) : quint8(0);
}

void USBFtdiEepromImage::setByte(int offset, quint8 value)
{
    if (offset >= 0 && offset < m_bytes.size())
        m_bytes[offset] = char(value);
}

quint16 USBFtdiEepromImage::word(int wordIndex) const
{
    // Little-endian: word 7 is byte 0x0E (low) and byte 0x0F (high), the manufacturer pointer and
    // length.
    return quint16(byte(2 * wordIndex) | (byte(2 * wordIndex + 1) << 8));
}

void USBFtdiEepromImage::setWord(int wordIndex, quint16 value)
{
    setByte(2 * wordIndex, quint8(value & 0xFF));
    setByte(2 * wordIndex + 1, quint8(value >> 8));
}

bool USBFtdiEepromImage::isBlank() const
{
    return std::all_of(m_bytes.cbegin(), m_bytes.cend(), [](char c) { return quint8(c) == 0xFF; });
}

quint16 USBFtdiEepromImage::checksum(int skipFirst, int skipLast) const
{
    quint16 sum = 0xAAAA;
    // The last word holds the stored checksum, so the loop stops before it: a 0x80-byte image sums
    // words 0..62.
    const int lastWord = size() / 2 - 1;
    for (int i = 0; i < lastWord; ++i) {
        // The default arguments 1 and 0 make skipFirst greater than skipLast, which turns the skip
        // off.
        if (skipFirst <= skipLast && i >= skipFirst && i <= skipLast)
            continue;
        sum ^= word(i);
        // Example for the first step: 0xAAAA XOR 0x0001 is 0xAAAB; shifted it is 0x15556, OR the
        // old top bit 1 gives 0x15557, and the cast keeps 0x5557.
        sum = quint16((sum << 1) | (sum >> 15));
    }
    return sum;
}

bool USBFtdiEepromImage::hasValidChecksum(int skipFirst, int skipLast) const
{
    // An image under 4 bytes, including an empty one, is never valid.
    return size() >= 4 && word(size() / 2 - 1) == checksum(skipFirst, skipLast);
}

void USBFtdiEepromImage::updateChecksum(int skipFirst, int skipLast)
{
    setWord(size() / 2 - 1, checksum(skipFirst, skipLast));
}

int USBFtdiEepromImage::stringAddress(StringSlot slot) const
{
    // Masking by size - 1 only works for a power-of-two size, and it clears any flag bit above the
    // image size. Pointer byte 0x9A gives 0x1A in a 0x80 image and 0x9A in a 0x100 one.
    return size() > 0 ? byte(StringPointerOffset + 2 * slot) & (size() - 1) : 0;
}

int USBFtdiEepromImage::stringLength(StringSlot slot) const
{
    return byte(StringPointerOffset + 2 * slot + 1);
}

bool USBFtdiEepromImage::stringFits(StringSlot slot) const
{
    const int address = stringAddress(slot);
    const int length = stringLength(slot);
    const int checksumOffset = size() - 2;
    // The descriptor's own first byte must repeat the length from the pointer table, so a table
    // and a descriptor that disagree count as not fitting.
    return length >= 2 && length % 2 == 0 && address + length <= checksumOffset && byte(address) == length &&
           byte(address + 1) == DescriptorTypeString;
}

bool USBFtdiEepromImage::allStringsFit() const
{
    return stringFits(Manufacturer) && stringFits(Product) && stringFits(Serial);
}

QString USBFtdiEepromImage::string(StringSlot slot) const
{
    if (!stringFits(slot))
        return QString();
    const int address = stringAddress(slot);
    QString text;
    // Example: length 6 at address 0x1A reads code units from 0x1C/0x1D and 0x1E/0x1F, giving two
    // characters after the 2-byte header.
    for (int offset = address + 2; offset + 1 < address + stringLength(slot); offset += 2)
        text.append(QChar(ushort(byte(offset) | (byte(offset + 1) << 8))));
    return text;
}

bool USBFtdiEepromImage::setStrings(const QString (&texts)[StringSlots], int areaStart, quint8 pointerFlag)
{
    int needed = 0;
    for (const QString& text : texts)
        needed += 2 + 2 * text.size();
    const int checksumOffset = size() - 2;
    // A descriptor length is one byte.
    const bool lengthsFit = std::all_of(std::begin(texts), std::end(texts),
                                        [](const QString& text) { return 2 + 2 * text.size() <= 0xFE; });
    // Every check runs before any byte is written, which is why a false answer leaves the image
    // unchanged. Example: "AB", "CD" and "1234" need 6 + 6 + 10 = 22 bytes. From 0x1A in a 0x80
    // image they end at 0x30, within 0x7E.
    if (areaStart < 0 || !lengthsFit || areaStart + needed > checksumOffset)
        return false;
    int address = areaStart;
    for (int slot = 0; slot < StringSlots; ++slot) {
        const int length = 2 + 2 * texts[slot].size();
        // pointerFlag is stored in the pointer byte here and masked off again by stringAddress.
        setByte(StringPointerOffset + 2 * slot, quint8(address | pointerFlag));
        setByte(StringPointerOffset + 2 * slot + 1, quint8(length));
        setByte(address, quint8(length));
        setByte(address + 1, DescriptorTypeString);
        for (int i = 0; i < texts[slot].size(); ++i) {
            const ushort code = texts[slot].at(i).unicode();
            setByte(address + 2 + 2 * i, quint8(code & 0xFF));
            setByte(address + 3 + 2 * i, quint8(code >> 8));
        }
        // Descriptors are packed with no gap, in slot order.
        address += length;
    }
    return true;
}
