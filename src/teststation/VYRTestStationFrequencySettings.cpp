/*
 * Holds the measurement type and range index of a frequency measurement as properties, and maps
 * the range index to the tick of the period counter.
 */
#include "teststation/VYRTestStationFrequencySettings.h"

VYRTestStationFrequencySettings::VYRTestStationFrequencySettings()
    : VYRTestStationFrequencySettings(0, 0)
{
}

VYRTestStationFrequencySettings::VYRTestStationFrequencySettings(int measurementType, int range)
{
    setValue(Range, range);
    setValue(MeasurementType, measurementType);
}

VYRTestStationFrequencySettings VYRTestStationFrequencySettings::fromBytes(const QByteArray& data)
{
    Q_ASSERT(data.size() == 2);
    // Both bytes are read unsigned, so values from 128 to 255 stay positive.
    return VYRTestStationFrequencySettings(static_cast<quint8>(data.at(0)), static_cast<quint8>(data.at(1)));
}

double VYRTestStationFrequencySettings::tick() const
{
    return tick(range());
}

double VYRTestStationFrequencySettings::tick(int range)
{
    // The tick doubles from range 0 to 3 (31.25, 62.5, 125, 250 ns), then jumps to 8 µs for range
    // 4.
    switch (range) {
    case 1:
        return 6.25e-8;
    case 2:
        return 1.25e-7;
    case 3:
        return 2.5e-7;
    case 4:
        return 8e-6;
    default:
        return 3.125e-8;
    }
}
