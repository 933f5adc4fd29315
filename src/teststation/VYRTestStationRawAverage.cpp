/*
 * Parses the 14-byte raw average record into one signed value for each measurement type.
 */
#include "teststation/VYRTestStationRawAverage.h"

#include <QtEndian>

VYRTestStationRawAverage VYRTestStationRawAverage::fromData(const QByteArray& data)
{
    Q_ASSERT(data.size() == 14);
    VYRTestStationRawAverage averages;
    // A record of the wrong size leaves the map empty, so average() then gives 0 for every type.
    if (data.size() != RecordSize)
        return averages;
    for (int i = 0; i < VYST::MeasurementTypeCount; ++i)
        averages.m_average.insert(static_cast<VYST::MeasurementType>(i),
                                  qFromLittleEndian<qint16>(data.constData() + 2 * i));
    return averages;
}
