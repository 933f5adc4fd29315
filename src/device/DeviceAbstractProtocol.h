#pragma once

#include "device/DeviceIProtocol.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

// What the two protocols share: the current socket, the request queue served first in, first
// out by one I/O thread, and the thread's start and stop. Concrete protocols supply the I/O
// loop, the exchange of one request and how an outcome is delivered.
//
// The queue entry being executed is taken off the queue, so clearQueue never races with it;
// isIdle still answers false until its outcome is delivered.
class DeviceAbstractProtocol : public DeviceIProtocol, protected QThread
{
public:
    ~DeviceAbstractProtocol() override;

    bool isRunning() const override;
    bool stop() override;
    std::shared_ptr<DeviceISocket> socket() const override;
    void clearQueue() override;
    bool isIdle() const override;
    void waitUntilIdle() override;
    void setSocket(const std::shared_ptr<DeviceISocket>& socket) override;
    // Runs the protocol's exchange on the current socket; stores and returns the outcome.
    DeviceResult execute(const std::shared_ptr<DeviceICommRequest>& request) override;

protected:
    DeviceAbstractProtocol();

    // Starts the I/O thread at the given Qt priority unless its loop is active. A thread
    // whose loop has just decided to end is waited for and started again, so work queued
    // meanwhile is never stranded.
    void startLoop(int priority);
    // Concrete destructors call this first: the loop uses their members.
    void shutdown();
    void enqueue(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver);

    std::shared_ptr<DeviceISocket> currentSocket() const;
    // Wakes the I/O loop where it waits: for work (waitForWork) or in its socket's waitForData.
    void wakeLoop();
    // Waits up to `ms` while the queue is empty, a socket is set and no stop is requested.
    void waitForWork(int ms);
    // Blocks in the socket's waitForData up to `ms` unless work is already there. Wakers
    // interrupt only such a wait, so posting stays cheap while the loop is busy.
    void waitForData(DeviceISocket& socket, int ms);
    // Caller holds m_mutex: work for the loop is waiting (queue, stop, another socket).
    virtual bool hasWorkLocked(const DeviceISocket& loopSocket) const;
    bool stopRequested() const;
    // Caller holds m_mutex.
    bool loopActiveLocked() const { return m_loopActive; }

    // Executes every queued request in order and delivers each outcome; `served` tells whether
    // any ran. Answers false when the loop must end (socket gone or stop requested).
    bool serveQueue(bool* served = nullptr);

    // Reads exactly count bytes (any count, unlike a plain socket read).
    static QByteArray readExactly(DeviceISocket& socket, int count);
    static quint8 readByte(DeviceISocket& socket);

    virtual void ioLoop() = 0;
    // One request on the wire; failures are thrown or returned as DeviceResult.
    virtual DeviceResult exchange(DeviceISocket& socket, DeviceICommRequest& request) = 0;
    // The outcome of a request while no socket is attached.
    virtual DeviceResult noSocketResult() const = 0;
    virtual void deliver(const QueueEntry& entry, const DeviceResult& result) = 0;
    virtual int threadPriorityFor(const DeviceISocket& socket) const = 0;
    virtual void applyTimeouts(DeviceISocket& socket) = 0;
    // Forgets protocol-specific pending state when the socket is taken away.
    virtual void clearPendingState() {}
    // Called with m_mutex held just before a new I/O loop starts, before any caller can queue
    // work for it.
    virtual void loopStartingLocked() {}

    mutable QMutex m_mutex;

private:
    void run() override;
    bool takeNextEntry(QueueEntry& entry, bool& mustEnd);
    bool isIdleLocked() const;

    std::shared_ptr<DeviceISocket> m_pSocket;
    QList<QueueEntry> m_queue; // oldest first
    bool m_executing = false;
    bool m_stopRequested = false;
    bool m_loopActive = false;
    std::atomic<bool> m_waitingForData{false};
    QWaitCondition m_workChanged;
    QWaitCondition m_idleChanged;
    QMutex m_startMutex;
};
