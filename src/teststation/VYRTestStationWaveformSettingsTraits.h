#pragma once

// Keys of a waveform measurement's settings.
class VYRTestStationWaveformSettingsTraits
{
public:
    enum Key { MeasurementType = 0, SampleRate = 1 };
};
