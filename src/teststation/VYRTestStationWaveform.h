#pragma once

#include "teststation/Interval.h"
#include "teststation/VYRTestStationWaveformSettings.h"

#include <QPair>
#include <QPointF>
#include <QVector>

// One waveform from the station: the settings that produced it and its points (time in
// seconds, value in the unit of the measurement type).
//
// Its stream packet is 2004 bytes: type, sample-rate index, gain (unsigned, 1/16 steps), zero
// offset (signed), then 1000 signed 16-bit samples. A value is (sample - offset) x factor,
// where the factor is -gain mA for CH2 current, gain x 1.04 mV for the channel voltages and
// gain x 1 mV (or mA) for the others.
class VYRTestStationWaveform : public VYRTestStationWaveformSettings
{
public:
    static constexpr int SampleCount = 1000;
    static constexpr int PacketSize = 2004;

    VYRTestStationWaveform() = default;
    // The packet must hold exactly PacketSize bytes.
    static VYRTestStationWaveform fromPacket(const QByteArray& data);
    // Value per ADC count for a measurement type at a gain (gain byte / 16).
    static double factor(int measurementType, double gain);

    const QVector<QPointF>& points() const { return m_points; }
    void setPoints(const QVector<QPointF>& points) { m_points = points; }

    // (first time, last time + 2 sample periods); (0, 1) without points.
    QPair<double, double> timeSpan() const;
    // Mean of the values; 0 without points.
    double average() const;
    // (minimum, maximum) of the values; invalid without points.
    Interval valueRange() const;
    // The value axis a plot starts with for this measurement type.
    QPair<double, double> defaultValueAxis() const;
    static QPair<double, double> defaultValueAxis(int measurementType);

private:
    QVector<QPointF> m_points;
};
