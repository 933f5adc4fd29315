#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A raw configuration-EEPROM image of an FTDI chip, as read word by word from the chip: the
// checks and layout rules shared by every chip type. The image comes from a device, so every
// accessor checks its bounds; nothing here trusts a pointer or length byte in the image.
//
// Layout common to the chips: bytes 0x0E/0x0F, 0x10/0x11 and 0x12/0x13 hold the byte address
// and the byte length of the manufacturer, product and serial string descriptors
// (length, 0x03, UTF-16LE text); the checksum is the image's last word.
class USBFtdiEepromImage
{
public:
    enum StringSlot { Manufacturer = 0, Product = 1, Serial = 2 };
    static constexpr int StringSlots = 3;
    static constexpr int StringPointerOffset = 0x0E;
    static constexpr int DescriptorTypeString = 0x03;

    USBFtdiEepromImage() = default;
    // `size` bytes of `bytes` are the EEPROM (a power of two, at least 0x80); a longer read
    // (the driver always reads 256 bytes) is cut to it.
    USBFtdiEepromImage(const QByteArray& bytes, int size);

    const QByteArray& bytes() const { return m_bytes; }
    int size() const { return int(m_bytes.size()); }
    quint8 byte(int offset) const;
    void setByte(int offset, quint8 value);
    quint16 word(int wordIndex) const;
    void setWord(int wordIndex, quint16 value);

    // Every byte 0xFF: a chip that was never programmed.
    bool isBlank() const;

    // The checksum over words 0 .. size/2 - 2, skipping words [skipFirst, skipLast] when
    // skipFirst <= skipLast (the X series' factory area): start 0xAAAA, per word XOR, then
    // rotate left by one bit.
    quint16 checksum(int skipFirst = 1, int skipLast = 0) const;
    bool hasValidChecksum(int skipFirst = 1, int skipLast = 0) const;
    void updateChecksum(int skipFirst = 1, int skipLast = 0);

    // The address of a string descriptor: the pointer byte masked to the image size.
    int stringAddress(StringSlot slot) const;
    int stringLength(StringSlot slot) const;
    // True when the slot's descriptor lies inside the image, before the checksum word, has an
    // even length of at least 2 and the string descriptor type.
    bool stringFits(StringSlot slot) const;
    bool allStringsFit() const;
    // The slot's text (UTF-16 code units above 0xFF kept as they are); empty when it does
    // not fit.
    QString string(StringSlot slot) const;

    // Lays the three strings out as descriptors from `areaStart`, packed in slot order, and
    // sets the pointer bytes (address | pointerFlag) and lengths. False, with the image left
    // unchanged, when they do not fit between `areaStart` and the checksum word.
    bool setStrings(const QString (&texts)[StringSlots], int areaStart, quint8 pointerFlag);

private:
    QByteArray m_bytes;
};
