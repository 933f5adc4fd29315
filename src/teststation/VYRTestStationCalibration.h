#pragma once

#include "teststation/VYST.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The station's calibration per measurement type: the ADC scale factor (unsigned 8-bit) and
// zero offset (signed 8-bit). Its record is 14 bytes: the seven offsets of types 0 to 6, then
// the seven scale factors.
class VYRTestStationCalibration
{
public:
    static constexpr int RecordSize = 14;

    // An erased record (all 0xFF), an all-zero one or one with a zero scale factor measures
    // nothing right: the station is not calibrated. Unknown when no record was read.
    enum class State { Unknown, Calibrated, NotCalibrated };
    static State stateOf(const QByteArray& record);
    // "calibrated", "not calibrated", "unknown".
    static QString stateText(State state);
    // What the operator is told to do about an uncalibrated station.
    static QString notCalibratedText();
    State state() const;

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
