/*
 * One opened interface, made of a USBFtdiLibFtdiContext and a USBFtdiAsyncReader that the
 * context's libusb handle feeds. Configuration, EEPROM access and writes go through withContext,
 * which holds m_mutex and refuses to run on a closed handle or one spent by cyclePort. Reads,
 * queue queries and waits go straight to the reader without the handle mutex, and check only
 * m_spent. open() must succeed before any operation works, and close(), which the destructor also
 * calls, stops the reader before closing the context.
 */
#include "usb/USBFtdiLibFtdiHandle.h"

#include "usb/USBFtdiAsyncReader.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiIDriver.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBFtdiXSeriesEeprom.h"

#include <QMutexLocker>

USBFtdiLibFtdiHandle::USBFtdiLibFtdiHandle(const USBFtdiUsbDevice& device, int interfaceIndex)
    : m_device(device)
    , m_interfaceIndex(interfaceIndex)
{
}

USBFtdiLibFtdiHandle::~USBFtdiLibFtdiHandle()
{
    close();
}

int USBFtdiLibFtdiHandle::open()
{
    QMutexLocker lock(&m_mutex);
    const int status = m_context.open(m_device, m_interfaceIndex);
    if (status != USBFtdiStatus::Ok)
        return status;
    // The reader is built from the open context's libusb context, handle and endpoint, so it can
    // only exist after a successful open.
    m_pReader = std::make_unique<USBFtdiAsyncReader>(m_context.usbContext(), m_context.usbHandle(),
                                                     m_context.inEndpoint(), m_context.maxPacketSize());
    const int readerStatus = m_pReader->start();
    // A reader that fails to start is stopped and the context closed, so the handle is left fully
    // closed. In that case m_open stays false.
    if (readerStatus != USBFtdiStatus::Ok) {
        m_pReader->stop();
        m_context.close();
        return readerStatus;
    }
    m_open = true;
    return USBFtdiStatus::Ok;
}

void USBFtdiLibFtdiHandle::close()
{
    QMutexLocker lock(&m_mutex);
    // The reader is stopped before the context closes, because it was built on that context's
    // libusb handle.
    if (m_pReader)
        m_pReader->stop();
    m_context.close();
    m_open = false;
}

USBFtdiDeviceInfoNode USBFtdiLibFtdiHandle::info() const
{
    USBFtdiDeviceInfoNode node;
    // Carries the same fields as the driver's node for this row, but the opened flag is always
    // set.
    node.flags = USBFtdiDeviceInfoNode::OpenedFlag;
    node.type = m_device.chipType();
    node.id = m_device.deviceId();
    node.locationId = m_device.locationId(m_interfaceIndex);
    node.setSerialText(m_device.interfaceSerial(m_interfaceIndex));
    node.setDescriptionText(m_device.interfaceDescription(m_interfaceIndex));
    return node;
}

int USBFtdiLibFtdiHandle::withContext(const std::function<int(USBFtdiLibFtdiContext&)>& operation)
{
    QMutexLocker lock(&m_mutex);
    // A closed handle gives InvalidHandle, and one spent by cyclePort gives IoError. In both cases
    // the operation is not run.
    if (!m_open)
        return USBFtdiStatus::InvalidHandle;
    if (m_spent)
        return USBFtdiStatus::IoError;
    return operation(m_context);
}

int USBFtdiLibFtdiHandle::readProgramRecord(USBFtdiProgramRecord& record)
{
    const quint32 type = m_device.chipType();
    return withContext(
        [&](USBFtdiLibFtdiContext& context) { return context.readProgramRecord(type, record); });
}

int USBFtdiLibFtdiHandle::programRecord(const USBFtdiProgramRecord& record)
{
    const quint32 type = m_device.chipType();
    return withContext([&](USBFtdiLibFtdiContext& context) { return context.programRecord(type, record); });
}

int USBFtdiLibFtdiHandle::readXSeriesEeprom(USBFtdiXSeriesBlock& block, USBFtdiEepromStrings& strings)
{
    // Other chip types are refused before the device is touched.
    if (m_device.chipType() != USBFtdiChipType::XSeries)
        return USBFtdiStatus::NotSupported;
    return withContext([&](USBFtdiLibFtdiContext& context) {
        USBFtdiEepromImage image;
        const int status = context.readEeprom(image);
        return status != USBFtdiStatus::Ok ? status : USBFtdiXSeriesEeprom::read(image, block, strings);
    });
}

int USBFtdiLibFtdiHandle::writeXSeriesEeprom(const USBFtdiXSeriesBlock& block,
                                             const USBFtdiEepromStrings& strings)
{
    if (m_device.chipType() != USBFtdiChipType::XSeries)
        return USBFtdiStatus::NotSupported;
    return withContext([&](USBFtdiLibFtdiContext& context) {
        // Read again: the write starts from the chip's current image, whatever was read before.
        USBFtdiEepromImage image;
        int status = context.readEeprom(image);
        if (status != USBFtdiStatus::Ok)
            return status;
        // The checksum leaves out the X series' skipped ranges. A blank or inconsistent image is
        // not rewritten.
        if (image.isBlank() || !image.hasValidChecksum(USBFtdiXSeriesEeprom::ChecksumSkipFirst,
                                                       USBFtdiXSeriesEeprom::ChecksumSkipLast))
            return int(USBFtdiStatus::EepromNotProgrammed);
        // The block and strings are written into the freshly read image, and that whole image then
        // goes to the chip.
        status = USBFtdiXSeriesEeprom::write(image, block, strings);
        return status != USBFtdiStatus::Ok ? status : context.writeEepromImage(image);
    });
}

int USBFtdiLibFtdiHandle::resetDevice()
{
    return withContext([this](USBFtdiLibFtdiContext& context) {
        const int status = context.resetChip();
        // The chip dropped what it held; so does the host side.
        m_pReader->clear();
        return status;
    });
}

int USBFtdiLibFtdiHandle::cyclePort()
{
    return withContext([this](USBFtdiLibFtdiContext& context) {
        // The reader stops before the reset. After it the handle is spent, and every further
        // operation except close fails.
        m_pReader->stop();
        m_spent = true;
        return context.cyclePort();
    });
}

int USBFtdiLibFtdiHandle::setBaudRate(quint32 baudRate)
{
    return withContext([=](USBFtdiLibFtdiContext& context) { return context.setBaudRate(baudRate); });
}

int USBFtdiLibFtdiHandle::setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity)
{
    return withContext([=](USBFtdiLibFtdiContext& context) {
        return context.setDataCharacteristics(wordLength, stopBits, parity);
    });
}

int USBFtdiLibFtdiHandle::setFlowControl(quint16 mode, quint8 xon, quint8 xoff)
{
    return withContext(
        [=](USBFtdiLibFtdiContext& context) { return context.setFlowControl(mode, xon, xoff); });
}

int USBFtdiLibFtdiHandle::setLatencyTimer(quint8 milliseconds)
{
    return withContext([=](USBFtdiLibFtdiContext& context) { return context.setLatencyTimer(milliseconds); });
}

int USBFtdiLibFtdiHandle::setBitMode(quint8 mask, quint8 mode)
{
    return withContext([=](USBFtdiLibFtdiContext& context) { return context.setBitMode(mask, mode); });
}

int USBFtdiLibFtdiHandle::setUsbParameters(quint32 inTransferSize, quint32 outTransferSize)
{
    return withContext([=](USBFtdiLibFtdiContext& context) {
        // The OUT size sets the context's write chunk, and the IN size goes to the reader's
        // transfers.
        context.setWriteChunkSize(outTransferSize);
        return m_pReader->setTransferSize(inTransferSize);
    });
}

int USBFtdiLibFtdiHandle::setTimeouts(quint32 readMs, quint32 writeMs)
{
    return withContext([=](USBFtdiLibFtdiContext& context) {
        // A read timeout of 0 falls back to DefaultReadTimeoutMs, while the write timeout's 0 is
        // handled by the context.
        m_readTimeoutMs = readMs == 0 ? DefaultReadTimeoutMs : readMs;
        context.setWriteTimeout(writeMs);
        return int(USBFtdiStatus::Ok);
    });
}

int USBFtdiLibFtdiHandle::purge(quint32 mask)
{
    return withContext([=](USBFtdiLibFtdiContext& context) {
        if (mask & USBFtdiIDriver::PurgeReceive) {
            // A failed chip purge returns at once, leaving both the reader's buffer and the
            // transmit side untouched. For example, a mask with both bits set purges receive
            // first, then transmit.
            const int status = context.purgeReceive();
            if (status != USBFtdiStatus::Ok)
                return status;
            m_pReader->clear();
        }
        return (mask & USBFtdiIDriver::PurgeTransmit) ? context.purgeTransmit() : int(USBFtdiStatus::Ok);
    });
}

int USBFtdiLibFtdiHandle::getQueueStatus(quint32& rxBytes)
{
    rxBytes = 0;
    // This checks only m_spent, without the handle mutex or m_open.
    if (m_spent)
        return USBFtdiStatus::IoError;
    return m_pReader->receiveCount(rxBytes);
}

int USBFtdiLibFtdiHandle::getStatus(quint32& rxBytes, quint32& txBytes, quint32& events)
{
    // Writes complete before they return: nothing waits to be sent.
    txBytes = 0;
    events = 0;
    const int status = getQueueStatus(rxBytes);
    // Events are taken from the reader only when the queue query succeeded, and are otherwise
    // reported as 0.
    if (status == USBFtdiStatus::Ok)
        events = m_pReader->takeEvents();
    return status;
}

int USBFtdiLibFtdiHandle::read(char* buffer, quint32 count, quint32& bytesRead)
{
    bytesRead = 0;
    if (m_spent)
        return USBFtdiStatus::IoError;
    // Uses the read timeout last set by setTimeouts.
    return m_pReader->read(buffer, count, m_readTimeoutMs, bytesRead);
}

int USBFtdiLibFtdiHandle::waitForData(quint32 timeoutMs)
{
    if (m_spent)
        return USBFtdiStatus::IoError;
    return m_pReader->waitForData(timeoutMs);
}

void USBFtdiLibFtdiHandle::interruptWait()
{
    m_pReader->interruptWait();
}

int USBFtdiLibFtdiHandle::write(const char* buffer, quint32 count, quint32& bytesWritten)
{
    bytesWritten = 0;
    return withContext(
        [&](USBFtdiLibFtdiContext& context) { return context.write(buffer, count, bytesWritten); });
}
