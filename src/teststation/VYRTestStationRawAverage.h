#pragma once

#include "teststation/VYST.h"

#include <QByteArray>
#include <QMap>

// The raw ADC average of every measurement type (signed 16-bit), as the station's record of
// 14 bytes gives them: type 0 at bytes 0-1 up to type 6 at bytes 12-13, little-endian.
class VYRTestStationRawAverage
{
public:
    static constexpr int RecordSize = 14;

    // The record must hold exactly RecordSize bytes.
    static VYRTestStationRawAverage fromData(const QByteArray& data);

    int average(VYST::MeasurementType type) const { return m_average.value(type, 0); }

    QMap<VYST::MeasurementType, int> m_average;
};
