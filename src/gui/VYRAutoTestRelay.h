#pragma once

#include "teststation/VYRTestRun.h"

class QObject;
class VYRTestLogEvent;

// The test run's logger for the auto test tab: the run calls it on its own thread, and each
// call becomes one VYRTestLogEvent posted to the receiver, handled there in posting order. The
// receiver waits for the run before it goes.
class VYRAutoTestRelay : public VYRTestRun::ILogger
{
public:
    explicit VYRAutoTestRelay(QObject* receiver);

    void testStarted() override;
    void testFinished(const DeviceResult& result, qint32 elapsedMs) override;
    void groupStarted(const QString& title) override;
    void stationStep(const QString& text, const DeviceResult& result) override;
    void dutStep(const QString& text, const DeviceResult& result) override;
    void checkDone(int number, const QString& text, const DeviceResult& result) override;
    void waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform) override;
    void rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple) override;
    void frequencyRecorded(int plotIndex, const VYRTestStationFrequency& frequency) override;

private:
    void post(VYRTestLogEvent* pEvent);

    QObject* m_pReceiver;
};
