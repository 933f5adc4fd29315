/*
 * Runs the request queue and the I/O thread that two concrete protocols share. Callers append
 * entries under m_mutex and wake the loop. The subclass's ioLoop drains the queue through
 * serveQueue, which calls execute and deliver for each entry. setSocket is how the loop starts and
 * ends: a new socket with queued work starts it, and a null socket makes takeNextEntry report that
 * the loop must end. Two wait conditions signal the two events: m_workChanged wakes the loop, and
 * m_idleChanged wakes waitUntilIdle.
 */
#include "device/DeviceAbstractProtocol.h"

#include "device/DeviceISocket.h"

#include <QMutexLocker>

namespace {
// How long losing the socket waits for the I/O thread to notice.
const int SocketLossWaitMs = 5000;
// Upper bound of one waitUntilIdle sleep before the idle state is checked again.
const int IdleRecheckMs = 50;
} // namespace

DeviceAbstractProtocol::DeviceAbstractProtocol() = default;

DeviceAbstractProtocol::~DeviceAbstractProtocol()
{
    // A concrete destructor should already have called shutdown; this call only stops a thread
    // still running at this point.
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
    // m_startMutex serialises concurrent starts, so two callers cannot both pass the check and
    // start the thread twice.
    QMutexLocker startLock(&m_startMutex);
    {
        QMutexLocker lock(&m_mutex);
        if (m_loopActive)
            return;
    }
    // When the loop has ended but run has not yet returned, QThread::start would do nothing;
    // waiting here makes the start below take effect.
    QThread::wait();
    {
        QMutexLocker lock(&m_mutex);
        m_loopActive = true;
        loopStartingLocked();
    }
    // The priority comes from threadPriorityFor and is cast without checking, so it must be a
    // valid QThread::Priority value.
    QThread::start(static_cast<QThread::Priority>(priority));
}

bool DeviceAbstractProtocol::stop()
{
    // Returns false when no thread runs or when called from the I/O thread itself; true only after
    // the thread has finished.
    if (!QThread::isRunning())
        return false;
    if (QThread::currentThread() == this)
        return false; // the loop cannot wait for itself; callers from the I/O thread are bugs
    {
        QMutexLocker lock(&m_mutex);
        m_stopRequested = true;
    }
    wakeLoop();
    QThread::wait();
    QMutexLocker lock(&m_mutex);
    // Cleared after the join, so the next loop started later does not end at once.
    m_stopRequested = false;
    return true;
}

void DeviceAbstractProtocol::run()
{
    ioLoop();
    QMutexLocker lock(&m_mutex);
    // An ended loop counts as idle, so waiters in waitUntilIdle are released even when entries
    // remain queued.
    m_loopActive = false;
    m_idleChanged.wakeAll();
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
    {
        QMutexLocker lock(&m_mutex);
        // A null request is still queued with id 0; serveQueue answers it with "Invalid request."
        // instead of executing it.
        m_queue.append({request ? request->id() : 0, request, target});
    }
    wakeLoop();
}

void DeviceAbstractProtocol::wakeLoop()
{
    std::shared_ptr<DeviceISocket> socket;
    {
        QMutexLocker lock(&m_mutex);
        // The socket is copied under the lock and interrupted outside it; the interrupt is sent
        // only while the loop is blocked in waitForData.
        socket = m_pSocket;
        m_workChanged.wakeAll();
    }
    if (socket && m_waitingForData)
        socket->interruptWait();
}

bool DeviceAbstractProtocol::hasWorkLocked(const DeviceISocket& loopSocket) const
{
    // A socket other than the one the loop waits on also counts as work, so the loop wakes when
    // the socket is replaced or removed.
    return !m_queue.isEmpty() || m_stopRequested || m_pSocket.get() != &loopSocket;
}

void DeviceAbstractProtocol::waitForData(DeviceISocket& socket, int ms)
{
    // Set before looking: a waker that finds it clear has made its work visible to this check.
    m_waitingForData = true;
    // Checked under the lock that every waker takes, so work queued before this point is never
    // slept through.
    bool work = false;
    {
        QMutexLocker lock(&m_mutex);
        work = hasWorkLocked(socket);
    }
    if (!work)
        socket.waitForData(ms);
    m_waitingForData = false;
}

void DeviceAbstractProtocol::waitForWork(int ms)
{
    QMutexLocker lock(&m_mutex);
    // With no socket or a stop requested it returns at once, since the loop must end rather than
    // sleep.
    if (m_queue.isEmpty() && m_pSocket && !m_stopRequested)
        m_workChanged.wait(&m_mutex, ms);
}

void DeviceAbstractProtocol::clearQueue()
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
    m_idleChanged.wakeAll();
}

bool DeviceAbstractProtocol::isIdle() const
{
    QMutexLocker lock(&m_mutex);
    return isIdleLocked();
}

bool DeviceAbstractProtocol::isIdleLocked() const
{
    // Idle means no loop runs, or nothing is queued and nothing is executing; an entry taken off
    // the queue still counts through m_executing.
    return !m_loopActive || (m_queue.isEmpty() && !m_executing);
}

// Woken when a request's outcome is delivered, the queue is cleared or the loop ends; a
// request answered within microseconds is seen at once instead of at the next poll. The
// bounded wait only guards against a wake this class does not know of.
void DeviceAbstractProtocol::waitUntilIdle()
{
    QMutexLocker lock(&m_mutex);
    while (!isIdleLocked())
        m_idleChanged.wait(&m_mutex, IdleRecheckMs);
}

bool DeviceAbstractProtocol::takeNextEntry(QueueEntry& entry, bool& mustEnd)
{
    QMutexLocker lock(&m_mutex);
    // Whether to end is decided under the same lock that takes the entry, so no entry is taken
    // after the socket is cleared.
    mustEnd = !m_pSocket || m_stopRequested;
    if (mustEnd || m_queue.isEmpty())
        return false;
    entry = m_queue.takeFirst();
    // Set in the same critical section as the removal, so isIdle never sees an empty queue with
    // nothing executing between the two.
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
        // Cleared only after deliver returns, so waitUntilIdle releases a caller only once the
        // outcome has reached its receiver.
        m_executing = false;
        m_idleChanged.wakeAll();
    }
    return !mustEnd;
}

DeviceResult DeviceAbstractProtocol::execute(const std::shared_ptr<DeviceICommRequest>& request)
{
    const std::shared_ptr<DeviceISocket> socket = currentSocket();
    DeviceResult result;
    if (!socket) {
        result = noSocketResult();
    } else {
        try {
            // A thrown DeviceResult is treated like a returned one, so callers always get an
            // outcome and the request is always marked finished.
            result = exchange(*socket, *request);
        } catch (const DeviceResult& failure) {
            result = failure;
        }
    }
    request->setResult(result);
    return result;
}

void DeviceAbstractProtocol::setSocket(const std::shared_ptr<DeviceISocket>& socket)
{
    // The protocol keeps its own clone, so it does not share the socket object with the device.
    std::shared_ptr<DeviceISocket> clone = socket ? socket->clone() : nullptr;
    std::shared_ptr<DeviceISocket> previous;
    bool queued = false;
    {
        QMutexLocker lock(&m_mutex);
        previous = m_pSocket;
        m_pSocket = clone;
        queued = !m_queue.isEmpty();
        m_workChanged.wakeAll();
    }
    // A loop waiting on the previous socket notices the change at once.
    if (previous && m_waitingForData)
        previous->interruptWait();
    if (clone) {
        // Timeouts are set before the loop can run on the new socket; work queued while no socket
        // was set starts the loop here.
        applyTimeouts(*clone);
        if (queued)
            startLoop(threadPriorityFor(*clone));
        return;
    }
    // Without a socket the loop ends by itself; waiting up to 5 s (never from the I/O thread) lets
    // it finish before the queue and pending state are cleared beneath it.
    if (QThread::isRunning() && QThread::currentThread() != this)
        QThread::wait(SocketLossWaitMs);
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
    clearPendingState();
    // Releases waitUntilIdle callers whose queued requests were just dropped without an outcome.
    m_idleChanged.wakeAll();
}

QByteArray DeviceAbstractProtocol::readExactly(DeviceISocket& socket, int count)
{
    QByteArray data(count, Qt::Uninitialized);
    // A count of 0 returns an empty array without touching the socket.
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
