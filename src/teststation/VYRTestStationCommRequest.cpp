/*
 * Describes one test station command for the generic device request code. The command code becomes
 * the one-byte opcode, and the payload is sent as given. Replies are judged by their status and by
 * the number of bytes each code must return. Status 50 gets its own message before the shared
 * status table is used. The three measure commands are told apart so that their results can be
 * awaited as stream packets.
 */
#include "teststation/VYRTestStationCommRequest.h"

#include "vyr/VYRCommRequest.h"

#include <QCoreApplication>

VYRTestStationCommRequest::VYRTestStationCommRequest(qint32 code, const QByteArray& payload)
    : m_payload(payload)
    , m_code(code)
{
}

bool VYRTestStationCommRequest::isStreamCommand(qint32 code)
{
    return code == MeasureWaveform || code == MeasureFrequency || code == MeasureRipple;
}

bool VYRTestStationCommRequest::isUnframed() const
{
    return false;
}

quint8 VYRTestStationCommRequest::opcode() const
{
    // All codes fit in one byte (0x20 to 0x42), so the cast drops nothing for the enum values.
    return static_cast<quint8>(m_code);
}

QByteArray VYRTestStationCommRequest::payload() const
{
    return m_payload;
}

DeviceResult VYRTestStationCommRequest::checkStatus(quint8 status) const
{
    if (status == InvalidFrequencyTypeStatus)
        return DeviceResult(
            QCoreApplication::translate("VYRTestStationCommRequest", "Invalid frequency measurement type"));
    return VYRCommRequest::statusResult(status);
}

int VYRTestStationCommRequest::getExpectedReturnDataCount() const
{
    switch (m_code) {
    // The counts are the byte sizes of the system record and the 14-byte calibration and raw
    // average records.
    case ReadSystemMeasurements:
        return 8;
    case ReadCalibration:
    case ReadRawAverages:
        return 14;
    default:
        // A command that returns no data, including every stream command, expects 0 bytes.
        return 0;
    }
}

std::shared_ptr<DeviceICommRequest> VYRTestStationCommRequest::clone() const
{
    // Built with the private copy constructor, so the copy keeps both the code and the payload.
    return std::shared_ptr<DeviceICommRequest>(new VYRTestStationCommRequest(*this));
}
