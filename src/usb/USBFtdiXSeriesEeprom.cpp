/*
 * Converts between the chip's raw EEPROM image and the byte block the device layer edits, field by
 * field through bit masks. read() checks the image, then readFields() spreads packed bits into one
 * byte per block field and the strings are decoded. write() works on a copy: writeFields() changes
 * only the mapped bits, writeStrings() rewrites the string area only when a string differs, and
 * the checksum is then recomputed before the copy replaces the caller's image.
 */
#include "usb/USBFtdiXSeriesEeprom.h"

#include "usb/USBFtdiStatus.h"

namespace {

// Block offsets of the fields (the block's own layout, little-endian).
namespace Block {
constexpr int ChipType = 0;  // 4 bytes
constexpr int VendorId = 4;  // 2 bytes
constexpr int ProductId = 6; // 2 bytes
constexpr int SerialEnable = 8;
constexpr int MaxPower = 10; // 2 bytes, mA
constexpr int SelfPowered = 12;
constexpr int RemoteWakeup = 13;
// Pull-down shares the block byte that both profiles clear.
constexpr int PullDown = USBFtdiXSeriesBlock::ModeOffset;
constexpr int CbusSlowSlew = 16;
constexpr int CbusSchmitt = 17;
constexpr int CbusDrive = 18; // mA
constexpr int DbusSlowSlew = 19;
constexpr int DbusSchmitt = 20;
constexpr int DbusDrive = 21;                                // mA
// The seven CBUS bytes run from block byte 22 through 28, so the four pin-function bytes are their
// first four.
constexpr int Cbus = USBFtdiXSeriesBlock::PinFunctionOffset; // 7 pins
constexpr int CbusPins = 7;
constexpr int Invert = 29; // 8 signals: TXD RXD RTS CTS DTR DSR DCD RI
constexpr int InvertSignals = 8;
// Three consecutive bytes, matching the three pin-option bytes and the three charge-detect masks
// below.
constexpr int ChargeDetect = USBFtdiXSeriesBlock::PinOptionOffset; // enable, force power, no sleep
constexpr int Rs485EchoSuppress = 52;
constexpr int DriverType = 54; // 0 direct driver, 1 virtual COM port
} // namespace Block

// Raw image offsets and bits (the chip's configuration memory).
namespace Raw {
// One options byte carries the charge-detect bits, RS-485 echo suppression and the driver-type bit
// together.
constexpr int Options = 0x00;
constexpr quint8 ChargeDetectBits[3] = {0x01, 0x02, 0x04};
constexpr quint8 Rs485EchoSuppressBit = 0x08;
constexpr quint8 VcpDriverBit = 0x80;
constexpr int VendorId = 0x02;
constexpr int ProductId = 0x04;
constexpr int PowerConfig = 0x08;
constexpr quint8 SelfPoweredBit = 0x40;
constexpr quint8 RemoteWakeupBit = 0x20;
constexpr int MaxPower = 0x09; // units of 2 mA
constexpr int ChipConfig = 0x0A;
constexpr quint8 PullDownBit = 0x04;
constexpr quint8 SerialEnableBit = 0x08;
constexpr int Invert = 0x0B;
constexpr int Drive = 0x0C; // low nibble data bus, high nibble CBUS
constexpr quint8 DriveMask = 0x03;
constexpr quint8 SlowSlewBit = 0x04;
constexpr quint8 SchmittBit = 0x08;
constexpr int Cbus = 0x1A;
} // namespace Raw

constexpr int MilliampsPerPowerUnit = 2;
constexpr int MilliampsPerDriveStep = 4;

// Turns any nonzero masked value into exactly 1, so block flags are always 0 or 1.
quint8 flag(bool set)
{
    return set ? 1 : 0;
}

// Read-modify-write: bits other than `bit` in the byte keep their stored value.
void setBit(USBFtdiEepromImage& image, int offset, quint8 bit, bool set)
{
    const quint8 value = image.byte(offset);
    image.setByte(offset, set ? quint8(value | bit) : quint8(value & ~bit));
}

// Low byte first; bytes 0x34 then 0x12 give 0x1234.
quint16 blockWord(const USBFtdiXSeriesBlock& block, int offset)
{
    return quint16(block.bytes[size_t(offset)] | (block.bytes[size_t(offset + 1)] << 8));
}

void setBlockWord(USBFtdiXSeriesBlock& block, int offset, quint16 value)
{
    block.bytes[size_t(offset)] = quint8(value & 0xFF);
    block.bytes[size_t(offset + 1)] = quint8(value >> 8);
}

// One drive group (a nibble of the drive byte) in the block's three fields.
void readDriveGroup(quint8 nibble, USBFtdiXSeriesBlock& block, int slewOffset, int schmittOffset,
                    int driveOffset)
{
    block.bytes[size_t(slewOffset)] = flag(nibble & Raw::SlowSlewBit);
    block.bytes[size_t(schmittOffset)] = flag(nibble & Raw::SchmittBit);
    // The two drive bits 0..3 map to 4, 8, 12 or 16 mA. Nibble 0x0B, for example, gives slow slew
    // 0, Schmitt 1 and 16 mA.
    block.bytes[size_t(driveOffset)] = quint8(MilliampsPerDriveStep * ((nibble & Raw::DriveMask) + 1));
}

quint8 writeDriveGroup(quint8 nibble, const USBFtdiXSeriesBlock& block, int slewOffset, int schmittOffset,
                       int driveOffset)
{
    // Only the two drive bits survive from the stored nibble, so they stay as stored unless a
    // valid strength replaces them.
    quint8 result = nibble & ~(Raw::SlowSlewBit | Raw::SchmittBit);
    if (block.bytes[size_t(slewOffset)])
        result |= Raw::SlowSlewBit;
    if (block.bytes[size_t(schmittOffset)])
        result |= Raw::SchmittBit;
    // Only the four strengths the chip has; anything else keeps the stored strength.
    const int milliamps = block.bytes[size_t(driveOffset)];
    // Accepts 4, 8, 12 or 16 mA only; 12 mA becomes 12/4-1 = 2, while 10 or 20 mA leaves the
    // stored bits.
    if (milliamps >= MilliampsPerDriveStep && milliamps <= 4 * MilliampsPerDriveStep &&
        milliamps % MilliampsPerDriveStep == 0)
        result = quint8((result & ~Raw::DriveMask) | (milliamps / MilliampsPerDriveStep - 1));
    return result;
}

} // namespace

int USBFtdiXSeriesEeprom::read(const USBFtdiEepromImage& image, USBFtdiXSeriesBlock& block,
                               USBFtdiEepromStrings& strings)
{
    // A wrong size, a blank image or a bad checksum all report not programmed, before any string
    // is looked at.
    if (image.size() != ImageSize || image.isBlank() ||
        !image.hasValidChecksum(ChecksumSkipFirst, ChecksumSkipLast))
        return USBFtdiStatus::EepromNotProgrammed;
    // Checked before the block and strings are touched, so on either failure the caller's outputs
    // stay as they were.
    if (!image.allStringsFit())
        return USBFtdiStatus::EepromReadFailed;
    // Resetting first leaves every block byte without a mapped field at zero.
    block = USBFtdiXSeriesBlock();
    readFields(image, block);
    strings = USBFtdiEepromStrings();
    strings.setManufacturer(image.string(USBFtdiEepromImage::Manufacturer));
    strings.setDescription(image.string(USBFtdiEepromImage::Product));
    strings.setSerial(image.string(USBFtdiEepromImage::Serial));
    return USBFtdiStatus::Ok;
}

void USBFtdiXSeriesEeprom::readFields(const USBFtdiEepromImage& image, USBFtdiXSeriesBlock& block)
{
    // Only the low byte of the four-byte chip type is set; the other three are zero from the reset
    // in read().
    block.bytes[Block::ChipType] = quint8(XSeriesChipType);
    // Image words are addressed by index, so byte offset 2 is word 1.
    setBlockWord(block, Block::VendorId, image.word(Raw::VendorId / 2));
    setBlockWord(block, Block::ProductId, image.word(Raw::ProductId / 2));
    block.bytes[Block::SerialEnable] = flag(image.byte(Raw::ChipConfig) & Raw::SerialEnableBit);
    // The stored byte counts 2 mA units: 50 reads back as 100 mA.
    setBlockWord(block, Block::MaxPower, quint16(image.byte(Raw::MaxPower) * MilliampsPerPowerUnit));
    block.bytes[Block::SelfPowered] = flag(image.byte(Raw::PowerConfig) & Raw::SelfPoweredBit);
    block.bytes[Block::RemoteWakeup] = flag(image.byte(Raw::PowerConfig) & Raw::RemoteWakeupBit);
    block.bytes[Block::PullDown] = flag(image.byte(Raw::ChipConfig) & Raw::PullDownBit);
    const quint8 drive = image.byte(Raw::Drive);
    // High nibble is the CBUS group, low nibble the data-bus group.
    readDriveGroup(quint8(drive >> 4), block, Block::CbusSlowSlew, Block::CbusSchmitt, Block::CbusDrive);
    readDriveGroup(quint8(drive & 0x0F), block, Block::DbusSlowSlew, Block::DbusSchmitt, Block::DbusDrive);
    for (int i = 0; i < Block::CbusPins; ++i)
        block.bytes[size_t(Block::Cbus + i)] = image.byte(Raw::Cbus + i);
    for (int i = 0; i < Block::InvertSignals; ++i)
        block.bytes[size_t(Block::Invert + i)] = flag(image.byte(Raw::Invert) & (1u << i));
    for (int i = 0; i < 3; ++i)
        block.bytes[size_t(Block::ChargeDetect + i)] =
            flag(image.byte(Raw::Options) & Raw::ChargeDetectBits[i]);
    block.bytes[Block::Rs485EchoSuppress] = flag(image.byte(Raw::Options) & Raw::Rs485EchoSuppressBit);
    block.bytes[Block::DriverType] = flag(image.byte(Raw::Options) & Raw::VcpDriverBit);
}

int USBFtdiXSeriesEeprom::write(USBFtdiEepromImage& image, const USBFtdiXSeriesBlock& block,
                                const USBFtdiEepromStrings& strings)
{
    if (image.size() != ImageSize)
        return USBFtdiStatus::EepromWriteFailed;
    // All edits go to a copy, so a failed string write leaves `image` as it was.
    USBFtdiEepromImage edited = image;
    writeFields(edited, block);
    if (!writeStrings(edited, strings))
        return USBFtdiStatus::EepromWriteFailed;
    // Done last because both the field bits and the string area lie in the summed words.
    edited.updateChecksum(ChecksumSkipFirst, ChecksumSkipLast);
    image = edited;
    return USBFtdiStatus::Ok;
}

void USBFtdiXSeriesEeprom::writeFields(USBFtdiEepromImage& image, const USBFtdiXSeriesBlock& block)
{
    image.setWord(Raw::VendorId / 2, blockWord(block, Block::VendorId));
    image.setWord(Raw::ProductId / 2, blockWord(block, Block::ProductId));
    setBit(image, Raw::ChipConfig, Raw::SerialEnableBit, block.bytes[Block::SerialEnable]);
    // Clamped to 255 units (510 mA) so the byte cannot overflow; 600 mA stores 255, and an odd 101
    // mA truncates to 50.
    const int milliamps = qMin<int>(blockWord(block, Block::MaxPower), 0xFF * MilliampsPerPowerUnit);
    image.setByte(Raw::MaxPower, quint8(milliamps / MilliampsPerPowerUnit));
    setBit(image, Raw::PowerConfig, Raw::SelfPoweredBit, block.bytes[Block::SelfPowered]);
    setBit(image, Raw::PowerConfig, Raw::RemoteWakeupBit, block.bytes[Block::RemoteWakeup]);
    setBit(image, Raw::ChipConfig, Raw::PullDownBit, block.bytes[Block::PullDown]);
    // The drive byte is read back first so that strengths writeDriveGroup rejects keep their
    // stored bits.
    const quint8 drive = image.byte(Raw::Drive);
    const quint8 cbusGroup =
        writeDriveGroup(quint8(drive >> 4), block, Block::CbusSlowSlew, Block::CbusSchmitt, Block::CbusDrive);
    const quint8 dbusGroup = writeDriveGroup(quint8(drive & 0x0F), block, Block::DbusSlowSlew,
                                             Block::DbusSchmitt, Block::DbusDrive);
    image.setByte(Raw::Drive, quint8((cbusGroup << 4) | (dbusGroup & 0x0F)));
    for (int i = 0; i < Block::CbusPins; ++i)
        image.setByte(Raw::Cbus + i, block.bytes[size_t(Block::Cbus + i)]);
    for (int i = 0; i < Block::InvertSignals; ++i)
        setBit(image, Raw::Invert, quint8(1u << i), block.bytes[size_t(Block::Invert + i)]);
    for (int i = 0; i < 3; ++i)
        setBit(image, Raw::Options, Raw::ChargeDetectBits[i], block.bytes[size_t(Block::ChargeDetect + i)]);
    setBit(image, Raw::Options, Raw::Rs485EchoSuppressBit, block.bytes[Block::Rs485EchoSuppress]);
    setBit(image, Raw::Options, Raw::VcpDriverBit, block.bytes[Block::DriverType]);
}

bool USBFtdiXSeriesEeprom::writeStrings(USBFtdiEepromImage& image, const USBFtdiEepromStrings& strings)
{
    // Order matches the manufacturer, product and serial slots that setStrings fills.
    const QString texts[USBFtdiEepromImage::StringSlots] = {strings.manufacturerText(),
                                                            strings.descriptionText(), strings.serialText()};
    // Compared in their 8-bit record form, so that strings handed back as read stay where they
    // are, byte for byte, even when the record could not hold every character.
    USBFtdiEepromStrings asRead;
    asRead.setManufacturer(image.string(USBFtdiEepromImage::Manufacturer));
    asRead.setDescription(image.string(USBFtdiEepromImage::Product));
    asRead.setSerial(image.string(USBFtdiEepromImage::Serial));
    // Unchanged needs the stored descriptors to be in range as well as equal text.
    const bool unchanged = image.allStringsFit() && asRead.manufacturerText() == texts[0] &&
                           asRead.descriptionText() == texts[1] && asRead.serialText() == texts[2];
    // Short-circuit: unchanged strings skip setStrings and leave the string area as stored;
    // otherwise it is rebuilt from StringAreaStart, and a failure makes write() fail.
    return unchanged || image.setStrings(texts, StringAreaStart, 0);
}
