#pragma once

#include "teststation/Interval.h"
#include "teststation/VYRTestStationFrequencySettings.h"

#include <QVector>

// One frequency measurement: the settings it was taken with (the range as the station reports
// it) and the 100 measured periods in seconds, 0 where the station saw no period.
//
// Its stream packet is 202 bytes: type, range index, then 100 unsigned 16-bit period counts
// in ticks of the range.
class VYRTestStationFrequency : public VYRTestStationFrequencySettings
{
public:
    static constexpr int PeriodCount = 100;
    static constexpr int PacketSize = 202;
    // Periods are timed as at least this many before they count as frequencies.
    static constexpr double ShortestPeriod = 1e-6;
    // Fewer non-zero periods give no modulation frequency.
    static constexpr int ModulationMinimumPeriods = 40;

    VYRTestStationFrequency() = default;
    // The packet must hold exactly PacketSize bytes.
    static VYRTestStationFrequency fromPacket(const QByteArray& data);

    const QVector<double>& periods() const { return m_periods; }
    void setPeriods(const QVector<double>& periods) { m_periods = periods; }

    // 1 / period for each period; 0 where the period is below 1 µs.
    QVector<double> frequencies() const;
    // Mean of the non-zero frequencies; 0 when there are none.
    double meanFrequency() const;
    // (minimum, maximum) of the frequency list; invalid when it is empty.
    Interval frequencyRange() const;
    // The median of the non-zero periods, taken in whole microseconds, as a frequency.
    double medianFrequency() const;
    // One over twice the mean long period (within 0.6 to 1.05 of the longest): the rate of a
    // modulated signal's bursts. 0 with fewer than 40 non-zero periods.
    double modulationFrequency() const;

private:
    QVector<double> nonZeroPeriods() const;

    QVector<double> m_periods;
};
