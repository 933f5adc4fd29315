#pragma once

#include "device/DeviceResult.h"

#include <QByteArray>
#include <memory>

class DeviceISocket;

// One exchange with a device: the command opcode and payload, the rules for judging the
// device's status bytes and reading its answer, and, once executed, the answer and outcome.
// The protocols execute requests without knowing what they mean. They call, in this order,
// isUnframed, opcode, payload, checkStatus for each status byte, then either setReceivedData
// with exactly getExpectedReturnDataCount bytes or, with a custom response, processResponse
// (packet link) or readResponse (handshake link), and finally setResult.
class DeviceICommRequest
{
public:
    virtual ~DeviceICommRequest() = default;

    // Unframed requests are written as opcode and payload; no status byte, no answer.
    virtual bool isUnframed() const = 0;
    virtual quint8 opcode() const = 0;
    virtual QByteArray payload() const = 0;
    virtual bool isAction(int action) const = 0;
    virtual void setReceivedData(const QByteArray& data) = 0;
    virtual QByteArray receivedData() const = 0;
    virtual DeviceResult checkStatus(quint8 status) const = 0;
    virtual int getExpectedReturnDataCount() const = 0;
    virtual bool hasCustomResponse() const = 0;
    // Custom answer of a packet link: the answer packet's payload.
    virtual DeviceResult processResponse(const QByteArray& payload) = 0;
    // Custom answer of a handshake link: the request reads its answer from the socket itself.
    virtual DeviceResult readResponse(DeviceISocket& socket) = 0;
    virtual int id() const = 0;
    // Stores the outcome and marks the request finished.
    virtual void setResult(const DeviceResult& result) = 0;
    virtual bool isFinished() const = 0;
    virtual DeviceResult result() const = 0;
    // A fresh request with the same command, for a repeat; null where a request cannot repeat.
    virtual std::shared_ptr<DeviceICommRequest> clone() const { return nullptr; }
};
