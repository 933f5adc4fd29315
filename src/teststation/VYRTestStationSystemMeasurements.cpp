/*
 * Decodes the 8-byte system record of the station into volts, milliamperes and two flags.
 */
#include "teststation/VYRTestStationSystemMeasurements.h"

#include <QtEndian>

VYRTestStationSystemMeasurements VYRTestStationSystemMeasurements::fromData(const QByteArray& data)
{
    Q_ASSERT(data.count() == 8);
    VYRTestStationSystemMeasurements measurements;
    // A record of the wrong size gives all zeros and both flags false.
    if (data.size() != RecordSize)
        return measurements;
    const char* bytes = data.constData();
    // Millivolts become volts, so 4012 gives 4.012 V. The current stays in milliamperes without
    // scaling.
    measurements.supplyVoltage = qFromLittleEndian<qint16>(bytes) * 0.001;
    measurements.supplyCurrent = qFromLittleEndian<qint16>(bytes + 2);
    measurements.external5V = qFromLittleEndian<qint16>(bytes + 4) * 0.001;
    // Any non-zero flag byte counts as true.
    measurements.supplyOn = bytes[6] != 0;
    measurements.currentLimitActive = bytes[7] != 0;
    return measurements;
}
