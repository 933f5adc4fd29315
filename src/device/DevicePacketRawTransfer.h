#pragma once

#include "device/DeviceResult.h"

#include <QByteArray>
#include <QSemaphore>
#include <QWaitCondition>

class DeviceISocket;
class QMutex;

// The raw bulk-data transfer of the packet protocol: the chunk the producer hands over, the
// byte handshake the I/O thread runs with it and the transfer's outcome. The protocol's mutex
// guards the state; the methods ending in Locked expect the caller to hold it.
//
// After a failed chunk the rest of that transfer is dropped and answered with the failure; the
// last chunk (more == false) ends the transfer, after which the next one starts with a fresh
// opcode exchange.
class DevicePacketRawTransfer
{
public:
    struct Chunk
    {
        QByteArray data;
        bool more = false;
        quint8 opcode = 0;
        quint8 opcodeAck = 0;
        quint8 sendAck = 0;
    };
    using ByteReader = quint8 (*)(DeviceISocket&);

    // Stores the chunk for the I/O thread and answers true; answers false with `failure` set
    // when the transfer has already failed (the chunk is dropped and the permit given back).
    bool offerLocked(Chunk chunk, DeviceResult& failure);
    // A chunk waits for the I/O thread.
    bool pendingLocked() const { return m_pending; }
    // A chunk waits or a transfer is under way.
    bool busyLocked() const { return m_pending || m_state == Flowing || m_state == Last; }
    // The transfer's outcome once it is no longer busy; a failure is answered once.
    DeviceResult takeOutcomeLocked();
    // A fresh I/O loop starts with a fresh transfer.
    void resetLocked();
    // Ends a pending or running transfer with `result`.
    void abortLocked(const DeviceResult& result);
    // Runs the waiting chunk's handshake on the socket (I/O thread); answers whether there was one.
    bool serveLocked(DeviceISocket& socket, ByteReader readByte);

    // One producer at a time stores a chunk: the permit comes back when the I/O thread takes it.
    bool tryAcquirePermit(int timeoutMs) { return m_permit.tryAcquire(1, timeoutMs); }
    // Waits up to `timeoutMs` for the transfer to change; `mutex` is the one held.
    void waitForChange(QMutex& mutex, int timeoutMs) { m_changed.wait(&mutex, timeoutMs); }

private:
    enum State { Idle, Flowing, Last, Failed };

    void exchange(DeviceISocket& socket, ByteReader readByte);
    void releasePermit();

    Chunk m_chunk;
    bool m_pending = false;
    State m_state = Idle;
    DeviceResult m_result;
    QSemaphore m_permit{1};
    QWaitCondition m_changed;
};
