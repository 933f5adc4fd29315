#pragma once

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

    const QVector<double>& frequencies() const { return m_frequencies; }
    void setFrequencies(const QVector<double>& frequencies) { m_frequencies = frequencies; }

private:
    QVector<double> m_frequencies;
};
