/*
 * A logger that ignores every step, check and recording callback and keeps only the final result
 * and elapsed time, which the line bench reads for each station after waiting on all runs.
 */
#pragma once

#include "teststation/VYRTestRun.h"

// Keeps how a production test run ended; read after the run's thread has ended.
class BenchRunLogger : public VYRTestRun::ILogger
{
public:
    void testStarted() override {}
    // If no call happens, m_result stays default-constructed and m_elapsedMs stays 0.
    void testFinished(const DeviceResult& result, qint32 elapsedMs) override
    {
        m_result = result;
        m_elapsedMs = elapsedMs;
    }
    void groupStarted(const QString&) override {}
    void stationStep(const QString&, const DeviceResult&) override {}
    void dutStep(const QString&, const DeviceResult&) override {}
    void checkDone(int, const QString&, const DeviceResult&) override {}
    void waveformRecorded(int, const VYRTestStationWaveform&) override {}
    void rippleRecorded(int, const VYRTestStationRipple&) override {}
    void frequencyRecorded(int, const VYRTestStationFrequency&) override {}

    DeviceResult m_result;
    qint32 m_elapsedMs = 0;
};
