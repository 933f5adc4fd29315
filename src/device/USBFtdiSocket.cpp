/*
 * Implements the plain socket. open() stores the baud rate, picks the thread priority and reads
 * the EEPROM serial. configure() then chooses one of four set-ups by chip type, UART flag and
 * board code, and open() purges. Reads go through readExactly and fail on any short read. The two
 * EEPROM profiles rewrite the X-series pin block; profile A also cycles the port, reopens the
 * interface, redoes the UART set-up and drains leftover input. Failing operations that answer a
 * DeviceResult close the handle first.
 */
#include "device/USBFtdiSocket.h"

#include "device/Idler.h"
#include "device/UsbParameters.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"

#include <algorithm>

namespace {
constexpr quint8 AllPins = 0xFF;
// CBUS bit-bang masks: high nibble selects outputs, low nibble the levels (pin CBUS3).
constexpr quint8 Cbus3OutputHigh = 0x88;
constexpr quint8 Cbus3OutputLow = 0x80;
constexpr quint8 CbusAllInputs = 0x00;
// Pauses in milliseconds: after a bit-mode change, after a port cycle or pin write, and for each
// half of a drain round.
constexpr int BitModeSettleMs = 10;
constexpr int CycleSettleMs = 200;
constexpr int DrainStepMs = 100;
// A device that keeps sending after the reopen would otherwise hold the drain loop forever.
constexpr int MaxDrainRounds = 20;
constexpr quint32 UartInTransferSize = 8192;
constexpr quint32 UartOutTransferSize = 256;
constexpr quint32 FifoOutTransferSize = 65536;
constexpr quint8 UartLatencyMs = 2;
// Board codes as answered by DeviceSerialNumber::boardCode().
constexpr int BoardA = 0;
constexpr int BoardB = 1;
constexpr int BoardD = 2;
} // namespace

USBFtdiSocket::USBFtdiSocket(std::shared_ptr<USBFtdiIDriver> pDriver, int listIndex, quint32 flags)
    : USBFtdiAbstractSocket(std::move(pDriver), listIndex)
    , m_flags(flags)
{
}

void USBFtdiSocket::setUartChannel(bool uart)
{
    m_flags = uart ? (m_flags | UartChannelFlag) : (m_flags & ~UartChannelFlag);
}

std::shared_ptr<DeviceISocket> USBFtdiSocket::clone() const
{
    return std::make_shared<USBFtdiSocket>(*this);
}

DeviceResult USBFtdiSocket::open(int baudRate)
{
    if (isOpen())
        return DeviceResult(alreadyOpenText());
    try {
        const quint32 chipType = openHandle();
        // Stored before configuring because configureUart reads it, and kept for the UART set-up
        // after a port cycle.
        m_baudRate = baudRate;
        // The streaming interfaces, the FIFO chip and the dual chip's FIFO channel, run at
        // time-critical priority; UART interfaces keep the inherited one.
        if (chipType == USBFtdiChipType::HighSpeedFifo ||
            (chipType == USBFtdiChipType::DualHighSpeed && !isUartChannel()))
            m_threadPriority = TimeCriticalPriority;
        const DeviceSerialNumber serial = readEepromSerial(chipType);
        configure(chipType, serial);
        purgeBoth();
    } catch (const DeviceResult& result) {
        closeHandle();
        return result;
    }
    return DeviceResult();
}

void USBFtdiSocket::configure(quint32 chipType, const DeviceSerialNumber& serial)
{
    if (chipType == USBFtdiChipType::HighSpeedFifo)
        configureFifoChip(serial);
    else if (chipType == USBFtdiChipType::DualHighSpeed && isUartChannel())
        configureDualUart(serial);
    else if (chipType == USBFtdiChipType::DualHighSpeed)
        configureDualFifo();
    else
        configureUartChip(chipType, serial);
}

void USBFtdiSocket::resetBitMode()
{
    check(m_pDriver->setBitMode(m_handle, AllPins, USBFtdiIDriver::BitModeReset));
    Idler::sleep(BitModeSettleMs);
}

void USBFtdiSocket::configureFifoChip(const DeviceSerialNumber& serial)
{
    if (!serial.boardVariant()) {
        resetBitMode();
        check(m_pDriver->setBitMode(m_handle, AllPins, USBFtdiIDriver::BitModeSyncFifo));
        Idler::sleep(BitModeSettleMs);
    }
    const UsbParameters& parameters = UsbParameters::instance();
    check(m_pDriver->setLatencyTimer(m_handle, parameters.latencyMs()));
    check(m_pDriver->setUsbParameters(m_handle, parameters.inTransferSize(), FifoOutTransferSize));
    check(m_pDriver->setFlowControl(m_handle, USBFtdiIDriver::FlowRtsCts, 0, 0));
}

void USBFtdiSocket::configureDualUart(const DeviceSerialNumber& serial)
{
    resetBitMode();
    const int board = serial.boardCode();
    // Flow control is set only for boards A and B; for any higher board code the chip's flow
    // control is left as it was.
    configureUart(board == BoardA ? USBFtdiIDriver::FlowNone : USBFtdiIDriver::FlowRtsCts, board <= BoardB,
                  USBFtdiIDriver::ParityEven);
}

void USBFtdiSocket::configureDualFifo()
{
    resetBitMode();
    const UsbParameters& parameters = UsbParameters::instance();
    check(m_pDriver->setLatencyTimer(m_handle, parameters.latencyMs()));
    check(m_pDriver->setUsbParameters(m_handle, parameters.inTransferSize(), 0));
    check(m_pDriver->setFlowControl(m_handle, USBFtdiIDriver::FlowRtsCts, 0, 0));
}

void USBFtdiSocket::configureUartChip(quint32 chipType, const DeviceSerialNumber& serial)
{
    const int board = serial.boardCode();
    if (chipType == USBFtdiChipType::RSeries && board == BoardD)
        check(m_pDriver->setBitMode(m_handle, Cbus3OutputHigh, USBFtdiIDriver::BitModeCbusBitBang));
    // Board codes above D leave flow control unchanged.
    configureUart(board == BoardA ? USBFtdiIDriver::FlowNone : USBFtdiIDriver::FlowRtsCts, board <= BoardD,
                  board == BoardD ? USBFtdiIDriver::ParityNone : USBFtdiIDriver::ParityEven);
}

// Baud rate, flow control (unless left unchanged), framing, latency and transfer sizes.
void USBFtdiSocket::configureUart(quint16 flowMode, bool setFlow, quint8 parity)
{
    // A negative stored baud rate is sent as 0.
    check(m_pDriver->setBaudRate(m_handle, quint32(qMax(0, m_baudRate))));
    if (setFlow)
        check(m_pDriver->setFlowControl(m_handle, flowMode, 0, 0));
    check(m_pDriver->setDataCharacteristics(m_handle, USBFtdiIDriver::WordLength8, USBFtdiIDriver::StopBits1,
                                            parity));
    check(m_pDriver->setLatencyTimer(m_handle, UartLatencyMs));
    check(m_pDriver->setUsbParameters(m_handle, UartInTransferSize, UartOutTransferSize));
}

QByteArray USBFtdiSocket::read(int count)
{
    // Allowed counts are 0 to 4095; 4096 fails with a message naming 4095 as the limit.
    if (count < 0 || count >= MaxPlainRead)
        throw DeviceResult(
            QStringLiteral("Read of %1 bytes is above the limit of %2").arg(count).arg(MaxPlainRead - 1));
    QByteArray data(count, Qt::Uninitialized);
    readExactly(data.data(), count, timedOutText());
    return data;
}

int USBFtdiSocket::read(char* buffer, int count)
{
    readExactly(buffer, count, timedOutText());
    return qMax(0, count);
}

void USBFtdiSocket::readAvailable(QByteArray& buffer, int limit)
{
    // Example: 300 bytes queued, limit 1000 and a buffer of 900 bytes append 100 bytes; a full
    // buffer or an empty queue gives 0 and returns without reading.
    const int count = std::min({receiveQueueCount(), limit - buffer.size(), MaxReadAvailable});
    if (count <= 0)
        return;
    const int oldSize = buffer.size();
    buffer.resize(oldSize + count);
    quint32 got = 0;
    const int status = m_pDriver->read(m_handle, buffer.data() + oldSize, quint32(count), got);
    // Keep only what arrived, so a failure leaves no stale bytes in the caller's buffer.
    buffer.resize(oldSize + int(got));
    check(status);
    if (got < quint32(count))
        throw DeviceResult(timedOutText());
}

int USBFtdiSocket::bytesAvailable()
{
    return receiveQueueCount();
}

void USBFtdiSocket::setBlockSize(int)
{
    // Only warns: the call has no effect on this socket.
    qWarning("USBFtdiSocket: block reads are a feature of the buffered socket");
}

void USBFtdiSocket::writeXSeriesPins(const USBFtdiXSeriesBlock::PinFunctions& functions,
                                     const USBFtdiXSeriesBlock::PinOptions& options)
{
    USBFtdiXSeriesBlock block;
    USBFtdiEepromStrings strings;
    check(m_pDriver->readXSeriesEeprom(m_handle, block, strings));
    // The mode byte is cleared before the pin settings are applied; the rest of the block and the
    // strings go back as read.
    block.bytes[USBFtdiXSeriesBlock::ModeOffset] = 0;
    block.setPinFunctions(functions);
    block.setPinOptions(options);
    check(m_pDriver->writeXSeriesEeprom(m_handle, block, strings));
}

DeviceResult USBFtdiSocket::applyEepromProfileA()
{
    if (!isOpen())
        return DeviceResult(notOpenText());
    try {
        writeXSeriesPins(USBFtdiXSeriesBlock::TestModePinFunctions, USBFtdiXSeriesBlock::TestModePinOptions);
        // Order matters: the pins are written first and the cycle makes the chip re-enumerate,
        // which is why the interface is reopened next.
        check(m_pDriver->cyclePort(m_handle));
        reopenAfterCycle();
        drainReceiveQueue();
    } catch (const DeviceResult& result) {
        closeHandle();
        return result;
    }
    return DeviceResult();
}

// The chip re-enumerates after the cycle: close, wait, open the same interface again and set
// the UART up again (no flow control in test mode).
void USBFtdiSocket::reopenAfterCycle()
{
    closeHandle();
    Idler::sleep(CycleSettleMs);
    // If re-enumeration moved the list index, openHandle finds the interface again by its listed
    // serial.
    openHandle();
    configureUart(USBFtdiIDriver::FlowNone, true, USBFtdiIDriver::ParityEven);
    purgeBoth();
}

void USBFtdiSocket::drainReceiveQueue()
{
    // Each round waits 100 ms, purges and waits 100 ms again; after 20 rounds (about 4 s) with
    // bytes still queued it throws timedOutText.
    for (int round = 0; receiveQueueCount() != 0; ++round) {
        if (round == MaxDrainRounds)
            throw DeviceResult(timedOutText());
        Idler::sleep(DrainStepMs);
        purgeBoth();
        Idler::sleep(DrainStepMs);
    }
}

DeviceResult USBFtdiSocket::applyEepromProfileB()
{
    if (!isOpen())
        return DeviceResult(notOpenText());
    try {
        writeXSeriesPins(USBFtdiXSeriesBlock::NormalPinFunctions, USBFtdiXSeriesBlock::NormalPinOptions);
        // No port cycle or reopen follows, only a 200 ms pause, so the handle stays open.
        Idler::sleep(CycleSettleMs);
    } catch (const DeviceResult& result) {
        closeHandle();
        return result;
    }
    return DeviceResult();
}

int USBFtdiSocket::flush()
{
    // Waits 100 ms before purging, then answers purge()'s status.
    Idler::sleep(100);
    return purge();
}

DeviceResult USBFtdiSocket::setPinOutput(bool enable, bool high)
{
    if (!isOpen())
        return DeviceResult(notOpenText());
    // Disabled puts every CBUS pin in input mode; enabled drives CBUS3 high or low as `high` asks.
    const quint8 mask = !enable ? CbusAllInputs : (high ? Cbus3OutputHigh : Cbus3OutputLow);
    const int status = m_pDriver->setBitMode(m_handle, mask, USBFtdiIDriver::BitModeCbusBitBang);
    // Only a failure closes the handle; the result carries the driver status either way.
    if (status != USBFtdiStatus::Ok)
        closeHandle();
    return DeviceResult::fromDriverStatus(status);
}
