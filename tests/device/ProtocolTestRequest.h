#pragma once

#include "device/DeviceDefaultCommRequest.h"
#include "device/DeviceISocket.h"

// A configurable command request for the protocol tests. Status 0 is success; any other
// status fails with "Status N".
class ProtocolTestRequest : public DeviceDefaultCommRequest
{
public:
    explicit ProtocolTestRequest(quint8 opcode, const QByteArray& payload = QByteArray(), int expected = 0)
        : m_opcode(opcode)
        , m_payload(payload)
        , m_expected(expected)
    {
    }

    bool isUnframed() const override { return m_unframed; }
    quint8 opcode() const override { return m_opcode; }
    QByteArray payload() const override { return m_payload; }
    DeviceResult checkStatus(quint8 status) const override
    {
        return status == 0 ? DeviceResult() : DeviceResult(QStringLiteral("Status %1").arg(status));
    }
    int getExpectedReturnDataCount() const override { return m_expected; }
    bool hasCustomResponse() const override { return m_customLength >= 0; }
    // Custom answer: a length byte, then that many bytes.
    DeviceResult readResponse(DeviceISocket& socket) override
    {
        const int length = static_cast<quint8>(socket.read(1).at(0));
        setReceivedData(socket.read(length));
        return DeviceResult();
    }
    DeviceResult processResponse(const QByteArray& payload) override
    {
        if (payload.size() < m_customLength)
            return DeviceResult(QStringLiteral("Too short"));
        setReceivedData(payload);
        return DeviceResult();
    }
    std::shared_ptr<DeviceICommRequest> clone() const override
    {
        return std::make_shared<ProtocolTestRequest>(*this);
    }

    void setUnframed(bool unframed) { m_unframed = unframed; }
    // Switches to a custom answer; on a packet link payloads shorter than minimum fail.
    void setCustomResponse(int minimum) { m_customLength = minimum; }

private:
    quint8 m_opcode;
    QByteArray m_payload;
    int m_expected;
    bool m_unframed = false;
    int m_customLength = -1;
};
