/*
 * Wraps one device command code and its payload as a framed request. The opcode is the low byte of
 * the code, and the reply's status byte becomes a DeviceResult through statusResult. The number of
 * reply bytes expected depends on the code.
 */
#include "vyr/VYRCommRequest.h"

#include <QCoreApplication>

VYRCommRequest::VYRCommRequest(int code, const QByteArray& payload)
    : m_code(code)
    , m_payload(payload)
{
}

bool VYRCommRequest::isUnframed() const
{
    return false;
}

quint8 VYRCommRequest::opcode() const
{
    // Every Code value is below 256, so the cast keeps the code whole for those values.
    return static_cast<quint8>(m_code);
}

QByteArray VYRCommRequest::payload() const
{
    return m_payload;
}

DeviceResult VYRCommRequest::checkStatus(quint8 status) const
{
    // The mapping is static so VYRDevice can build the busy result without a request and compare
    // replies against it.
    return statusResult(status);
}

DeviceResult VYRCommRequest::statusResult(quint8 status)
{
    // For example, status 7 gives "Instruction stream was corrupted (unexpected return value
    // [7])".
    switch (status) {
    case 0:
        return DeviceResult();
    case 1:
        return DeviceResult(
            QCoreApplication::translate("VYRCommRequest", "Instruction was not recognised by target device"));
    case 2:
        return DeviceResult(QCoreApplication::translate("VYRCommRequest", "Target device is busy"));
    default:
        return DeviceResult(
            QCoreApplication::translate("VYRCommRequest",
                                        "Instruction stream was corrupted (unexpected return value [%1])")
                .arg(unsigned(status)));
    }
}

int VYRCommRequest::getExpectedReturnDataCount() const
{
    // Any other code expects no data beyond the status byte.
    switch (m_code) {
    case ReadPage:
        return 256;
    case GetTestInfo:
        return 24;
    default:
        return 0;
    }
}

std::shared_ptr<DeviceICommRequest> VYRCommRequest::clone() const
{
    // Uses the private copy constructor, so the clone carries the same code and payload.
    return std::shared_ptr<DeviceICommRequest>(new VYRCommRequest(*this));
}
