#pragma once

// Keys of a frequency measurement's settings.
class VYRTestStationFrequencySettingsTraits
{
public:
    enum Key { Range = 0, MeasurementType = 1 };
};
