/*
 * Connects a host handle to a device handler through a receive queue guarded by one mutex and one
 * condition variable. Host writes are logged and passed to the handler's received() outside the
 * lock, and the handler answers through deliver() or deliverAt(). Replies pass the fault filters
 * in deliverLocked, then go into the receive queue directly or, with the link model on, into
 * m_inFlight until their modelled arrival time. Reads, waits and queueStatus call
 * promoteArrivedLocked, which first sends the due scheduled replies and then moves arrived
 * in-flight replies into the queue, so timed replies need no device thread. Unplugging clears
 * everything pending and wakes the waiters.
 */
#include "usb/USBVirtualInterface.h"

#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualPort.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

void USBVirtualInterface::setHandler(std::shared_ptr<USBVirtualIDeviceHandler> pHandler)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_pHandler = pHandler;
    }
    // Attached only after the lock is released, because attach() may already send through its
    // port, which locks this mutex; weak_from_this needs the interface to be owned by a
    // shared_ptr.
    if (pHandler)
        pHandler->attach(USBVirtualPort(weak_from_this()));
}

std::shared_ptr<USBVirtualIDeviceHandler> USBVirtualInterface::handler() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_pHandler;
}

bool USBVirtualInterface::deliver(const QByteArray& bytes)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const qint64 nowNs = USBVirtualLinkModel::nowNs();
    // What was due earlier leaves the device first.
    sendScheduledLocked(nowNs);
    // The current time serves as the send time for the link model.
    return deliverLocked(bytes, nowNs);
}

bool USBVirtualInterface::deliverAt(const QByteArray& bytes, qint64 dueNs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_plugged)
        return false;
    // upper_bound keeps the list sorted by due time and puts an equal due time after the existing
    // entries, so replies due at the same time leave in the order they were scheduled.
    auto it = std::upper_bound(m_scheduled.begin(), m_scheduled.end(), dueNs,
                               [](qint64 due, const InFlight& entry) { return due < entry.readyNs; });
    m_scheduled.insert(it, {dueNs, QByteArray(bytes.constData(), bytes.size())});
    // A waiting read recomputes how long it may sleep.
    m_dataArrived.notify_all();
    return true;
}

void USBVirtualInterface::cancelScheduled()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_scheduled.clear();
}

void USBVirtualInterface::sendScheduledLocked(qint64 nowNs)
{
    // The list is sorted, so the due entries form a prefix; this counts them.
    int due = 0;
    while (due < m_scheduled.size() && m_scheduled.at(due).readyNs <= nowNs)
        ++due;
    if (due == 0)
        return;
    // The due entries are taken out before delivery, and each one goes through deliverLocked with
    // its due time as send time, so drops, corruption and the link model apply as if the device
    // had sent it then.
    const QVector<InFlight> sending = m_scheduled.mid(0, due);
    m_scheduled.remove(0, due);
    for (const InFlight& entry : sending)
        deliverLocked(entry.bytes, entry.readyNs);
}

bool USBVirtualInterface::deliverLocked(const QByteArray& bytes, qint64 sentNs)
{
    if (!m_plugged)
        return false;
    // Stalled replies are swallowed but count as delivered, and they use up neither the drop
    // counters nor the corruption offset.
    if (m_stalled)
        return true;
    // The pass counter is used up first, then the drop counter: after dropReply(3), two replies
    // pass and the third is discarded.
    if (m_repliesBeforeDrop > 0) {
        --m_repliesBeforeDrop;
    } else if (m_repliesToDrop > 0) {
        --m_repliesToDrop;
        return true;
    }
    // Copied, never shared with the device's buffer: the data outlives the device's call.
    const QByteArray reply = applyCorruption(QByteArray(bytes.constData(), bytes.size()));
    // With the link model the reply waits in m_inFlight until the time replyReady gives; otherwise
    // it joins the queue at once.
    if (m_linkModelOn)
        m_inFlight.append({m_link.replyReady(sentNs, reply.size()), reply});
    else
        m_receiveQueue.append(reply.constData(), reply.size());
    m_dataArrived.notify_all();
    return true;
}

void USBVirtualInterface::setLinkModel(bool enabled, int packetPayload)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_linkModelOn = enabled;
    m_link.setPacketPayload(packetPayload);
    // Whatever is still on its way arrives at once.
    for (const InFlight& reply : m_inFlight)
        m_receiveQueue.append(reply.bytes.constData(), reply.bytes.size());
    m_inFlight.clear();
}

void USBVirtualInterface::promoteArrivedLocked()
{
    const qint64 now = USBVirtualLinkModel::nowNs();
    sendScheduledLocked(now);
    // Only the leading entries whose time has passed move, so replies join the queue in send order
    // even if a later one would be ready earlier.
    int arrived = 0;
    while (arrived < m_inFlight.size() && m_inFlight.at(arrived).readyNs <= now) {
        const QByteArray& bytes = m_inFlight.at(arrived++).bytes;
        m_receiveQueue.append(bytes.constData(), bytes.size());
    }
    m_inFlight.remove(0, arrived);
}

USBVirtualInterface::Clock::time_point USBVirtualInterface::waitLimitLocked(Clock::time_point deadline) const
{
    // The link model and the scheduled replies count on the same clock.
    Clock::time_point limit = deadline;
    // Sleeping only until the earliest pending reply time lets the waiting loop promote it without
    // a notify from the device side.
    if (!m_inFlight.isEmpty())
        limit = std::min(limit, Clock::time_point(std::chrono::nanoseconds(m_inFlight.first().readyNs)));
    if (!m_scheduled.isEmpty())
        limit = std::min(limit, Clock::time_point(std::chrono::nanoseconds(m_scheduled.first().readyNs)));
    return limit;
}

USBVirtualInterface::Clock::time_point USBVirtualInterface::deadlineIn(quint32 ms)
{
    return Clock::now() + std::chrono::milliseconds(ms);
}

void USBVirtualInterface::clearReceivedLocked()
{
    // Scheduled replies are not touched here.
    m_receiveQueue.clear();
    m_inFlight.clear();
}

QByteArray USBVirtualInterface::applyCorruption(QByteArray bytes)
{
    // -1 means no corruption is armed.
    if (m_corruptOffset < 0)
        return bytes;
    if (m_corruptOffset < bytes.size()) {
        // Example: armed at offset 5, a 3-byte reply leaves 2 to go, then the next 4-byte reply
        // has its byte 2 XORed; the offset then disarms, so one byte in total changes.
        bytes[int(m_corruptOffset)] = char(quint8(bytes.at(int(m_corruptOffset))) ^ m_corruptMask);
        m_corruptOffset = -1;
    } else {
        m_corruptOffset -= bytes.size();
    }
    return bytes;
}

int USBVirtualInterface::open(USBFtdiHandle handle)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_plugged)
            return USBFtdiStatus::DeviceNotFound;
        // One handle per interface: a second open, or an open of an interface held elsewhere, gets
        // DeviceNotOpened.
        if (m_handle != 0 || m_busyElsewhere)
            return USBFtdiStatus::DeviceNotOpened;
        m_handle = handle;
        m_handleLost = false;
        // Each open starts with the default time-out, empty queues and an idle link, so nothing
        // from an earlier session carries over.
        m_readTimeoutMs = DefaultTimeoutMs;
        clearReceivedLocked();
        m_link.reset();
        record(USBFtdiConfigCall(USBFtdiConfigCall::Open));
    }
    // The handler hears of the call only after the lock is released, since its configured() may
    // send and std::mutex is not recursive.
    notify(USBFtdiConfigCall(USBFtdiConfigCall::Open));
    return USBFtdiStatus::Ok;
}

int USBVirtualInterface::close()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Works on an unplugged or lost handle too and always returns Ok, so the host can release
        // a dead handle.
        m_handle = 0;
        m_handleLost = false;
        record(USBFtdiConfigCall(USBFtdiConfigCall::Close));
    }
    notify(USBFtdiConfigCall(USBFtdiConfigCall::Close));
    return USBFtdiStatus::Ok;
}

USBFtdiHandle USBVirtualInterface::handle() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_handle;
}

int USBVirtualInterface::handleStatus() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return handleUsable() ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

bool USBVirtualInterface::handleUsable() const
{
    return m_plugged && !m_handleLost;
}

int USBVirtualInterface::configure(const USBFtdiConfigCall& call)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Recorded before the usability check, so the log also shows calls that failed with
        // IoError.
        record(call);
        if (!handleUsable())
            return USBFtdiStatus::IoError;
        // Only a purge with the receive bit drops queued and in-flight replies; scheduled replies
        // stay.
        if (call.kind() == USBFtdiConfigCall::Purge && (call.arg(0) & USBFtdiIDriver::PurgeReceive))
            clearReceivedLocked();
        if (call.kind() == USBFtdiConfigCall::SetBaudRate)
            m_link.setBaudRate(call.arg(0));
        if (call.kind() == USBFtdiConfigCall::SetLatencyTimer)
            m_link.setLatencyMs(int(call.arg(0)));
        // A FIFO chip has no serial line.
        if (call.kind() == USBFtdiConfigCall::SetBitMode && call.arg(1) == USBFtdiIDriver::BitModeSyncFifo)
            m_link.setBaudRate(0);
        // A time-out of 0 is stored as is; effectiveTimeout turns it into DefaultTimeoutMs when a
        // read starts.
        if (call.kind() == USBFtdiConfigCall::SetTimeouts)
            m_readTimeoutMs = call.arg(0);
    }
    notify(call);
    return USBFtdiStatus::Ok;
}

quint32 USBVirtualInterface::effectiveTimeout(quint32 ms) const
{
    return ms == 0 ? DefaultTimeoutMs : ms;
}

int USBVirtualInterface::read(char* buffer, quint32 count, quint32& bytesRead)
{
    bytesRead = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    // The deadline is fixed once, so wake-ups never extend the total wait.
    const Clock::time_point deadline = deadlineIn(effectiveTimeout(m_readTimeoutMs));
    // Each pass promotes due replies, then stops on a lost handle, enough bytes or the deadline;
    // otherwise it sleeps until the deadline or the next reply time, whichever is first.
    forever
    {
        promoteArrivedLocked();
        if (!handleUsable() || quint32(m_receiveQueue.size()) >= count || Clock::now() >= deadline)
            break;
        m_dataArrived.wait_until(lock, waitLimitLocked(deadline));
    }
    if (!handleUsable())
        return USBFtdiStatus::IoError;
    // On a time-out the result is Ok with fewer bytes than asked, possibly 0.
    bytesRead = std::min(count, quint32(m_receiveQueue.size()));
    std::memcpy(buffer, m_receiveQueue.constData(), bytesRead);
    m_receiveQueue.remove(0, int(bytesRead));
    return USBFtdiStatus::Ok;
}

int USBVirtualInterface::waitForData(quint32 timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const Clock::time_point deadline = deadlineIn(effectiveTimeout(timeoutMs));
    forever
    {
        promoteArrivedLocked();
        if (!handleUsable() || !m_receiveQueue.isEmpty() || m_waitInterrupted || Clock::now() >= deadline)
            break;
        m_dataArrived.wait_until(lock, waitLimitLocked(deadline));
    }
    // The flag is cleared on every return, so one interruptWait() ends at most one wait, and one
    // made before a wait ends that wait at once; time-out and interrupt both give Ok.
    m_waitInterrupted = false;
    return handleUsable() ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

void USBVirtualInterface::interruptWait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waitInterrupted = true;
    m_dataArrived.notify_all();
}

int USBVirtualInterface::write(const char* buffer, quint32 count, quint32& bytesWritten)
{
    bytesWritten = 0;
    const QByteArray bytes(buffer, int(count));
    std::shared_ptr<USBVirtualIDeviceHandler> pHandler;
    qint64 arriveNs = 0;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!handleUsable())
            return USBFtdiStatus::IoError;
        // The link model gives the time the bytes would finish reaching the device.
        if (m_linkModelOn)
            arriveNs = m_link.hostBytesArrive(USBVirtualLinkModel::nowNs(), bytes.size());
        m_hostBytes.append(bytes);
        // Trimmed only once the log passes twice the limit, then cut back to the newest
        // MaxLoggedHostBytes, so the costly removal happens once per MaxLoggedHostBytes of writes,
        // not on each one.
        if (m_hostBytes.size() > 2 * MaxLoggedHostBytes)
            m_hostBytes.remove(0, m_hostBytes.size() - MaxLoggedHostBytes);
        // The handler is copied so it stays alive while it is called without the lock.
        pHandler = m_pHandler;
    }
    bytesWritten = count;
    const qint64 waitNs = arriveNs - USBVirtualLinkModel::nowNs();
    // Sleeps outside the lock until the bytes would have arrived, so reads and device sends on
    // other threads carry on meanwhile.
    if (waitNs > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs));
    if (pHandler)
        pHandler->received(bytes);
    return USBFtdiStatus::Ok;
}

int USBVirtualInterface::queueStatus(quint32& rxBytes)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    rxBytes = 0;
    if (!handleUsable())
        return USBFtdiStatus::IoError;
    // Promotes first so the count includes replies that are due by now.
    promoteArrivedLocked();
    rxBytes = quint32(m_receiveQueue.size());
    return USBFtdiStatus::Ok;
}

bool USBVirtualInterface::isPlugged() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_plugged;
}

void USBVirtualInterface::setPlugged(bool plugged)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Setting the same state again does nothing, so re-plugging a plugged interface keeps its open
    // handle usable.
    if (m_plugged == plugged)
        return;
    m_plugged = plugged;
    if (!plugged) {
        // An open handle stays dead even if the device comes back.
        m_handleLost = m_handle != 0;
        clearReceivedLocked();
        // Pending deliverAt replies are dropped too.
        m_scheduled.clear();
        // Wakes blocked reads and waits, which then see the handle unusable and return IoError.
        m_dataArrived.notify_all();
    }
}

void USBVirtualInterface::setBusyElsewhere(bool busy)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_busyElsewhere = busy;
}

bool USBVirtualInterface::isBusyElsewhere() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_busyElsewhere;
}

void USBVirtualInterface::setStalled(bool stalled)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stalled = stalled;
}

void USBVirtualInterface::corruptReplyByte(int offset, quint8 mask)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A negative offset arms the very next reply byte.
    m_corruptOffset = std::max(0, offset);
    m_corruptMask = mask;
}

void USBVirtualInterface::dropReplies(int count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Clears any pending dropReply pass count, so dropping starts with the next reply.
    m_repliesBeforeDrop = 0;
    m_repliesToDrop = std::max(0, count);
}

void USBVirtualInterface::dropReply(int index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Index 1 drops the next reply, index 3 lets two pass and drops the third; index 0 or less
    // cancels any pending drop.
    m_repliesBeforeDrop = std::max(0, index - 1);
    m_repliesToDrop = index > 0 ? 1 : 0;
}

QVector<USBFtdiConfigCall> USBVirtualInterface::configCalls() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_calls;
}

QStringList USBVirtualInterface::configTexts() const
{
    QStringList texts;
    // configCalls() copies under the lock, so the texts are formatted without it.
    for (const USBFtdiConfigCall& call : configCalls())
        texts << call.text();
    return texts;
}

QByteArray USBVirtualInterface::hostBytes() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_hostBytes;
}

void USBVirtualInterface::clearLogs()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_calls.clear();
    m_hostBytes.clear();
}

void USBVirtualInterface::record(const USBFtdiConfigCall& call)
{
    m_calls.append(call);
    // The same trim as the host byte log: past 20000 calls the log is cut to the newest 10000.
    if (m_calls.size() > 2 * MaxLoggedCalls)
        m_calls.remove(0, m_calls.size() - MaxLoggedCalls);
}

void USBVirtualInterface::notify(const USBFtdiConfigCall& call)
{
    // Takes the lock inside handler(), so callers must not hold m_mutex.
    std::shared_ptr<USBVirtualIDeviceHandler> pHandler = handler();
    if (pHandler)
        pHandler->configured(call);
}
