/*
 * Decodes a frequency stream packet into periods in seconds and derives statistics from them.
 * fromPacket fills the settings first and then the periods. frequencies maps each period to hertz.
 * The mean, range, median and modulation figures all build on the stored periods, where a zero
 * stands for a period the station did not see.
 */
#include "teststation/VYRTestStationFrequency.h"

#include "teststation/VYST.h"

#include <QMap>
#include <QtEndian>
#include <algorithm>
#include <cmath>

VYRTestStationFrequency VYRTestStationFrequency::fromPacket(const QByteArray& data)
{
    Q_ASSERT(data.count() == VYST::ADC_FREQUENCY_SIZE + 2);
    VYRTestStationFrequency frequency;
    // If the size is wrong in a release build, an empty measurement with settings (0, 0) is
    // returned.
    if (data.size() != PacketSize)
        return frequency;
    const VYRTestStationFrequencySettings settings = fromBytes(data.left(2));
    frequency.setValue(MeasurementType, settings.measurementType());
    frequency.setValue(Range, settings.range());
    // The tick follows the reported range index, so it is read only after Range is set. For
    // example, range 4 gives 8 µs per count, so a count of 2500 is 20 ms (50 Hz).
    const double tickSeconds = frequency.tick();
    frequency.m_periods.reserve(PeriodCount);
    for (int i = 0; i < PeriodCount; ++i)
        frequency.m_periods.append(qFromLittleEndian<quint16>(data.constData() + 2 + 2 * i) * tickSeconds);
    return frequency;
}

QVector<double> VYRTestStationFrequency::frequencies() const
{
    QVector<double> list;
    list.reserve(m_periods.size());
    for (double period : m_periods)
        list.append(period < ShortestPeriod ? 0.0 : 1.0 / period);
    return list;
}

double VYRTestStationFrequency::meanFrequency() const
{
    double sum = 0;
    int count = 0;
    for (double frequency : frequencies()) {
        if (frequency != 0) {
            sum += frequency;
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

Interval VYRTestStationFrequency::frequencyRange() const
{
    const QVector<double> list = frequencies();
    if (list.isEmpty())
        return Interval();
    // Zero entries count, so the minimum is 0 whenever any period was unseen or under 1 µs.
    const auto extremes = std::minmax_element(list.begin(), list.end());
    return Interval(*extremes.first, *extremes.second);
}

QVector<double> VYRTestStationFrequency::nonZeroPeriods() const
{
    QVector<double> periods;
    for (double period : m_periods) {
        if (period != 0)
            periods.append(period);
    }
    return periods;
}

double VYRTestStationFrequency::medianFrequency() const
{
    const QVector<double> periods = nonZeroPeriods();
    if (periods.isEmpty())
        return 0;
    QMap<qint64, int> histogram;
    for (double period : periods)
        ++histogram[std::llround(period * 1e6)];
    qint64 median = 0;
    // With two periods, the median is the integer midpoint of the two buckets, so 20000 and 20001
    // give 20000.
    if (periods.size() == 2) {
        median = (histogram.firstKey() + histogram.lastKey()) / 2;
    } else {
        // Walks the buckets in ascending order until half the periods have been passed; with 5
        // periods that takes 3.
        const int half = (periods.size() + 1) / 2;
        int running = 0;
        for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it) {
            running += it.value();
            if (running >= half) {
                median = it.key();
                break;
            }
        }
    }
    // Bucket 0 (periods under 0.5 µs) gives 0 instead of dividing by zero; bucket 20000 gives 50
    // Hz.
    return median == 0 ? 0 : 1e6 / median;
}

double VYRTestStationFrequency::modulationFrequency() const
{
    const QVector<double> periods = nonZeroPeriods();
    if (periods.size() < ModulationMinimumPeriods)
        return 0;
    const double longest = *std::max_element(periods.begin(), periods.end());
    double sum = 0;
    int count = 0;
    for (double period : periods) {
        // Only periods from 60% to 105% of the longest are kept, so a longest period of 10 ms
        // keeps 6 to 10.5 ms.
        if (period >= 0.6 * longest && period <= 1.05 * longest) {
            sum += period;
            ++count;
        }
    }
    // count / sum is one over the mean kept period, and halving it gives the burst rate; a 10 ms
    // mean gives 50 Hz.
    return count == 0 || sum <= 0 ? 0 : count / sum * 0.5;
}
