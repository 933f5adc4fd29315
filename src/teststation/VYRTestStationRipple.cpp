/*
 * Turns a ripple stream packet of clock counts into hertz, and sums them up in kilohertz for
 * display.
 */
#include "teststation/VYRTestStationRipple.h"

#include "teststation/VYST.h"

#include <QtEndian>

VYRTestStationRipple VYRTestStationRipple::fromPacket(const QByteArray& data)
{
    Q_ASSERT(data.count() == VYST::ADC_FREQUENCY_SIZE);
    VYRTestStationRipple ripple;
    // A packet of the wrong size gives no frequencies, so the statistics then have 0 periods seen,
    // a mean of 0 and an invalid range.
    if (data.size() != PacketSize)
        return ripple;
    ripple.m_frequencies.reserve(PeriodCount);
    for (int i = 0; i < PeriodCount; ++i) {
        const int count = qFromLittleEndian<quint16>(data.constData() + 2 * i);
        // A count of 0 means no period was seen. Otherwise, 3200 counts of the 32 MHz clock, for
        // example, give 10 kHz.
        ripple.m_frequencies.append(count == 0 ? 0.0 : ClockHz / count);
    }
    return ripple;
}

QVector<double> VYRTestStationRipple::kilohertz() const
{
    QVector<double> values;
    values.reserve(m_frequencies.size());
    for (double hertz : m_frequencies)
        values.append(hertz / 1000.0);
    return values;
}

VYRTestStationRipple::KilohertzStatistics VYRTestStationRipple::kilohertzStatistics() const
{
    KilohertzStatistics statistics;
    double sum = 0;
    for (double value : kilohertz()) {
        // The range starts at the first value and widens from there. Zeros stay in it, so its
        // minimum is 0 when any period was unseen.
        statistics.range = statistics.range.valid ? Interval(qMin(statistics.range.minimum, value),
                                                             qMax(statistics.range.maximum, value))
                                                  : Interval(value, value);
        // Only non-zero values feed the mean and the count, so the values 10, 0 and 12 give 2 seen
        // and a mean of 11.
        if (value != 0) {
            sum += value;
            ++statistics.periodsSeen;
        }
    }
    statistics.mean = statistics.periodsSeen == 0 ? 0 : sum / statistics.periodsSeen;
    return statistics;
}
