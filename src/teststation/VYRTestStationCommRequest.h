#pragma once

#include "device/DeviceDefaultCommRequest.h"

// One test station command: a one-byte code with an optional payload. Status 50 means the
// station cannot time the asked measurement type; the others are judged as for every device
// command. readSystemMeasurements answers 8 bytes, readCalibration and the raw averages 14.
class VYRTestStationCommRequest : public DeviceDefaultCommRequest
{
public:
    enum Code {
        MeasureWaveform = 0x20,
        MeasureFrequency = 0x21,
        UpdateSupply = 0x22,
        WriteCalibration = 0x23,
        SetLoad = 0x24,
        MeasureRipple = 0x25,
        Ch2ResistorOn = 0x26,
        Ch2ResistorOff = 0x27,
        Ch2DividerOn = 0x28,
        Ch2DividerOff = 0x29,
        SupplyOn = 0x2A,
        SupplyOff = 0x2B,
        StartRawAverages = 0x2C,
        LoadOff = 0x2D,
        ReadSystemMeasurements = 0x40,
        ReadCalibration = 0x41,
        ReadRawAverages = 0x42
    };
    static constexpr quint8 InvalidFrequencyTypeStatus = 50;

    explicit VYRTestStationCommRequest(qint32 code, const QByteArray& payload = QByteArray());

    qint32 code() const { return m_code; }
    // The three commands whose result arrives later as a stream packet.
    static bool isStreamCommand(qint32 code);

    bool isUnframed() const override;
    quint8 opcode() const override;
    QByteArray payload() const override;
    DeviceResult checkStatus(quint8 status) const override;
    int getExpectedReturnDataCount() const override;
    std::shared_ptr<DeviceICommRequest> clone() const override;

private:
    VYRTestStationCommRequest(const VYRTestStationCommRequest& other) = default;

    QByteArray m_payload;
    qint32 m_code;
};
