#pragma once

#include "device/DeviceDefaultCommRequest.h"

// One VYR device command: a one-byte code with an optional payload. The reply status byte is
// judged here; ReadPage answers 256 bytes and GetTestInfo 24.
class VYRCommRequest : public DeviceDefaultCommRequest
{
public:
    enum Code {
        EnterProgrammingMode = 32,
        LeaveProgrammingMode = 33,
        EraseUiTable = 34,
        WriteUiPage = 35,
        EraseProgramTable = 36,
        WriteProgramPage = 37,
        SelectSector = 38,
        EraseSector = 39,
        ClearSession = 40,
        ReadPage = 41,
        EnterTestMode = 42,
        TestInstruction = 43,
        GetTestInfo = 44,
        LeaveTestMode = 45,
    };

    explicit VYRCommRequest(int code, const QByteArray& payload = QByteArray());

    int code() const { return m_code; }
    // The outcome of a reply status byte: 0 success, 1 not recognised, 2 busy, else corrupted.
    static DeviceResult statusResult(quint8 status);

    bool isUnframed() const override;
    quint8 opcode() const override;
    QByteArray payload() const override;
    DeviceResult checkStatus(quint8 status) const override;
    int getExpectedReturnDataCount() const override;
    std::shared_ptr<DeviceICommRequest> clone() const override;

private:
    VYRCommRequest(const VYRCommRequest& other) = default;

    int m_code;
    QByteArray m_payload;
};
