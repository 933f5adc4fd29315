/*
 * Forwards device operations to its FTDI sockets, kept in the order they were added: index 0 is
 * the primary socket and the rest are secondary. Bulk calls loop over every socket and ignore the
 * results. EEPROM calls go to the primary socket alone. Writing the USB identity hands the primary
 * socket's list index and listed serial to USBFtdiIdentityWriter.
 */
#include "device/USBFtdiDevice.h"

#include "device/USBFtdiAbstractSocket.h"
#include "device/USBFtdiIdentityWriter.h"
#include "usb/USBFtdiStatus.h"

namespace {
// Enumeration never builds a device without sockets; should one appear, it is not there.
DeviceResult noSocket()
{
    return DeviceResult::fromDriverStatus(USBFtdiStatus::DeviceNotFound);
}
} // namespace

USBFtdiDevice::USBFtdiDevice(std::shared_ptr<USBFtdiIDriver> pDriver, quint32 deviceId,
                             const QString& serialNumber, const QString& description)
    : Device(deviceId, serialNumber, description)
    , m_pDriver(std::move(pDriver))
{
}

void USBFtdiDevice::addSocket(std::shared_ptr<DeviceISocket> pSocket)
{
    m_sockets.append(std::move(pSocket));
}

void USBFtdiDevice::resetAndCloseAllSockets()
{
    for (const auto& pSocket : m_sockets)
        pSocket->resetAndClose();
}

void USBFtdiDevice::purgeAllSockets()
{
    for (const auto& pSocket : m_sockets)
        pSocket->purge();
}

void USBFtdiDevice::purgeSecondarySockets()
{
    for (const auto& pSocket : secondarySockets())
        pSocket->purge();
}

void USBFtdiDevice::closeAllSockets()
{
    for (const auto& pSocket : m_sockets)
        pSocket->close();
}

QList<std::shared_ptr<DeviceISocket>> USBFtdiDevice::sockets() const
{
    return m_sockets;
}

std::shared_ptr<DeviceISocket> USBFtdiDevice::socket(int index) const
{
    Q_ASSERT(index >= 0 && index < m_sockets.size());
    // The assertion only acts in debug builds; in release an out-of-range index gets a null
    // pointer from QList::value.
    return m_sockets.value(index);
}

std::shared_ptr<DeviceISocket> USBFtdiDevice::primarySocket() const
{
    Q_ASSERT(!m_sockets.isEmpty());
    // With no sockets this yields a null pointer, which the callers below turn into noSocket().
    return m_sockets.value(0);
}

QList<std::shared_ptr<DeviceISocket>> USBFtdiDevice::secondarySockets() const
{
    // Everything after the first socket; empty for a device with a single socket.
    return m_sockets.mid(1);
}

DeviceResult USBFtdiDevice::applyEepromProfileA()
{
    const auto pSocket = primarySocket();
    return pSocket ? pSocket->applyEepromProfileA() : noSocket();
}

DeviceResult USBFtdiDevice::applyEepromProfileB()
{
    const auto pSocket = primarySocket();
    return pSocket ? pSocket->applyEepromProfileB() : noSocket();
}

void USBFtdiDevice::flushAllSockets()
{
    for (const auto& pSocket : m_sockets)
        pSocket->flush();
}

void USBFtdiDevice::setTimeouts()
{
    for (const auto& pSocket : m_sockets)
        pSocket->setTimeouts();
}

void USBFtdiDevice::setTimeouts(int readTimeoutMs, int writeTimeoutMs)
{
    for (const auto& pSocket : m_sockets)
        pSocket->setTimeouts(readTimeoutMs, writeTimeoutMs);
}

DeviceResult USBFtdiDevice::writeUsbIdentity(const DeviceUsbIdentity& identity)
{
    const auto pSocket = primarySocket();
    if (!pSocket)
        return noSocket();
    // Sockets of other kinds pass an empty serial, so the writer opens the index without checking
    // which chip it holds.
    const auto pListed = std::dynamic_pointer_cast<USBFtdiAbstractSocket>(pSocket);
    return USBFtdiIdentityWriter(m_pDriver).write(pSocket->listIndex(), identity,
                                                  pListed ? pListed->listedSerial() : QString());
}

std::shared_ptr<USBFtdiDevice> USBFtdiDevice::clone() const
{
    auto pClone = std::make_shared<USBFtdiDevice>(m_pDriver, deviceId(), serialNumber(), description());
    pClone->setBootloaderVersion(bootloaderVersion().first, bootloaderVersion().second);
    // Copies the list of pointers, so the clone and this device drive the same socket objects and
    // the handles they hold.
    pClone->m_sockets = m_sockets;
    return pClone;
}
