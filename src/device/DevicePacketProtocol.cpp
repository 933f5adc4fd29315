/*
 * Runs the framed request/response protocol on one I/O thread. Each pass serves the request queue,
 * pushes any raw chunk and reads incoming packets. A request's answer is matched by id through
 * m_expectedIds and m_answers; other packets go to a direct handler or to the stream client of
 * their id. Shared state sits under the base class's m_mutex, but handlers and event targets are
 * called after it is released. A raw transfer is handed over through m_raw, and a producer waits
 * on it until the I/O thread has written the chunk.
 */
#include "device/DevicePacketProtocol.h"

#include "device/DeviceISocket.h"
#include "device/DevicePacketErrorEvent.h"
#include "device/DevicePacketReader.h"
#include "device/DevicePacketStreamEvent.h"
#include "device/DeviceRequestEvent.h"
#include "device/Idler.h"

#include <QElapsedTimer>
#include <QMutexLocker>

namespace {
// The request header's length field has 16 bits, so 65535 is the largest payload it can state.
const int MaximumRequestPayload = 0xFFFF;

// Answered when there is no socket; clearPendingState also aborts a raw transfer with it.
DeviceResult noSocket()
{
    return DeviceResult(QStringLiteral("Invalid communication handle."));
}

// The outcome of a raw transfer abandoned because the I/O loop is no longer running.
DeviceResult linkStopped()
{
    return DeviceResult(QStringLiteral("Raw data transfer aborted: the link has stopped."));
}
} // namespace

DevicePacketProtocol::DevicePacketProtocol() = default;

DevicePacketProtocol::~DevicePacketProtocol()
{
    shutdown();
}

void DevicePacketProtocol::setIdleSleep(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_idleSleepMs = ms;
}

void DevicePacketProtocol::addStreamClient(int streamId, QObject* receiver)
{
    // Built before locking, just as removeStreamClient destroys its target only after unlocking.
    const DeviceEventTarget target(receiver);
    QMutexLocker lock(&m_mutex);
    // A second client for the same stream id replaces the first.
    m_streamClients.insert(streamId, target);
}

void DevicePacketProtocol::removeStreamClient(int streamId)
{
    DeviceEventTarget removed; // its guard goes after the mutex is released
    QMutexLocker lock(&m_mutex);
    removed = m_streamClients.take(streamId);
}

void DevicePacketProtocol::setErrorReceiver(QObject* receiver)
{
    DeviceEventTarget target(receiver);
    QMutexLocker lock(&m_mutex);
    // The old receiver ends up in `target`; since `lock` was declared later, the mutex is released
    // before `target` is destroyed.
    std::swap(m_errorReceiver, target);
}

void DevicePacketProtocol::setDirectPacketHandler(IDirectPacketHandler* handler)
{
    Q_ASSERT_X(!isRunning(), "DevicePacketProtocol::setDirectPacketHandler", "I/O thread running");
    QMutexLocker lock(&m_mutex);
    m_pDirectHandler = handler;
}

void DevicePacketProtocol::setStreamReader(IStreamReader* reader)
{
    {
        QMutexLocker lock(&m_mutex);
        m_pStreamReader = reader;
        // Clearing the flag makes hasWorkLocked report work, so the loop does not settle into a
        // long wait before it picks up the new reader.
        m_readerTakenOver = false;
    }
    wakeLoop();
    // On the I/O thread itself the flag could never be set while this thread waits, so the wait is
    // skipped.
    if (QThread::currentThread() == this)
        return;
    // The caller may destroy the previous reader once this returns.
    forever
    {
        {
            QMutexLocker lock(&m_mutex);
            if (m_readerTakenOver || !loopActiveLocked())
                return;
        }
        Idler::sleep(1);
    }
}

// Without a socket nothing is started; the thread priority comes from the socket.
void DevicePacketProtocol::start()
{
    const std::shared_ptr<DeviceISocket> socket = currentSocket();
    if (socket)
        startLoop(threadPriorityFor(*socket));
}

void DevicePacketProtocol::post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver)
{
    // Queued first, so the loop, once started, finds the request.
    enqueue(request, receiver);
    start();
}

int DevicePacketProtocol::threadPriorityFor(const DeviceISocket& socket) const
{
    return socket.threadPriority();
}

void DevicePacketProtocol::applyTimeouts(DeviceISocket& socket)
{
    socket.setTimeouts();
}

void DevicePacketProtocol::clearPendingState()
{
    // Stale expectations and answers are dropped; a waiting raw producer is released with
    // noSocket().
    m_expectedIds.clear();
    m_answers.clear();
    m_raw.abortLocked(noSocket());
}

void DevicePacketProtocol::loopStartingLocked()
{
    // A failure left over from an earlier loop must not reach the first chunk of this one.
    m_raw.resetLocked();
}

bool DevicePacketProtocol::hasWorkLocked(const DeviceISocket& loopSocket) const
{
    // A waiting raw chunk or a reader not yet taken over also keeps the loop from idling.
    return DeviceAbstractProtocol::hasWorkLocked(loopSocket) || m_raw.pendingLocked() || !m_readerTakenOver;
}

// --- requests --------------------------------------------------------------------------------

DeviceResult DevicePacketProtocol::noSocketResult() const
{
    return noSocket();
}

DeviceResult DevicePacketProtocol::exchange(DeviceISocket& socket, DeviceICommRequest& request)
{
    const QByteArray payload = request.payload();
    // An unframed request writes its opcode byte and payload but awaits no answer, so it succeeds
    // at once.
    if (request.isUnframed()) {
        socket.writeByte(request.opcode());
        if (!payload.isEmpty())
            socket.write(payload);
        return DeviceResult();
    }
    // The length field has 16 bits; a longer payload would reach the device cut short.
    if (payload.size() > MaximumRequestPayload)
        return DeviceResult(
            QStringLiteral("Request payload of %1 bytes exceeds the packet limit of %2 bytes.")
                .arg(payload.size())
                .arg(MaximumRequestPayload));
    const quint32 id = static_cast<quint32>(request.id());
    socket.write(DevicePacketReader::requestPacket(id, request.opcode(), payload));
    {
        // A stale answer under a reused id is removed before the id is expected again.
        QMutexLocker lock(&m_mutex);
        m_answers.remove(id);
        m_expectedIds.insert(id);
    }
    return acceptAnswer(request, awaitAnswer(socket, id));
}

// Loops until the answer is stored, reading packets itself and waiting at most AnswerWaitSliceMs
// whenever nothing was read. After AnswerTimeoutMs (4000) it throws "Communication timed out".
DevicePacket DevicePacketProtocol::awaitAnswer(DeviceISocket& socket, quint32 id)
{
    QElapsedTimer timer;
    timer.start();
    DevicePacket packet;
    try {
        forever
        {
            if (takeAnswer(id, packet))
                return packet;
            if (Idler::elapsedMs(timer) >= AnswerTimeoutMs)
                throw DeviceResult(QStringLiteral("Communication timed out"));
            if (!readPackets(socket))
                socket.waitForData(AnswerWaitSliceMs);
        }
    } catch (...) {
        // A late answer must find its id no longer expected, so it is dropped.
        QMutexLocker lock(&m_mutex);
        // Any exception, whether the time-out or a reader failure, drops the id, so a late answer
        // is discarded by dispatch.
        m_expectedIds.remove(id);
        m_answers.remove(id);
        throw;
    }
}

bool DevicePacketProtocol::takeAnswer(quint32 id, DevicePacket& packet)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_answers.find(id);
    if (it == m_answers.end())
        return false;
    // Taking the answer also ends the expectation of its id.
    packet = it.value();
    m_answers.erase(it);
    m_expectedIds.remove(id);
    return true;
}

DeviceResult DevicePacketProtocol::acceptAnswer(DeviceICommRequest& request, const DevicePacket& packet)
{
    // The device's status is judged before the payload. A custom response then parses the payload
    // itself; otherwise its size must match exactly, so 6 bytes where 4 are expected fail.
    const DeviceResult status = request.checkStatus(packet.status);
    if (!status.isOk())
        return status;
    if (request.hasCustomResponse())
        return request.processResponse(packet.payload);
    if (packet.payload.size() != request.getExpectedReturnDataCount())
        return DeviceResult(QStringLiteral("Unexpected packet length."));
    request.setReceivedData(packet.payload);
    return DeviceResult();
}

void DevicePacketProtocol::deliver(const QueueEntry& entry, const DeviceResult& result)
{
    // The handler is read under the mutex but called outside it.
    IDirectPacketHandler* handler = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_pDirectHandler;
    }
    if (handler)
        handler->requestCompleted(entry, result);
    else
        entry.receiver.post(new DeviceRequestEvent(entry.request, result));
}

// --- packets ---------------------------------------------------------------------------------

bool DevicePacketProtocol::readPackets(DeviceISocket& socket)
{
    // Each packet is read in full once its first byte is there. Reading stops as soon as any
    // answer is stored, so a waiting request is served before more packets are consumed.
    bool any = false;
    while (socket.bytesAvailable() > 0) {
        dispatch(DevicePacketReader::read(socket));
        any = true;
        // A waiting request takes its answer before more is read.
        QMutexLocker lock(&m_mutex);
        if (!m_answers.isEmpty())
            break;
    }
    return any;
}

// Routing order: the direct handler when set, otherwise a live stream client of the packet's id,
// otherwise the answer store if the id is expected; anything else is dropped. Stream packets of
// types 7 and 8 read as id 0, so they go to stream 0.
void DevicePacketProtocol::dispatch(const DevicePacket& packet)
{
    const int streamId = static_cast<int>(packet.id);
    IDirectPacketHandler* handler = nullptr;
    DeviceEventTarget client;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_pDirectHandler;
        if (!handler) {
            client = m_streamClients.value(streamId);
            if (!client.isAlive()) {
                if (m_expectedIds.contains(packet.id))
                    m_answers.insert(packet.id, packet);
                return;
            }
        }
    }
    if (!handler) {
        // Posted outside the protocol mutex; a client destroyed meanwhile simply gets nothing.
        client.post(new DevicePacketStreamEvent(streamId, packet.payload));
        return;
    }
    if (handler->wantsPacket(streamId)) {
        handler->handlePacket(streamId, packet.payload);
        return;
    }
    // A packet the handler declines may still answer a waiting request.
    QMutexLocker lock(&m_mutex);
    if (m_expectedIds.contains(packet.id))
        m_answers.insert(packet.id, packet);
}

bool DevicePacketProtocol::readUnsolicited(DeviceISocket& socket)
{
    IStreamReader* reader = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        reader = m_pStreamReader;
        // Setting the flag ends the wait in setStreamReader, which may then destroy the previous
        // reader.
        m_readerTakenOver = true;
    }
    // An installed stream reader replaces packet reading entirely.
    return reader ? reader->read(socket) : readPackets(socket);
}

void DevicePacketProtocol::endWithError(DeviceISocket& socket, const DeviceResult& result)
{
    IDirectPacketHandler* handler = nullptr;
    DeviceEventTarget receiver;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_pDirectHandler;
        receiver = m_errorReceiver;
    }
    // With a direct handler the handler decides what happens to the socket; otherwise the socket
    // is closed and one error event with code 0 is posted.
    if (handler) {
        handler->communicationError(result, receiver);
        return;
    }
    socket.close();
    receiver.post(new DevicePacketErrorEvent(0, result));
}

// --- I/O loop --------------------------------------------------------------------------------

void DevicePacketProtocol::ioLoop()
{
    // Time since the last pass that did anything; idle uses it to choose between yielding and
    // waiting.
    QElapsedTimer activity;
    activity.start();
    forever
    {
        const std::shared_ptr<DeviceISocket> socket = currentSocket();
        if (!socket || stopRequested())
            break;
        bool mustEnd = false;
        try {
            if (servePass(*socket, mustEnd))
                activity.restart();
            else if (!mustEnd)
                idle(*socket, activity);
        } catch (const DeviceResult& failure) {
            // A thrown failure ends the loop after it is reported once.
            endWithError(*socket, failure);
            break;
        }
        if (mustEnd)
            break;
    }
    QMutexLocker lock(&m_mutex);
    // A producer still waiting on a raw transfer gets linkStopped() instead of waiting for a
    // thread that is gone.
    m_raw.abortLocked(linkStopped());
}

bool DevicePacketProtocol::servePass(DeviceISocket& socket, bool& mustEnd)
{
    bool served = false;
    // When serveQueue answers false the loop must end, and raw data and reading are skipped.
    mustEnd = !serveQueue(&served);
    if (mustEnd)
        return served;
    const bool rawServed = serveRaw(socket);
    const bool read = readUnsolicited(socket);
    return served || rawServed || read;
}

void DevicePacketProtocol::idle(DeviceISocket& socket, const QElapsedTimer& activity)
{
    // Within 500 µs of the last activity the thread only yields, so a request that follows at once
    // is served without a wake-up.
    if (activity.nsecsElapsed() < qint64(ActiveSpinUs) * 1000) {
        QThread::yieldCurrentThread();
        return;
    }
    int idleSleepMs = 0;
    {
        QMutexLocker lock(&m_mutex);
        idleSleepMs = m_idleSleepMs;
    }
    // Posting, raw data, a new stream reader, stop and socket changes interrupt this wait.
    waitForData(socket, qMax(idleSleepMs, int(IdleWaitMs)));
}

// --- raw data --------------------------------------------------------------------------------

DeviceResult DevicePacketProtocol::sendRaw(const QByteArray& data, bool more, quint8 opcode, quint8 opcodeAck,
                                           quint8 sendAck)
{
    if (!currentSocket())
        return noSocket();
    // The loop is started first, because the permit and outcome waits need the I/O thread to make
    // progress.
    start();
    if (!acquireRawPermit())
        return noSocket();
    QMutexLocker lock(&m_mutex);
    DeviceResult failure;
    // A transfer that has already failed refuses the chunk and answers its failure without writing
    // anything.
    if (!m_raw.offerLocked({data, more, opcode, opcodeAck, sendAck}, failure))
        return failure;
    lock.unlock();
    wakeLoop();
    // Chunks with `more` return once handed over; the last chunk waits for the transfer's outcome.
    return more ? DeviceResult() : awaitRawOutcome();
}

bool DevicePacketProtocol::acquireRawPermit()
{
    // The permit comes back when the I/O thread takes the previous chunk, or when the link
    // stops and abandons it.
    while (!m_raw.tryAcquirePermit(10)) {
        if (!currentSocket())
            return false;
        QMutexLocker lock(&m_mutex);
        if (!loopActiveLocked())
            m_raw.abortLocked(linkStopped());
    }
    return true;
}

DeviceResult DevicePacketProtocol::awaitRawOutcome()
{
    QMutexLocker lock(&m_mutex);
    // The loop state is checked every 10 ms, so a loop that ended does not leave the producer
    // waiting forever.
    while (m_raw.busyLocked()) {
        if (!loopActiveLocked()) {
            m_raw.abortLocked(linkStopped());
            break;
        }
        m_raw.waitForChange(m_mutex, 10);
    }
    return m_raw.takeOutcomeLocked();
}

bool DevicePacketProtocol::serveRaw(DeviceISocket& socket)
{
    bool any = false;
    // Repeats while the producer keeps storing chunks.
    while (rawPass(socket))
        any = true;
    return any;
}

bool DevicePacketProtocol::rawPass(DeviceISocket& socket)
{
    // Held for the whole pass: the producer prepares its next chunk meanwhile but stores it
    // only once this one has been taken.
    QMutexLocker lock(&m_mutex);
    return m_raw.serveLocked(socket, &DevicePacketProtocol::readByte);
}
