/*
 * Implements the fake socket over a Pipe shared by the socket and its clones. All state sits
 * behind the pipe's mutex, and the arrived condition wakes blocked readers when input grows or the
 * open flag changes. Host writes are logged and passed to the responder outside the lock; the
 * responder's reply plus the next scripted reply are then appended to input. Reads wait up to
 * readTimeoutMs for enough bytes and throw DeviceResult on a closed pipe or a short read. Several
 * hardware calls do nothing and report success.
 */
#include "ProtocolFakeSocket.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <cstring>

// Each default-constructed socket gets its own pipe; only clone shares one.
ProtocolFakeSocket::ProtocolFakeSocket()
    : m_pPipe(std::make_shared<Pipe>())
{
}

ProtocolFakeSocket::ProtocolFakeSocket(std::shared_ptr<Pipe> pipe)
    : m_pPipe(std::move(pipe))
{
}

void ProtocolFakeSocket::feed(const QByteArray& bytes)
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->input += bytes;
    // Wakes readers blocked in read so fed bytes are seen before their deadline.
    m_pPipe->arrived.wakeAll();
}

void ProtocolFakeSocket::scriptReplies(const QList<QByteArray>& replies)
{
    QMutexLocker lock(&m_pPipe->mutex);
    // Replies queue up; each write consumes at most one, in order.
    m_pPipe->replies += replies;
}

void ProtocolFakeSocket::setResponder(Responder responder)
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->responder = std::move(responder);
}

void ProtocolFakeSocket::setReadTimeoutMs(int ms)
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->readTimeoutMs = ms;
}

QList<QByteArray> ProtocolFakeSocket::writes() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    return m_pPipe->writes;
}

QByteArray ProtocolFakeSocket::written() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    QByteArray all;
    for (const QByteArray& w : m_pPipe->writes)
        all += w;
    return all;
}

int ProtocolFakeSocket::pendingInput() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    return m_pPipe->input.size();
}

int ProtocolFakeSocket::closeCount() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    return m_pPipe->closeCount;
}

int ProtocolFakeSocket::timeoutCalls() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    return m_pPipe->timeoutCalls;
}

void ProtocolFakeSocket::setOpen(bool open)
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->open = open;
    // Waking on an open change lets a reader blocked in read see a close at once and throw instead
    // of waiting out the timeout.
    m_pPipe->arrived.wakeAll();
}

std::shared_ptr<DeviceISocket> ProtocolFakeSocket::clone() const
{
    // The private constructor makes the clone share this pipe: writes, input and open state are
    // common to both.
    return std::shared_ptr<DeviceISocket>(new ProtocolFakeSocket(m_pPipe));
}

DeviceResult ProtocolFakeSocket::open(int)
{
    setOpen(true);
    return DeviceResult();
}

DeviceResult ProtocolFakeSocket::close()
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->open = false;
    // Counts every close, including those made through resetAndClose.
    ++m_pPipe->closeCount;
    m_pPipe->arrived.wakeAll();
    return DeviceResult();
}

int ProtocolFakeSocket::resetAndClose()
{
    close();
    return 0;
}

void ProtocolFakeSocket::setThreadPriority(int priority)
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->threadPriority = priority;
}

int ProtocolFakeSocket::threadPriority() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    return m_pPipe->threadPriority;
}

int ProtocolFakeSocket::listIndex() const
{
    return 0;
}

bool ProtocolFakeSocket::isOpen() const
{
    QMutexLocker lock(&m_pPipe->mutex);
    return m_pPipe->open;
}

DeviceQueueStatus ProtocolFakeSocket::queueStatus()
{
    QMutexLocker lock(&m_pPipe->mutex);
    DeviceQueueStatus status;
    // A closed pipe returns the default status; an open one reports Success and the number of
    // unread input bytes.
    if (!m_pPipe->open)
        return status;
    status.severity = DeviceResult::Success;
    status.bytesToRead = m_pPipe->input.size();
    return status;
}

int ProtocolFakeSocket::purge()
{
    QMutexLocker lock(&m_pPipe->mutex);
    m_pPipe->input.clear();
    return 0;
}

// Callers must hold the pipe mutex, since open is read here without locking.
void ProtocolFakeSocket::checkOpen() const
{
    if (!m_pPipe->open)
        throw DeviceResult(QStringLiteral("Device not open"));
}

void ProtocolFakeSocket::writeByte(quint8 byte)
{
    write(QByteArray(1, static_cast<char>(byte)));
}

void ProtocolFakeSocket::write(const QByteArray& data)
{
    // The responder is copied under the lock and called after it is released, so a responder may
    // call back into this socket, such as feed, without deadlocking on the mutex.
    Responder responder;
    {
        QMutexLocker lock(&m_pPipe->mutex);
        checkOpen();
        m_pPipe->writes.append(data);
        responder = m_pPipe->responder;
    }
    QByteArray reply = responder ? responder(data) : QByteArray();
    QMutexLocker lock(&m_pPipe->mutex);
    // Example: a responder returning x plus a queued scripted reply y appends xy to input.
    if (!m_pPipe->replies.isEmpty())
        reply += m_pPipe->replies.takeFirst();
    m_pPipe->input += reply;
    m_pPipe->arrived.wakeAll();
}

QByteArray ProtocolFakeSocket::read(int count)
{
    // read either fills all count bytes or throws, so the uninitialised bytes are never returned.
    QByteArray data(count, Qt::Uninitialized);
    read(data.data(), count);
    return data;
}

int ProtocolFakeSocket::read(char* buffer, int count)
{
    QMutexLocker lock(&m_pPipe->mutex);
    // One deadline covers the whole call, so repeated wake-ups never stretch the wait beyond
    // readTimeoutMs.
    QDeadlineTimer deadline(m_pPipe->readTimeoutMs);
    while (m_pPipe->open && m_pPipe->input.size() < count) {
        if (!m_pPipe->arrived.wait(&m_pPipe->mutex, deadline))
            break;
    }
    // A close during the wait is reported as not open before any timeout check.
    checkOpen();
    // A short read discards the partial input: with 2 bytes present for a 3-byte read, input ends
    // empty and the timeout is thrown.
    if (m_pPipe->input.size() < count) {
        m_pPipe->input.clear();
        throw DeviceResult(QStringLiteral("Communication timed out"));
    }
    std::memcpy(buffer, m_pPipe->input.constData(), static_cast<size_t>(count));
    m_pPipe->input.remove(0, count);
    return count;
}

void ProtocolFakeSocket::readAvailable(QByteArray& buffer, int limit)
{
    QMutexLocker lock(&m_pPipe->mutex);
    checkOpen();
    // Takes at most limit minus what buffer already holds: with limit 10, buffer 4 and input 8, 6
    // bytes move; a full buffer gets nothing.
    const int n = qMin(m_pPipe->input.size(), limit - buffer.size());
    if (n <= 0)
        return;
    buffer += m_pPipe->input.left(n);
    m_pPipe->input.remove(0, n);
}

int ProtocolFakeSocket::bytesAvailable()
{
    QMutexLocker lock(&m_pPipe->mutex);
    checkOpen();
    return m_pPipe->input.size();
}

int ProtocolFakeSocket::setTimeouts()
{
    QMutexLocker lock(&m_pPipe->mutex);
    ++m_pPipe->timeoutCalls;
    return 0;
}

int ProtocolFakeSocket::setTimeouts(int, int)
{
    return setTimeouts();
}

// Block size, EEPROM profiles and pin output have no effect on the pipe.
void ProtocolFakeSocket::setBlockSize(int)
{
}

DeviceResult ProtocolFakeSocket::applyEepromProfileA()
{
    return DeviceResult();
}

DeviceResult ProtocolFakeSocket::applyEepromProfileB()
{
    return DeviceResult();
}

// flush drops pending input exactly as purge does.
int ProtocolFakeSocket::flush()
{
    return purge();
}

DeviceResult ProtocolFakeSocket::setPinOutput(bool, bool)
{
    return DeviceResult();
}
