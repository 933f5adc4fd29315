#pragma once

#include "device/DeviceEventTarget.h"
#include "device/DeviceICommRequest.h"
#include "device/DeviceResult.h"

#include <QByteArray>
#include <QObject>
#include <memory>

class DeviceISocket;

// A wire protocol over one socket with its own I/O thread: requests are executed directly on
// the caller's thread (execute) or queued and served first in, first out (post), with the
// outcome posted to a guarded receiver (DeviceEventTarget), which may be destroyed at any time. Implemented
// by the packet and the handshake protocol.
class DeviceIProtocol
{
public:
    // One queued request and the object that receives its completion event.
    struct QueueEntry
    {
        int requestId = 0;
        std::shared_ptr<DeviceICommRequest> request;
        DeviceEventTarget receiver;
    };

    // Takes over what the protocol would post as events; all calls run on the I/O thread.
    class IDirectPacketHandler
    {
    public:
        virtual ~IDirectPacketHandler() = default;
        // Replaces the DeviceRequestEvent of every executed queued request.
        virtual void requestCompleted(const QueueEntry& entry, const DeviceResult& result) = 0;
        // Replaces the error event and the socket close when reading unsolicited data fails.
        virtual void communicationError(const DeviceResult& result,
                                        const DeviceEventTarget& errorReceiver) = 0;
        virtual void handlePacket(int id, const QByteArray& payload) = 0;
        // Asked first for every received packet.
        virtual bool wantsPacket(int id) = 0;
    };

    // Replaces the built-in packet reader in the I/O loop while set.
    class IStreamReader
    {
    public:
        virtual ~IStreamReader() = default;
        // Reads what the socket holds; answers whether anything was consumed. Throws
        // DeviceResult on failure, which ends the I/O thread like a reader failure.
        virtual bool read(DeviceISocket& socket) = 0;
    };

    virtual ~DeviceIProtocol() = default;

    // Longest blocking wait of an idle link between passes (the packet protocol waits at least
    // its own IdleWaitMs; data and posted work end a wait at once).
    virtual void setIdleSleep(int ms) = 0;
    virtual bool isRunning() const = 0;
    virtual void addStreamClient(int streamId, QObject* receiver) = 0;
    virtual void removeStreamClient(int streamId) = 0;
    virtual void setErrorReceiver(QObject* receiver) = 0;
    // Only while the I/O thread is stopped.
    virtual void setDirectPacketHandler(IDirectPacketHandler* handler) = 0;
    // From another thread, returns once the I/O thread uses the new reader (or none).
    virtual void setStreamReader(IStreamReader* reader) = 0;
    virtual void start() = 0;
    // Stops the I/O thread and waits for it; answers whether it was running.
    virtual bool stop() = 0;
    virtual std::shared_ptr<DeviceISocket> socket() const = 0;
    // Runs one request on the calling thread; stores and returns its outcome.
    virtual DeviceResult execute(const std::shared_ptr<DeviceICommRequest>& request) = 0;
    // Queues a request for the I/O thread, starting it when needed.
    virtual void post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver) = 0;
    // Drops the requests still waiting.
    virtual void clearQueue() = 0;
    virtual bool isIdle() const = 0;
    virtual void waitUntilIdle() = 0;
    // Pushes one chunk of raw bulk data; more tells that further chunks follow. Answers the
    // transfer's failure once known (see DevicePacketProtocol).
    virtual DeviceResult sendRaw(const QByteArray& data, bool more, quint8 opcode, quint8 opcodeAck,
                                 quint8 sendAck) = 0;
    // Attaches a clone of the socket, or with none shuts the link down and forgets pending work.
    virtual void setSocket(const std::shared_ptr<DeviceISocket>& socket) = 0;
};
