#pragma once

#include "teststation/VYRTestRun.h"

#include <QStringList>

class CliLineWriter;

// Prints a production test as plain lines (group titles, station and DUT steps, numbered checks
// marked OK, WARNING or ERROR, the final result with its time). The run keeps the record; this
// only shows it. Called from the test thread while the command's thread waits for the run.
// With a prefix (the unit's serial number when several runs share the output) every line starts
// with "PREFIX: " and the blank line before a group is left out.
class CliTestLogger : public VYRTestRun::ILogger
{
public:
    explicit CliTestLogger(CliLineWriter& writer, const QString& prefix = QString());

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
    void step(const QString& who, const QString& text, const DeviceResult& result);
    void line(const QString& text);

    CliLineWriter& m_writer;
    const QString m_prefix;
    QStringList m_warnings;
};
