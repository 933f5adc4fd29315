/*
 * Holds the protocols of one open device, indexed like its sockets: index 0 is the primary
 * protocol. open binds each socket to the protocol at the same index. close unbinds every protocol
 * before it closes the sockets. Requests reach a protocol through execute, which runs them on the
 * caller's thread, or through post, which queues them. Both use checkTarget, which validates the
 * index and the open device under m_mutex. Protocol calls are made on a copy of the table, so they
 * run outside the lock.
 */
#include "device/DeviceDriver.h"

#include "device/Device.h"
#include "device/DeviceIProtocol.h"

#include <QMutexLocker>

DeviceDriver::DeviceDriver(std::shared_ptr<DeviceIProtocol> primaryProtocol)
{
    // The primary protocol always sits at index 0, so protocol(0) is never null.
    m_protocols.append(std::move(primaryProtocol));
}

DeviceDriver::~DeviceDriver()
{
    if (isOpen())
        close();
}

QVector<std::shared_ptr<DeviceIProtocol>> DeviceDriver::protocols() const
{
    QMutexLocker lock(&m_mutex);
    return m_protocols;
}

void DeviceDriver::addProtocol(std::shared_ptr<DeviceIProtocol> protocol)
{
    QMutexLocker lock(&m_mutex);
    m_protocols.append(std::move(protocol));
}

int DeviceDriver::protocolCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_protocols.size();
}

std::shared_ptr<DeviceIProtocol> DeviceDriver::protocol(int socketIndex) const
{
    QMutexLocker lock(&m_mutex);
    // An out-of-range index answers null rather than asserting.
    return socketIndex >= 0 && socketIndex < m_protocols.size() ? m_protocols.at(socketIndex) : nullptr;
}

void DeviceDriver::closeSockets(const QList<std::shared_ptr<DeviceISocket>>& sockets)
{
    // Every socket in the list is closed, including ones that were never opened.
    for (const auto& socket : sockets)
        socket->close();
}

DeviceResult DeviceDriver::open(const std::shared_ptr<Device>& device, int baudRate)
{
    if (isOpen())
        return DeviceResult(QStringLiteral("Another device is already open"));
    const QList<std::shared_ptr<DeviceISocket>> sockets = device->sockets();
    if (sockets.isEmpty())
        return DeviceResult(QStringLiteral("Device not open"));
    // The first socket is opened on its own; when it fails nothing else is open, so there is
    // nothing to close.
    DeviceResult result = sockets.first()->open(baudRate);
    if (!result.isOk())
        return result;
    for (int i = 1; i < sockets.size(); ++i) {
        result = sockets.at(i)->open(baudRate);
        if (!result.isOk()) {
            closeSockets(sockets);
            return result;
        }
    }
    QVector<std::shared_ptr<DeviceIProtocol>> table;
    {
        QMutexLocker lock(&m_mutex);
        // The device is stored only after every socket opened, so isOpen stays false on any
        // failure.
        m_pDevice = device;
        table = m_protocols;
    }
    // Sockets and protocols are paired by index; a socket without a protocol at its index gets
    // none, and setSocket runs outside the lock.
    for (int i = 0; i < sockets.size() && i < table.size(); ++i)
        table.at(i)->setSocket(sockets.at(i));
    return DeviceResult();
}

void DeviceDriver::close()
{
    for (const auto& protocol : protocols()) {
        protocol->clearQueue();
        // setSocket(nullptr) waits for each protocol's loop to end, so no request runs while the
        // device's sockets are closed below.
        protocol->setSocket(nullptr);
    }
    std::shared_ptr<Device> device;
    {
        QMutexLocker lock(&m_mutex);
        // The device is taken out under the lock, so isOpen turns false before the sockets close;
        // a second close finds no device.
        device.swap(m_pDevice);
    }
    if (device)
        device->closeAllSockets();
}

bool DeviceDriver::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_pDevice != nullptr;
}

std::shared_ptr<Device> DeviceDriver::device() const
{
    QMutexLocker lock(&m_mutex);
    return m_pDevice;
}

DeviceResult DeviceDriver::checkTarget(int socketIndex, std::shared_ptr<DeviceIProtocol>& protocol) const
{
    QMutexLocker lock(&m_mutex);
    // The assert stops debug builds; release builds get the error result below.
    Q_ASSERT_X(socketIndex >= 0 && socketIndex < m_protocols.size(), "DeviceDriver",
               "socket index without a protocol");
    if (socketIndex < 0 || socketIndex >= m_protocols.size())
        return DeviceResult(QStringLiteral("Invalid communication handle."));
    if (!m_pDevice)
        return DeviceResult(QStringLiteral("No device is open"));
    protocol = m_protocols.at(socketIndex);
    return DeviceResult();
}

DeviceResult DeviceDriver::execute(const std::shared_ptr<DeviceICommRequest>& request, int socketIndex)
{
    std::shared_ptr<DeviceIProtocol> protocol;
    const DeviceResult target = checkTarget(socketIndex, protocol);
    if (!target.isOk())
        return target;
    // Runs synchronously on the caller's thread and returns the request's own outcome.
    return protocol->execute(request);
}

DeviceResult DeviceDriver::post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver,
                                int socketIndex)
{
    std::shared_ptr<DeviceIProtocol> protocol;
    const DeviceResult target = checkTarget(socketIndex, protocol);
    if (!target.isOk())
        return target;
    protocol->post(request, receiver);
    // Success here means only that the request was queued; the outcome goes to the receiver later.
    return DeviceResult();
}

void DeviceDriver::setIdleSleep(int ms)
{
    for (const auto& protocol : protocols())
        protocol->setIdleSleep(ms);
}

void DeviceDriver::startProtocols()
{
    for (const auto& protocol : protocols())
        protocol->start();
}

void DeviceDriver::waitUntilIdle()
{
    // Each protocol waits for its own outcome; one that became busy again meanwhile is waited
    // for on the next pass.
    const QVector<std::shared_ptr<DeviceIProtocol>> table = protocols();
    bool waited = true;
    // Ends only after one full pass in which every protocol was already idle.
    while (waited) {
        waited = false;
        for (const auto& protocol : table) {
            if (!protocol->isIdle()) {
                protocol->waitUntilIdle();
                waited = true;
            }
        }
    }
}

DeviceResult DeviceDriver::applyEepromProfileA()
{
    const std::shared_ptr<Device> device = this->device();
    if (!device)
        return DeviceResult(QStringLiteral("No device is open"));
    const DeviceResult result = device->applyEepromProfileA();
    if (result.isOk())
        protocol(0)->setSocket(device->primarySocket());
    return result;
}

DeviceResult DeviceDriver::applyEepromProfileB()
{
    const std::shared_ptr<Device> device = this->device();
    if (!device)
        return DeviceResult(QStringLiteral("No device is open"));
    return device->applyEepromProfileB();
}

DeviceQueueStatus DeviceDriver::queueStatus() const
{
    const std::shared_ptr<Device> device = this->device();
    // Without an open device a default status is returned, and no socket is asked.
    if (!device)
        return DeviceQueueStatus();
    return device->primarySocket()->queueStatus();
}
