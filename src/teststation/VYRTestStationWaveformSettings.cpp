/*
 * Holds the measurement type and sample-rate index of a waveform measurement as properties, and
 * maps the index to the seconds between samples.
 */
#include "teststation/VYRTestStationWaveformSettings.h"

VYRTestStationWaveformSettings::VYRTestStationWaveformSettings()
    : VYRTestStationWaveformSettings(0, 0)
{
}

VYRTestStationWaveformSettings::VYRTestStationWaveformSettings(int measurementType, int sampleRate)
{
    setValue(MeasurementType, measurementType);
    setValue(SampleRate, sampleRate);
}

VYRTestStationWaveformSettings VYRTestStationWaveformSettings::fromBytes(const QByteArray& data)
{
    Q_ASSERT(data.size() == 2);
    // Both bytes are read unsigned, so values from 128 to 255 stay positive.
    return VYRTestStationWaveformSettings(static_cast<quint8>(data.at(0)), static_cast<quint8>(data.at(1)));
}

double VYRTestStationWaveformSettings::samplePeriod() const
{
    return samplePeriod(sampleRate());
}

double VYRTestStationWaveformSettings::samplePeriod(int sampleRate)
{
    // Each period is the inverse of its rate. Index 2 (10 kS/s) gives 100 µs, so 1000 samples span
    // 0.1 s.
    switch (sampleRate) {
    case 1:
        return 0.0002;
    case 2:
        return 0.0001;
    case 3:
        return 0.00002;
    case 4:
        return 0.00001;
    default:
        return 0.001;
    }
}
