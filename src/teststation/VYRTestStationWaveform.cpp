/*
 * Decodes a waveform stream packet into time and value points, and gives the statistics and plot
 * axis built on them. fromPacket takes the settings from the first two bytes, then reads the gain
 * and the offset. It scales each sample by the factor for the measurement type, and the time step
 * comes from the sample-rate index.
 */
#include "teststation/VYRTestStationWaveform.h"

#include "teststation/VYST.h"

#include <QtEndian>
#include <algorithm>

VYRTestStationWaveform VYRTestStationWaveform::fromPacket(const QByteArray& data)
{
    Q_ASSERT(data.count() == VYST::ADC_WAVEFORM_SIZE + 4);
    VYRTestStationWaveform waveform;
    // A packet of the wrong size gives a waveform with no points and settings (0, 0).
    if (data.size() != PacketSize)
        return waveform;
    const VYRTestStationWaveformSettings settings = fromBytes(data.left(2));
    waveform.setValue(MeasurementType, settings.measurementType());
    waveform.setValue(SampleRate, settings.sampleRate());
    // The gain byte counts in sixteenths, so 32 gives a gain of 2.0. The offset byte is signed, so
    // 0xFF is -1.
    const double gain = static_cast<quint8>(data.at(2)) * 0.0625;
    const int offset = static_cast<qint8>(data.at(3));
    const double valueFactor = factor(waveform.measurementType(), gain);
    // Read only after SampleRate is set, because the period depends on it.
    const double period = waveform.samplePeriod();
    waveform.m_points.reserve(SampleCount);
    for (int i = 0; i < SampleCount; ++i) {
        const int sample = qFromLittleEndian<qint16>(data.constData() + 4 + 2 * i);
        // For example, sample 1010 with offset 10 for CH1 voltage at gain 2.0 gives 1000 x 0.00208
        // = 2.08, at time i x period.
        waveform.m_points.append(QPointF(i * period, (sample - offset) * valueFactor));
    }
    return waveform;
}

double VYRTestStationWaveform::factor(int measurementType, double gain)
{
    switch (measurementType) {
    case VYST::CH2Current:
        // The current front end inverts: a positive current reads as negative counts.
        return -gain;
    case VYST::CH1Voltage:
    case VYST::CH2Voltage:
        return gain * 0.00104;
    default:
        return gain * 0.001;
    }
}

QPair<double, double> VYRTestStationWaveform::timeSpan() const
{
    if (m_points.isEmpty())
        return qMakePair(0.0, 1.0);
    return qMakePair(m_points.first().x(), m_points.last().x() + 2 * samplePeriod());
}

double VYRTestStationWaveform::average() const
{
    if (m_points.isEmpty())
        return 0;
    double sum = 0;
    for (const QPointF& point : m_points)
        sum += point.y();
    return sum / m_points.size();
}

Interval VYRTestStationWaveform::valueRange() const
{
    if (m_points.isEmpty())
        return Interval();
    const auto byValue = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    const auto extremes = std::minmax_element(m_points.begin(), m_points.end(), byValue);
    return Interval(extremes.first->y(), extremes.second->y());
}

QPair<double, double> VYRTestStationWaveform::defaultValueAxis() const
{
    return defaultValueAxis(measurementType());
}

QPair<double, double> VYRTestStationWaveform::defaultValueAxis(int measurementType)
{
    switch (measurementType) {
    case VYST::CH2Current:
        return qMakePair(-500.0, 500.0);
    case VYST::DUTVoltage:
        return qMakePair(-1.0, 5.0);
    case VYST::DUTCurrent:
        return qMakePair(-1.5, 1.5);
    case VYST::ChargeVoltage:
    case VYST::External5V:
        return qMakePair(-1.0, 6.0);
    default:
        // Every other type, the channel voltages included, starts with the axis from -30 to 30.
        return qMakePair(-30.0, 30.0);
    }
}
