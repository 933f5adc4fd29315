#pragma once

#include "usb/USBFtdiEepromImage.h"
#include "usb/USBFtdiEepromStrings.h"
#include "usb/USBFtdiXSeriesBlock.h"

// Translation between the X-series chip's raw EEPROM image (256 bytes as the driver reads
// it) and the 56-byte block the device layer edits. The block is a structure of fields, not
// a copy of raw bytes: each field maps onto its own bits of the image.
//
// Writing changes only the bits of the mapped fields and, when a string changed, the string
// area; every other bit of the image (factory area, user area, settings without a block
// field) is written back as read. The image's own library rebuilds the whole image from its
// decoded form and so drops settings it does not know (battery-charge detection, drive
// strength, user area): it must not be used to build X-series images.
class USBFtdiXSeriesEeprom
{
public:
    static constexpr int ImageSize = 0x100;
    // Words 0x12..0x3F hold the factory configuration: not part of the checksum.
    static constexpr int ChecksumSkipFirst = 0x12;
    static constexpr int ChecksumSkipLast = 0x3F;
    // Strings live after the reserved words 0x40..0x4F, up to the checksum.
    static constexpr int StringAreaStart = 0xA0;
    // The block's chip-type field.
    static constexpr quint32 XSeriesChipType = 9;

    // Fills `block` and `strings` from `image`. EepromNotProgrammed for a blank image or a
    // wrong checksum (the chip then runs on defaults); EepromReadFailed when a string
    // descriptor lies outside the image.
    static int read(const USBFtdiEepromImage& image, USBFtdiXSeriesBlock& block,
                    USBFtdiEepromStrings& strings);

    // Applies `block` and `strings` to `image` and updates the checksum. EepromWriteFailed,
    // with the image unchanged, when the strings do not fit the string area.
    static int write(USBFtdiEepromImage& image, const USBFtdiXSeriesBlock& block,
                     const USBFtdiEepromStrings& strings);

private:
    static void readFields(const USBFtdiEepromImage& image, USBFtdiXSeriesBlock& block);
    static void writeFields(USBFtdiEepromImage& image, const USBFtdiXSeriesBlock& block);
    static bool writeStrings(USBFtdiEepromImage& image, const USBFtdiEepromStrings& strings);
};
