#pragma once

#include "device/DeviceResult.h"
#include "teststation/VYRTestStationFrequency.h"
#include "teststation/VYRTestStationRipple.h"
#include "teststation/VYRTestStationWaveform.h"

#include <QEvent>
#include <QString>

// One call of a test run's logger, carried from the test thread to the receiver's thread with
// copies of its arguments. The types follow the logger's operations in order.
class VYRTestLogEvent : public QEvent
{
public:
    enum Kind {
        TestStarted = 1001,
        TestFinished = 1002,
        GroupStarted = 1003,
        StationStep = 1004,
        DutStep = 1005,
        CheckDone = 1006,
        WaveformRecorded = 1007,
        RippleRecorded = 1008,
        FrequencyRecorded = 1009
    };

    // Started, finished (result, elapsed ms), group (text), station/DUT step (text, result),
    // check (number, text, result).
    VYRTestLogEvent(Kind kind, const QString& text = QString(), const DeviceResult& result = DeviceResult(),
                    int number = 0);
    VYRTestLogEvent(int plotIndex, const VYRTestStationWaveform& waveform);
    VYRTestLogEvent(int plotIndex, const VYRTestStationRipple& ripple);
    VYRTestLogEvent(int plotIndex, const VYRTestStationFrequency& frequency);

    QString text() const { return m_text; }
    DeviceResult result() const { return m_result; }
    // The check number, the elapsed milliseconds or the plot index, by kind.
    int number() const { return m_number; }
    const VYRTestStationWaveform& waveform() const { return m_waveform; }
    const VYRTestStationRipple& ripple() const { return m_ripple; }
    const VYRTestStationFrequency& frequency() const { return m_frequency; }

private:
    QString m_text;
    DeviceResult m_result;
    int m_number = 0;
    VYRTestStationWaveform m_waveform;
    VYRTestStationRipple m_ripple;
    VYRTestStationFrequency m_frequency;
};
