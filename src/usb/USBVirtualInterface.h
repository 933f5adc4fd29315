#pragma once

#include "usb/USBFtdiConfigCall.h"
#include "usb/USBFtdiIDriver.h"
#include "usb/USBVirtualLinkModel.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class USBVirtualIDeviceHandler;

// One interface (channel) of a virtual chip: the byte pipes between the host handle and the
// device handler, the log of configuration calls and the injected faults. Thread-safe: a
// protocol thread may block in read() while the device side sends from another thread and
// the GUI thread enumerates.
class USBVirtualInterface : public std::enable_shared_from_this<USBVirtualInterface>
{
public:
    // Read and write time-out until the host sets one; a set time-out of 0 (wait forever on the
    // real driver) also waits this long, so a lost reply never hangs a run.
    static constexpr quint32 DefaultTimeoutMs = 5000;
    // The logs keep (at least) the most recent entries only.
    static constexpr int MaxLoggedCalls = 10000;
    static constexpr int MaxLoggedHostBytes = 1 << 20;

    USBVirtualInterface() = default;
    USBVirtualInterface(const USBVirtualInterface&) = delete;
    USBVirtualInterface& operator=(const USBVirtualInterface&) = delete;

    // Plugs a device handler in (replacing any earlier one) and attaches it to this interface.
    void setHandler(std::shared_ptr<USBVirtualIDeviceHandler> pHandler);
    std::shared_ptr<USBVirtualIDeviceHandler> handler() const;

    // --- device side ---
    // Appends reply bytes to the receive queue; false when unplugged (the bytes are lost).
    bool deliver(const QByteArray& bytes);
    // Delivers reply bytes at `dueNs` (USBVirtualLinkModel::nowNs's clock) as if the device sent
    // them then: a host read or wait takes them in at that time by itself, so their arrival
    // never waits for a device thread to be scheduled. False when unplugged.
    bool deliverAt(const QByteArray& bytes, qint64 dueNs);
    // Drops the bytes scheduled by deliverAt and not delivered yet.
    void cancelScheduled();

    // --- host side, called by the bus with a handle it has checked ---
    int open(USBFtdiHandle handle);
    int close();
    USBFtdiHandle handle() const;
    // Ok while the handle can be used, IoError once the device was unplugged.
    int handleStatus() const;
    // Records the call, applies purge and time-outs, tells the handler.
    int configure(const USBFtdiConfigCall& call);
    int read(char* buffer, quint32 count, quint32& bytesRead);
    int write(const char* buffer, quint32 count, quint32& bytesWritten);
    int queueStatus(quint32& rxBytes);
    // See USBFtdiIDriver::waitForData and interruptWait.
    int waitForData(quint32 timeoutMs);
    void interruptWait();

    // --- plugging, faults and inspection (tests and the bench) ---
    bool isPlugged() const;
    // Unplugging fails every later call on an open handle with IoError (close excepted) and
    // wakes a blocked read at once.
    void setPlugged(bool plugged);
    // Another process holds the interface: its list row has id 0 and it cannot be opened.
    void setBusyElsewhere(bool busy);
    bool isBusyElsewhere() const;
    // Stalled: the device's replies are discarded, so host reads time out.
    void setStalled(bool stalled);
    // XORs `mask` into the reply byte that is `offset` bytes ahead in the reply stream.
    void corruptReplyByte(int offset, quint8 mask = 0xFF);
    // Discards the next `count` replies (whole send() calls) of the device.
    void dropReplies(int count = 1);
    // Discards the reply that is the `index`-th (1 = the next) from now.
    void dropReply(int index);
    // Times the link as a real one would (see USBVirtualLinkModel): host writes block until
    // their bytes reached the device, replies become readable when they would have arrived.
    // Off by default: bytes move at once.
    void setLinkModel(bool enabled, int packetPayload);

    QVector<USBFtdiConfigCall> configCalls() const;
    QStringList configTexts() const;
    // Everything the host wrote since the last clearLogs().
    QByteArray hostBytes() const;
    void clearLogs();

private:
    bool handleUsable() const;
    void record(const USBFtdiConfigCall& call);
    void notify(const USBFtdiConfigCall& call);
    quint32 effectiveTimeout(quint32 ms) const;
    QByteArray applyCorruption(QByteArray bytes);
    bool deliverLocked(const QByteArray& bytes, qint64 sentNs);
    // Sends the scheduled replies due by `nowNs`, in their order.
    void sendScheduledLocked(qint64 nowNs);
    // Moves the replies that have arrived by now into the receive queue.
    void promoteArrivedLocked();
    using Clock = std::chrono::steady_clock;
    // `deadline`, or earlier when an in-flight reply arrives before it.
    Clock::time_point waitLimitLocked(Clock::time_point deadline) const;
    static Clock::time_point deadlineIn(quint32 ms);
    void clearReceivedLocked();

    // Standard primitives, so that ThreadSanitizer sees every hand-over (Qt's wait condition
    // relocks inside its uninstrumented library).
    mutable std::mutex m_mutex;
    std::condition_variable m_dataArrived;
    std::shared_ptr<USBVirtualIDeviceHandler> m_pHandler;
    USBFtdiHandle m_handle = 0;
    bool m_plugged = true;
    bool m_handleLost = false;
    bool m_busyElsewhere = false;
    bool m_stalled = false;
    bool m_waitInterrupted = false;
    int m_repliesToDrop = 0;
    int m_repliesBeforeDrop = 0;
    qint64 m_corruptOffset = -1;
    quint8 m_corruptMask = 0;
    quint32 m_readTimeoutMs = DefaultTimeoutMs;
    QByteArray m_receiveQueue;
    struct InFlight
    {
        qint64 readyNs;
        QByteArray bytes;
    };
    bool m_linkModelOn = false;
    USBVirtualLinkModel m_link;
    QVector<InFlight> m_inFlight;
    // Replies the device sends later (deliverAt), by due time.
    QVector<InFlight> m_scheduled;
    QVector<USBFtdiConfigCall> m_calls;
    QByteArray m_hostBytes;
};
