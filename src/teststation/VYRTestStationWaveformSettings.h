#pragma once

#include "core/Properties.h"
#include "teststation/VYRTestStationWaveformSettingsTraits.h"

#include <QByteArray>

// What a waveform measurement samples (a VYST::MeasurementType) and at which sample-rate
// index: 0 = 1 kS/s, 1 = 5 kS/s, 2 = 10 kS/s, 3 = 50 kS/s, 4 = 100 kS/s.
class VYRTestStationWaveformSettings : public VYRTestStationWaveformSettingsTraits,
                                       public Properties<VYRTestStationWaveformSettingsTraits>
{
public:
    static constexpr int SampleRateCount = 5;

    VYRTestStationWaveformSettings();
    VYRTestStationWaveformSettings(int measurementType, int sampleRate);
    // From a stream packet's first two bytes: type, sample-rate index.
    static VYRTestStationWaveformSettings fromBytes(const QByteArray& data);

    int measurementType() const { return getValue(MeasurementType).toInt(); }
    int sampleRate() const { return getValue(SampleRate).toInt(); }
    // Seconds between samples; an unknown index counts as 1 kS/s.
    double samplePeriod() const;
    static double samplePeriod(int sampleRate);
};
