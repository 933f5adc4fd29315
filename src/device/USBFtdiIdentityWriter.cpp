/*
 * Writes the EEPROM identity. The chip is opened by list index and, when a serial is given,
 * checked against it, with one lookup by serial if the index now holds another chip. The chip type
 * then picks the path. Types with a program record are read, replaced by defaults when blank and
 * allowed, patched and programmed back. X-series chips get strings and pin functions patched in
 * their raw block. A port reset follows, and the handle is closed on every path.
 */
#include "device/USBFtdiIdentityWriter.h"

#include "device/USBFtdiAbstractSocket.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns any failing driver status into a thrown DeviceResult, which write() catches.
void check(int status)
{
    if (status != USBFtdiStatus::Ok)
        throw DeviceResult::fromDriverStatus(status);
}

// CBUS function codes of the UART chip.
constexpr quint8 CbusTxDen = 0;
constexpr quint8 CbusPowerEnable = 1;
constexpr quint8 CbusRxLed = 2;
constexpr quint8 CbusTxLed = 3;
constexpr quint8 CbusSleep = 5;
constexpr quint8 CbusIoMode = 10;

} // namespace

USBFtdiIdentityWriter::USBFtdiIdentityWriter(std::shared_ptr<USBFtdiIDriver> pDriver)
    : m_pDriver(std::move(pDriver))
{
}

DeviceResult USBFtdiIdentityWriter::write(int listIndex, const DeviceUsbIdentity& identity,
                                          const QString& listedSerial)
{
    USBFtdiHandle handle = 0;
    USBFtdiDeviceInfoNode info;
    int openStatus = open(listIndex, listedSerial, handle, info);
    // Only possible with a non-empty listedSerial: open() never answers WrongChip without one.
    if (openStatus == WrongChip) {
        // The list changed since it was made: find the interface again by its serial number.
        const int index = USBFtdiAbstractSocket::findListedIndex(*m_pDriver, listedSerial, true);
        // Example: the chip was listed at index 2 and another one was unplugged; the fresh
        // enumeration finds it at 1, and index 1 is opened and checked again.
        openStatus = index < 0 ? WrongChip : open(index, listedSerial, handle, info);
    }
    if (openStatus == WrongChip)
        return DeviceResult(USBFtdiAbstractSocket::goneText(listedSerial));
    if (openStatus != USBFtdiStatus::Ok)
        return DeviceResult::fromDriverStatus(openStatus);
    try {
        switch (info.type) {
        case USBFtdiChipType::RSeries:
        case USBFtdiChipType::HighSpeedFifo:
        case USBFtdiChipType::DualHighSpeed:
            writeProgramRecord(handle, info.type, identity);
            break;
        case USBFtdiChipType::XSeries:
            writeXSeries(handle, identity);
            break;
        default:
            // No record layout is known for this chip: writing would corrupt it.
            throw DeviceResult::fromDriverStatus(USBFtdiStatus::NotSupported);
        }
        // The port reset is part of the operation, so its failure is reported like a failed write.
        check(m_pDriver->resetDevice(handle));
    } catch (const DeviceResult& result) {
        // The close status is ignored here so the caller sees the original failure; on success
        // below, the close status is the result.
        m_pDriver->close(handle);
        return result;
    }
    return DeviceResult::fromDriverStatus(m_pDriver->close(handle));
}

int USBFtdiIdentityWriter::open(int listIndex, const QString& listedSerial, USBFtdiHandle& handle,
                                USBFtdiDeviceInfoNode& info)
{
    handle = 0;
    const int status = m_pDriver->open(listIndex, handle);
    // With a serial, a missing device means the index has shifted, so the caller looks it up
    // again; without one it is an ordinary driver failure.
    if (status == USBFtdiStatus::DeviceNotFound && !listedSerial.isEmpty())
        return WrongChip;
    if (status != USBFtdiStatus::Ok)
        return status;
    const int infoStatus = m_pDriver->getDeviceInfo(handle, info);
    if (infoStatus == USBFtdiStatus::Ok && (listedSerial.isEmpty() || info.serialText() == listedSerial))
        return USBFtdiStatus::Ok;
    m_pDriver->close(handle);
    handle = 0;
    // A failing info read is reported as such; a readable chip with another serial is WrongChip.
    return infoStatus != USBFtdiStatus::Ok ? infoStatus : WrongChip;
}

void USBFtdiIdentityWriter::writeProgramRecord(USBFtdiHandle handle, quint32 chipType,
                                               const DeviceUsbIdentity& identity)
{
    const quint32 version = USBFtdiChipType::programRecordVersion(chipType);
    USBFtdiProgramRecord record = USBFtdiProgramRecord::forVersion(version);
    const int status = m_pDriver->readProgramRecord(handle, record);
    // Only the R-series chip must already hold a record; for the other two types an unprogrammed
    // EEPROM starts from blankDefaults instead of failing.
    const bool blankAllowed = chipType != USBFtdiChipType::RSeries;
    if (status == USBFtdiStatus::EepromNotProgrammed && blankAllowed)
        record = blankDefaults(version);
    else
        check(status);
    setStrings(record.strings, identity);
    record.maxPower = identity.maxPower;
    record.selfPowered = identity.selfPowered;
    setFixedOptions(record, chipType, identity);
    check(m_pDriver->programRecord(handle, record));
}

// Starting record for a blank EEPROM. Of its values, write() later replaces the description, the
// serial and the power field with the identity's own.
USBFtdiProgramRecord USBFtdiIdentityWriter::blankDefaults(quint32 version)
{
    USBFtdiProgramRecord record = USBFtdiProgramRecord::forVersion(version);
    record.vendorId = 0x0403;
    record.productId = 0x6001;
    record.strings.setManufacturer(QStringLiteral("FTDI"));
    record.maxPower = 500;
    record.plugAndPlay = true;
    return record;
}

void USBFtdiIdentityWriter::setFixedOptions(USBFtdiProgramRecord& record, quint32 chipType,
                                            const DeviceUsbIdentity& identity)
{
    switch (chipType) {
    case USBFtdiChipType::RSeries: {
        USBFtdiRSeriesOptions options;
        // CBUS functions in array order: TX LED, RX LED, TX driver enable, then I/O mode or power
        // enable as identity.cbusIoPin asks, then sleep.
        const quint8 cbus3 = identity.cbusIoPin ? CbusIoMode : CbusPowerEnable;
        const quint8 functions[USBFtdiRSeriesOptions::CbusPins] = {CbusTxLed, CbusRxLed, CbusTxDen, cbus3,
                                                                   CbusSleep};
        std::copy(std::begin(functions), std::end(functions), options.cbusFunction);
        record.rSeries = options;
        break;
    }
    case USBFtdiChipType::HighSpeedFifo:
        record.highSpeed = USBFtdiHighSpeedOptions();
        record.highSpeed.channelMode = USBFtdiHighSpeedOptions::Fifo245;
        break;
    // Only the dual-channel chip reaches this branch, since writeProgramRecord is called for three
    // chip types alone.
    default:
        // Channel A streams through the FIFO, channel B is the command UART.
        record.dual = USBFtdiDualOptions();
        record.dual.channelModeA = USBFtdiHighSpeedOptions::Fifo245;
        record.dual.channelModeB = USBFtdiHighSpeedOptions::Uart;
        break;
    }
}

void USBFtdiIdentityWriter::writeXSeries(USBFtdiHandle handle, const DeviceUsbIdentity& identity)
{
    USBFtdiXSeriesBlock block;
    USBFtdiEepromStrings strings;
    // Read first so everything but the strings and pin functions is written back as it was.
    check(m_pDriver->readXSeriesEeprom(handle, block, strings));
    setStrings(strings, identity);
    block.setPinFunctions(identity.testModePins ? USBFtdiXSeriesBlock::TestModePinFunctions
                                                : USBFtdiXSeriesBlock::NormalPinFunctions);
    check(m_pDriver->writeXSeriesEeprom(handle, block, strings));
}

void USBFtdiIdentityWriter::setStrings(USBFtdiEepromStrings& strings, const DeviceUsbIdentity& identity)
{
    strings.setDescription(identity.description);
    strings.setSerial(identity.serialNumber);
}
