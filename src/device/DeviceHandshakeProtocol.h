#pragma once

#include "device/DeviceAbstractProtocol.h"

// The byte-handshake protocol of the VYR devices: the host sends the opcode, the device answers
// each step with one status byte, the host sends the payload, and the answer is a fixed number
// of raw bytes or is read by the request itself. No framing, so input waiting before a request
// is stale: it is consumed and fails that request, and the next one starts on a clean line.
class DeviceHandshakeProtocol : public DeviceAbstractProtocol
{
public:
    // Longest wait of the idle loop for work; posting wakes it at once.
    static const int QueueWaitMs = 100;

    DeviceHandshakeProtocol();
    ~DeviceHandshakeProtocol() override;

    void setIdleSleep(int ms) override;
    void start() override;
    void post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver) override;

    // A handshake link has no streams, no error events and no raw data: these refuse with an
    // error result (sendRaw), an error event to the receiver handed over, or a warning.
    void addStreamClient(int streamId, QObject* receiver) override;
    void removeStreamClient(int streamId) override;
    void setErrorReceiver(QObject* receiver) override;
    void setDirectPacketHandler(IDirectPacketHandler* handler) override;
    void setStreamReader(IStreamReader* reader) override;
    DeviceResult sendRaw(const QByteArray& data, bool more, quint8 opcode, quint8 opcodeAck,
                         quint8 sendAck) override;

protected:
    void ioLoop() override;
    void deliver(const QueueEntry& entry, const DeviceResult& result) override;
    int threadPriorityFor(const DeviceISocket& socket) const override;
    void applyTimeouts(DeviceISocket& socket) override;
    DeviceResult exchange(DeviceISocket& socket, DeviceICommRequest& request) override;
    DeviceResult noSocketResult() const override;

private:
    static void discardStaleInput(DeviceISocket& socket);
    static DeviceResult readStatus(DeviceISocket& socket, const DeviceICommRequest& request);
};
