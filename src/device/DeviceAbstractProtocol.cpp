#include "device/DeviceAbstractProtocol.h"

#include "device/DeviceISocket.h"
#include "device/Idler.h"

#include <QMutexLocker>

namespace {
// How long losing the socket waits for the I/O thread to notice.
const int SocketLossWaitMs = 5000;
} // namespace

DeviceAbstractProtocol::DeviceAbstractProtocol() = default;

DeviceAbstractProtocol::~DeviceAbstractProtocol()
{
    shutdown();
}

void DeviceAbstractProtocol::shutdown()
{
    stop();
}

bool DeviceAbstractProtocol::isRunning() const
{
    return QThread::isRunning();
}

void DeviceAbstractProtocol::startLoop(int priority)
{
    QMutexLocker startLock(&m_startMutex);
    {
        QMutexLocker lock(&m_mutex);
        if (m_loopActive)
            return;
    }
    QThread::wait();
    {
        QMutexLocker lock(&m_mutex);
        m_loopActive = true;
        loopStartingLocked();
    }
    QThread::start(static_cast<QThread::Priority>(priority));
}

bool DeviceAbstractProtocol::stop()
{
    if (!QThread::isRunning())
        return false;
    if (QThread::currentThread() == this)
        return false; // the loop cannot wait for itself; callers from the I/O thread are bugs
    {
        QMutexLocker lock(&m_mutex);
        m_stopRequested = true;
    }
    QThread::wait();
    QMutexLocker lock(&m_mutex);
    m_stopRequested = false;
    return true;
}

void DeviceAbstractProtocol::run()
{
    ioLoop();
    QMutexLocker lock(&m_mutex);
    m_loopActive = false;
}

std::shared_ptr<DeviceISocket> DeviceAbstractProtocol::socket() const
{
    return currentSocket();
}

std::shared_ptr<DeviceISocket> DeviceAbstractProtocol::currentSocket() const
{
    QMutexLocker lock(&m_mutex);
    return m_pSocket;
}

bool DeviceAbstractProtocol::stopRequested() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopRequested;
}

void DeviceAbstractProtocol::enqueue(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver)
{
    const DeviceEventTarget target(receiver);
    QMutexLocker lock(&m_mutex);
    m_queue.append({request ? request->id() : 0, request, target});
}

void DeviceAbstractProtocol::clearQueue()
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

bool DeviceAbstractProtocol::isIdle() const
{
    QMutexLocker lock(&m_mutex);
    return !m_loopActive || (m_queue.isEmpty() && !m_executing);
}

void DeviceAbstractProtocol::waitUntilIdle()
{
    while (!isIdle())
        Idler::sleep(1);
}

bool DeviceAbstractProtocol::takeNextEntry(QueueEntry& entry, bool& mustEnd)
{
    QMutexLocker lock(&m_mutex);
    mustEnd = !m_pSocket || m_stopRequested;
    if (mustEnd || m_queue.isEmpty())
        return false;
    entry = m_queue.takeFirst();
    m_executing = true;
    return true;
}

bool DeviceAbstractProtocol::serveQueue(bool* served)
{
    QueueEntry entry;
    bool mustEnd = false;
    if (served)
        *served = false;
    while (takeNextEntry(entry, mustEnd)) {
        if (served)
            *served = true;
        const DeviceResult result =
            entry.request ? execute(entry.request) : DeviceResult(QStringLiteral("Invalid request."));
        deliver(entry, result);
        QMutexLocker lock(&m_mutex);
        m_executing = false;
    }
    return !mustEnd;
}

void DeviceAbstractProtocol::setSocket(const std::shared_ptr<DeviceISocket>& socket)
{
    std::shared_ptr<DeviceISocket> clone = socket ? socket->clone() : nullptr;
    bool queued = false;
    {
        QMutexLocker lock(&m_mutex);
        m_pSocket = clone;
        queued = !m_queue.isEmpty();
    }
    if (clone) {
        applyTimeouts(*clone);
        if (queued)
            startLoop(threadPriorityFor(*clone));
        return;
    }
    if (QThread::isRunning() && QThread::currentThread() != this)
        QThread::wait(SocketLossWaitMs);
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
    clearPendingState();
}

QByteArray DeviceAbstractProtocol::readExactly(DeviceISocket& socket, int count)
{
    QByteArray data(count, Qt::Uninitialized);
    if (count > 0)
        socket.read(data.data(), count);
    return data;
}

quint8 DeviceAbstractProtocol::readByte(DeviceISocket& socket)
{
    char byte = 0;
    socket.read(&byte, 1);
    return static_cast<quint8>(byte);
}
