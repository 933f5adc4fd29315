/*
 * Implements the block-streaming socket. Opening accepts only the dual-channel chip and sets it up
 * with a bit-mode reset, the latency and inbound transfer size of UsbParameters, and RTS/CTS, then
 * purges. Reads draw down m_bytesLeftInBlock and write one BlockRequest byte whenever it reaches
 * zero, so the device sends only when asked. Methods this socket does not offer throw or answer an
 * unsupported result.
 */
#include "device/USBFtdiBufferedSocket.h"

#include "device/Idler.h"
#include "device/UsbParameters.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"

#include <algorithm>

namespace {
QString readTimedOutText()
{
    return QStringLiteral("Reading data from device timed out");
}
} // namespace

USBFtdiBufferedSocket::USBFtdiBufferedSocket(std::shared_ptr<USBFtdiIDriver> pDriver, int listIndex)
    : USBFtdiAbstractSocket(std::move(pDriver), listIndex)
{
}

std::shared_ptr<DeviceISocket> USBFtdiBufferedSocket::clone() const
{
    return std::make_shared<USBFtdiBufferedSocket>(*this);
}

DeviceResult USBFtdiBufferedSocket::open(int)
{
    if (isOpen())
        return DeviceResult(alreadyOpenText());
    try {
        // Any other chip type is rejected after the handle is already open; the catch below closes
        // it again.
        if (openHandle() != USBFtdiChipType::DualHighSpeed)
            throw DeviceResult::fromDriverStatus(USBFtdiStatus::NotSupported);
        m_threadPriority = TimeCriticalPriority;
        readEepromSerial(USBFtdiChipType::DualHighSpeed);
        check(m_pDriver->setBitMode(m_handle, 0xFF, USBFtdiIDriver::BitModeReset));
        Idler::sleep(10);
        const UsbParameters& parameters = UsbParameters::instance();
        check(m_pDriver->setLatencyTimer(m_handle, parameters.latencyMs()));
        check(m_pDriver->setUsbParameters(m_handle, parameters.inTransferSize(), 0));
        check(m_pDriver->setFlowControl(m_handle, USBFtdiIDriver::FlowRtsCts, 0, 0));
        purgeBoth();
    } catch (const DeviceResult& result) {
        closeHandle();
        return result;
    }
    // Reset only after success, so the first read after opening requests a fresh block instead of
    // counting on bytes from an earlier session.
    m_bytesLeftInBlock = 0;
    return DeviceResult();
}

void USBFtdiBufferedSocket::requestBlockIfNeeded()
{
    if (m_bytesLeftInBlock != 0)
        return;
    if (m_blockSize <= 0)
        throw DeviceResult(QStringLiteral("Block size not set"));
    writeByte(BlockRequest);
    m_bytesLeftInBlock = m_blockSize;
}

int USBFtdiBufferedSocket::read(char* buffer, int count)
{
    requireOpen();
    int offset = 0;
    while (offset < count) {
        requestBlockIfNeeded();
        // Never asks the driver for more than the current block still owes. Example with block
        // size 512 and count 1000: 512 bytes, then a new request and 488 bytes, leaving 24 for the
        // next call.
        const int chunk = std::min(count - offset, m_bytesLeftInBlock);
        quint32 got = 0;
        check(m_pDriver->read(m_handle, buffer + offset, quint32(chunk), got));
        // Subtracts what actually arrived before the short-read check, so the block balance stays
        // right even when this read times out and throws.
        m_bytesLeftInBlock -= int(got);
        if (got < quint32(chunk))
            throw DeviceResult(readTimedOutText());
        offset += chunk;
    }
    return std::max(0, count);
}

int USBFtdiBufferedSocket::bytesAvailable()
{
    requireOpen();
    // Can write a block request as a side effect, so polling this is enough to start the device
    // sending.
    requestBlockIfNeeded();
    return receiveQueueCount();
}

void USBFtdiBufferedSocket::setBlockSize(int size)
{
    m_blockSize = size;
}

QByteArray USBFtdiBufferedSocket::read(int)
{
    throw DeviceResult(unsupportedText());
}

void USBFtdiBufferedSocket::readAvailable(QByteArray&, int)
{
    throw DeviceResult(unsupportedText());
}

DeviceResult USBFtdiBufferedSocket::applyEepromProfileA()
{
    return DeviceResult(unsupportedText());
}

DeviceResult USBFtdiBufferedSocket::applyEepromProfileB()
{
    return DeviceResult(unsupportedText());
}

int USBFtdiBufferedSocket::flush()
{
    return USBFtdiStatus::NotSupported;
}

DeviceResult USBFtdiBufferedSocket::setPinOutput(bool, bool)
{
    return DeviceResult(unsupportedText());
}
