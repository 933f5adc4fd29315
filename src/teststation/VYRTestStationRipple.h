#pragma once

#include "teststation/Interval.h"

#include <QByteArray>
#include <QVector>

// The supply ripple frequencies the station timed: 100 values in hertz, 0 where it saw no
// period. Its stream packet is 200 bytes: 100 unsigned 16-bit counts of a 32 MHz clock.
class VYRTestStationRipple
{
public:
    static constexpr int PeriodCount = 100;
    static constexpr int PacketSize = 200;
    static constexpr double ClockHz = 3.2e7;

    // The packet must hold exactly PacketSize bytes.
    static VYRTestStationRipple fromPacket(const QByteArray& data);

    // What the windows, the log and the command line show of a ripple record, in kHz.
    struct KilohertzStatistics
    {
        // The periods the station saw: the non-zero frequencies.
        int periodsSeen = 0;
        // The mean of the periods seen; 0 when none was.
        double mean = 0;
        // Lowest to highest frequency, an unseen period (0) included; invalid when empty.
        Interval range;
    };

    const QVector<double>& frequencies() const { return m_frequencies; }
    void setFrequencies(const QVector<double>& frequencies) { m_frequencies = frequencies; }
    // The frequencies in kHz, in the station's order.
    QVector<double> kilohertz() const;
    KilohertzStatistics kilohertzStatistics() const;

private:
    QVector<double> m_frequencies;
};
