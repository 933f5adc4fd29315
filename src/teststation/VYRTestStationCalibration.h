#pragma once

#include "teststation/VYST.h"

#include <QByteArray>
#include <QMap>

// The station's calibration per measurement type: the ADC scale factor (unsigned 8-bit) and
// zero offset (signed 8-bit). Its record is 14 bytes: the seven offsets of types 0 to 6, then
// the seven scale factors.
class VYRTestStationCalibration
{
public:
    static constexpr int RecordSize = 14;

    VYRTestStationCalibration() = default;
    // The record must hold exactly RecordSize bytes.
    static VYRTestStationCalibration fromData(const QByteArray& data);
    // Needs all seven types in both maps.
    QByteArray toData() const;

    // 0 for a type the station did not report.
    int scaleFactor(VYST::MeasurementType type) const { return m_scaleFactor.value(type, 0); }
    int zeroOffset(VYST::MeasurementType type) const { return m_zeroOffset.value(type, 0); }
    bool operator==(const VYRTestStationCalibration& other) const
    {
        return m_scaleFactor == other.m_scaleFactor && m_zeroOffset == other.m_zeroOffset;
    }

    QMap<VYST::MeasurementType, int> m_scaleFactor;
    QMap<VYST::MeasurementType, int> m_zeroOffset;
};
