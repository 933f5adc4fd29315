#pragma once

#include "core/Properties.h"
#include "teststation/VYRTestStationFrequencySettingsTraits.h"

#include <QByteArray>

// Which channel signal a frequency measurement times (a VYST::MeasurementType) and the
// frequency-range index, which picks the tick of the station's period counter: 0 to 4 for
// "> 400 Hz", "> 200 Hz", "> 100 Hz", "> 50 Hz" and "> 2 Hz".
class VYRTestStationFrequencySettings : public VYRTestStationFrequencySettingsTraits,
                                        public Properties<VYRTestStationFrequencySettingsTraits>
{
public:
    static constexpr int RangeCount = 5;

    VYRTestStationFrequencySettings();
    VYRTestStationFrequencySettings(int measurementType, int range);
    // From a stream packet's first two bytes: type, range index.
    static VYRTestStationFrequencySettings fromBytes(const QByteArray& data);

    int measurementType() const { return getValue(MeasurementType).toInt(); }
    int range() const { return getValue(Range).toInt(); }
    // Seconds per counter tick; an unknown index counts as range 0.
    double tick() const;
    static double tick(int range);
};
