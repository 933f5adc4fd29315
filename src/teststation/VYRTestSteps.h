#pragma once

#include "device/DeviceResult.h"
#include "teststation/VYRTestOutcome.h"
#include "teststation/VYRTestRun.h"
#include "vyr/VYROutputMode.h"
#include "vyr/VYRTestInstruction.h"

#include <QList>
#include <atomic>
#include <functional>
#include <memory>

class VYRDevice;
class VYRTestCheck;
class VYRTestInfo;
class VYRTestLimits;
class VYRTestRecorder;
class VYRTestStationSystemMeasurements;
class VYRTestStationWaveform;
class VYRTestStationFrequency;
class VYRTestStationRipple;

// The steps every test group is made of: each logs to the run's recorder and throws its failing
// DeviceResult, which ends the run; failureOutcome() then tells whose fault it was (a check or
// the unit: FAIL, the station: ERROR, a stop request: ABORTED). Checks are counted; a warning
// is counted too and the run goes on. A stop request is honoured at every step boundary and
// during waits.
class VYRTestSteps
{
public:
    VYRTestSteps(std::shared_ptr<VYRTestStation> pStation, std::shared_ptr<VYRDevice> pDut,
                 VYRTestRecorder& recorder, const std::atomic<bool>* pStopRequested = nullptr);

    VYRTestStation& station() { return *m_pStation; }
    VYRTestRun::ILogger& logger();
    VYRTestOutcome::Value failureOutcome() const { return m_failureOutcome; }
    // Throws the ABORTED failure when a stop was asked for.
    void checkStop();
    // The failure a stopped run ends with.
    static DeviceResult stoppedResult();

    void setLimits(std::shared_ptr<const VYRTestLimits> pLimits) { m_pLimits = std::move(pLimits); }
    const VYRTestLimits& limits() const { return *m_pLimits; }
    // The output channels the model has: 0 is CH1, 1 is CH2.
    void setChannels(const QList<int>& channels) { m_channels = channels; }
    const QList<int>& channels() const { return m_channels; }

    void group(const QString& title);
    // A station operation: logged with its result, thrown when it fails.
    void stationStep(const QString& text, const std::function<DeviceResult()>& operation);
    // A test instruction of `kind` built from the current instruction keys.
    void dutStep(const QString& text, int kind);
    // Any other DUT operation, logged and thrown as a DUT step.
    void dutOperation(const QString& text, const std::function<DeviceResult()>& operation);
    void dutEnterTestMode();
    void setOutputMode(VYROutputMode mode);
    // "Run program (...)": the program's keys with the group's output mode, 600 s, then kind 1.
    void runProgram(int frequency, bool bipolar, bool modulated, const QString& shape = QString());
    // Kind 3 with the amplitude step.
    void setAmplitude(const QString& text, int amplitude);
    void wait(int ms);

    VYRTestInfo getSystemStates();
    VYRTestStationSystemMeasurements measureSystem();
    // The waveform of a channel's measurement type at 10 kS/s, after the wait for its stream.
    VYRTestStationWaveform measureWaveform(const QString& text, int measurementType, int timeoutMs);
    VYRTestStationFrequency measureFrequency(const QString& text, int measurementType, int range,
                                             int timeoutMs);
    VYRTestStationRipple measureRipple(const QString& text, int timeoutMs);
    void waitForMeasurement(int timeoutMs);

    void check(const VYRTestCheck& check);
    // Throws `result` as a failure of the kind `outcome`.
    [[noreturn]] void fail(const DeviceResult& result, VYRTestOutcome::Value outcome);
    // Value checks of the system record against a named limit.
    void checkSupply(const VYRTestStationSystemMeasurements& system, const QString& currentLimit);

    // The sum of the fixed waits so far.
    qint64 waitedMs() const { return m_waitedMs; }
    // The time the measurements took physically: samples at their rate, the timed periods.
    double measuredMs() const { return m_measuredMs; }
    // Stream measurements taken (waveform, frequency, ripple).
    int measurementCount() const { return m_measurementCount; }
    int checkCount() const { return m_checkCount; }
    int warningCount() const { return m_warningCount; }

private:
    std::shared_ptr<VYRTestStation> m_pStation;
    std::shared_ptr<VYRDevice> m_pDut;
    VYRTestRecorder& m_recorder;
    const std::atomic<bool>* m_pStopRequested;
    VYRTestOutcome::Value m_failureOutcome = VYRTestOutcome::Error;
    std::shared_ptr<const VYRTestLimits> m_pLimits;
    QList<int> m_channels;
    VYRTestInstruction m_instruction;
    int m_checkCount = 0;
    int m_warningCount = 0;
    qint64 m_waitedMs = 0;
    double m_measuredMs = 0;
    int m_measurementCount = 0;
};
