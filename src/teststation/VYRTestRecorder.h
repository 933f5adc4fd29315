#pragma once

#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestRun.h"

#include <QMutex>

class VYRTestCheck;

// The run's own logger: writes every call into the run's record (time offsets, the current
// group, each check's measurements, the recorded plots as data) and passes it on to the
// logger that shows the run. Called from the test thread; the record is read under its lock.
class VYRTestRecorder : public VYRTestRun::ILogger
{
public:
    // `pShown` may be null: nothing is shown then.
    explicit VYRTestRecorder(VYRTestRun::ILogger* pShown);

    // Unlocked: for the thread that owns the run, before it starts.
    VYRTestReport& record() { return m_report; }
    VYRTestReport snapshot() const;
    // Ends the record; the run then reports testFinished.
    void finish(VYRTestOutcome::Value outcome, const DeviceResult& failure);
    // Writes what the run learnt about the unit or the limits.
    void update(const std::function<void(VYRTestReport&)>& change);

    void recordCheck(int number, const VYRTestCheck& check);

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
    void addSeries(int plotIndex, const QString& kind, double intervalMs, const QVector<double>& values);

    VYRTestRun::ILogger* m_pShown;
    mutable QMutex m_mutex;
    VYRTestReport m_report;
    QString m_group;
};
