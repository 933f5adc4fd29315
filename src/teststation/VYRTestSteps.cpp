/*
 * Carries out the steps of a test run against the station and the unit under test, and logs each
 * step through the recorder. Every step first checks the shared stop flag. A failing step stores
 * its outcome (Aborted, Error or Fail) and throws its DeviceResult, so the caller must catch it
 * and read the stored outcome. Unit settings build up in one instruction object and carry over
 * into later steps. Each measurement is started as a station step, then awaited as a stream
 * packet, and adds to the running counts of measurements and measured time.
 */
#include "teststation/VYRTestSteps.h"

#include "device/DeviceHolder.h"
#include "device/Idler.h"
#include "teststation/VYRTestCheck.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestRecorder.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "teststation/VYST.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRTestInfo.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

// Every waveform of the test is sampled at 10 kS/s.
const int s_sampleRate = 2;
// How often a wait looks for a stop request.
const int s_stopPollMs = 50;
} // namespace

// pStopRequested may be null, in which case no stop is ever seen.
VYRTestSteps::VYRTestSteps(std::shared_ptr<VYRTestStation> pStation, std::shared_ptr<VYRDevice> pDut,
                           VYRTestRecorder& recorder, const std::atomic<bool>* pStopRequested)
    : m_pStation(std::move(pStation))
    , m_pDut(std::move(pDut))
    , m_recorder(recorder)
    , m_pStopRequested(pStopRequested)
{
}

VYRTestRun::ILogger& VYRTestSteps::logger()
{
    return m_recorder;
}

DeviceResult VYRTestSteps::stoppedResult()
{
    return DeviceResult(QStringLiteral("Stopped by the operator"));
}

void VYRTestSteps::fail(const DeviceResult& result, VYRTestOutcome::Value outcome)
{
    // The outcome is set before the throw so that the code catching the result can read it as
    // well.
    m_failureOutcome = outcome;
    throw result;
}

void VYRTestSteps::checkStop()
{
    if (m_pStopRequested && m_pStopRequested->load())
        fail(stoppedResult(), VYRTestOutcome::Aborted);
}

void VYRTestSteps::group(const QString& title)
{
    checkStop();
    m_recorder.groupStarted(title);
}

void VYRTestSteps::stationStep(const QString& text, const std::function<DeviceResult()>& operation)
{
    checkStop();
    const DeviceResult result = DeviceHolder::guarded(operation);
    m_recorder.stationStep(text, result);
    // The station could not do its part: the unit was not judged.
    if (result.isError()) {
        // Checked again so that a failure that came with a stop request is reported as Aborted,
        // not Error.
        checkStop();
        fail(result, VYRTestOutcome::Error);
    }
}

void VYRTestSteps::dutOperation(const QString& text, const std::function<DeviceResult()>& operation)
{
    checkStop();
    DeviceResult result = DeviceHolder::guarded(operation);
    // The log and the report say which unit failed, e.g. one pulled out of the fixture.
    const QString serial = m_pDut->serialNumber().fullText();
    // The serial is added only once: a unit without a serial, or a message that already starts
    // with it, is left as it is.
    if (result.isError() && !serial.isEmpty() && !result.message().startsWith(serial))
        result = DeviceResult(QStringLiteral("%1: %2").arg(serial, result.message()), result.severity(),
                              result.source(), result.nativeCode());
    m_recorder.dutStep(text, result);
    // The unit did not answer as it must.
    if (result.isError())
        fail(result, VYRTestOutcome::Fail);
}

void VYRTestSteps::dutStep(const QString& text, int kind)
{
    // Sends the instruction as built so far, with every field that earlier steps set.
    dutOperation(text, [&] { return m_pDut->executeTestInstruction(kind, m_instruction); });
}

void VYRTestSteps::dutEnterTestMode()
{
    dutOperation(QStringLiteral("Enter test mode"), [this] { return m_pDut->enterTestMode(); });
}

void VYRTestSteps::setOutputMode(VYROutputMode mode)
{
    m_instruction.setValue(VYRTestInstruction::OutputMode, int(mode));
}

void VYRTestSteps::runProgram(int frequency, bool bipolar, bool modulated, const QString& shape)
{
    m_instruction.setValue(VYRTestInstruction::Bipolar, bipolar);
    m_instruction.setValue(VYRTestInstruction::Modulated, modulated);
    // Dwell is always off and the duration is always 600 for a program run from here.
    m_instruction.setValue(VYRTestInstruction::Dwell, false);
    m_instruction.setValue(VYRTestInstruction::Duration, 600);
    m_instruction.setValue(VYRTestInstruction::Frequency, frequency);
    // An empty shape names the program Bipolar or Unipolar, giving for example "Run program (50
    // Hz, Bipolar, Mod Off, Dwell Off)".
    const QString kind =
        shape.isEmpty() ? (bipolar ? QStringLiteral("Bipolar") : QStringLiteral("Unipolar")) : shape;
    dutStep(QStringLiteral("Run program (%1 Hz, %2, Mod %3, Dwell Off)")
                .arg(frequency)
                .arg(kind, modulated ? QStringLiteral("On") : QStringLiteral("Off")),
            VYRTestInstruction::RunProgram);
}

void VYRTestSteps::setAmplitude(const QString& text, int amplitude)
{
    m_instruction.setValue(VYRTestInstruction::Amplitude, amplitude);
    dutStep(text, VYRTestInstruction::SetAmplitude);
}

void VYRTestSteps::wait(int ms)
{
    // The full time is counted even when a stop cuts the wait short.
    m_waitedMs += ms;
    // Slept towards one deadline: each chunk's small overshoot would otherwise add up over the
    // hundreds of chunks of a run's fixed waits.
    QElapsedTimer timer;
    timer.start();
    const qint64 totalUs = qint64(ms) * 1000;
    for (;;) {
        checkStop();
        const qint64 leftUs = totalUs - Idler::elapsedUs(timer);
        if (leftUs <= 0)
            break;
        // Each sleep lasts at most 50 ms, so a stop is seen within about one slice; a 120 ms wait
        // sleeps 50, 50, then about 20.
        Idler::sleepUs(std::min(leftUs, qint64(s_stopPollMs) * 1000));
    }
}

VYRTestInfo VYRTestSteps::getSystemStates()
{
    VYRTestInfo info;
    // info is filled through the reference; on failure the throw means it is never returned.
    dutOperation(QStringLiteral("Get system states"), [&] { return m_pDut->getTestInfo(info); });
    return info;
}

VYRTestStationSystemMeasurements VYRTestSteps::measureSystem()
{
    VYRTestStationSystemMeasurements system;
    stationStep(QStringLiteral("Measure system"), [&] { return m_pStation->readSystemMeasurements(system); });
    return system;
}

VYRTestStationWaveform VYRTestSteps::measureWaveform(const QString& text, int measurementType, int timeoutMs)
{
    stationStep(text, [&] {
        return m_pStation->measureWaveform(VYRTestStationWaveformSettings(measurementType, s_sampleRate));
    });
    waitForMeasurement(timeoutMs);
    const VYRTestStationWaveform waveform = m_pStation->waveform();
    // Adds the time span of the waveform, so 1000 points at 100 µs add 100 ms.
    m_measuredMs += waveform.points().size() * waveform.samplePeriod() * 1000.0;
    ++m_measurementCount;
    return waveform;
}

VYRTestStationFrequency VYRTestSteps::measureFrequency(const QString& text, int measurementType, int range,
                                                       int timeoutMs)
{
    stationStep(text, [&] {
        return m_pStation->measureFrequency(VYRTestStationFrequencySettings(measurementType, range));
    });
    waitForMeasurement(timeoutMs);
    const VYRTestStationFrequency frequency = m_pStation->frequency();
    for (double period : frequency.periods())
        m_measuredMs += period * 1000.0;
    ++m_measurementCount;
    return frequency;
}

VYRTestStationRipple VYRTestSteps::measureRipple(const QString& text, int timeoutMs)
{
    stationStep(text, [&] { return m_pStation->measureRipple(); });
    waitForMeasurement(timeoutMs);
    const VYRTestStationRipple ripple = m_pStation->ripple();
    for (double frequency : ripple.frequencies())
        m_measuredMs += frequency > 0 ? 1000.0 / frequency : 0.0;
    ++m_measurementCount;
    return ripple;
}

void VYRTestSteps::waitForMeasurement(int timeoutMs)
{
    // Waited for in slices, so that a stop request ends the wait early.
    stationStep(QStringLiteral("Wait for measurement"), [&] {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const qint64 left = timeoutMs - Idler::elapsedMs(timer);
            // Each wait call gets the time left, held between 0 and 50 ms.
            const DeviceResult result = m_pStation->waitForStream(int(qBound<qint64>(0, left, s_stopPollMs)));
            // A stop seen during the wait replaces whatever the wait returned.
            if (m_pStopRequested && m_pStopRequested->load())
                return stoppedResult();
            // Ends when a packet has arrived, or when one slice or less was left; the result of
            // the last wait, such as a timeout, is then returned.
            if (result.isOk() || left <= s_stopPollMs)
                return result;
        }
    });
}

void VYRTestSteps::check(const VYRTestCheck& check)
{
    checkStop();
    ++m_checkCount;
    // Checks are numbered from 1 in the order they run, and every check is recorded, even one that
    // fails.
    m_recorder.recordCheck(m_checkCount, check);
    // An error ends the run as Fail; a warning is only counted and the run goes on.
    if (check.result.isError())
        fail(check.result, VYRTestOutcome::Fail);
    if (check.result.isWarning())
        ++m_warningCount;
}

void VYRTestSteps::checkSupply(const VYRTestStationSystemMeasurements& system, const QString& currentLimit)
{
    // The limit for the current is named by the caller, while the voltage always uses
    // SupplyVoltage.
    check(VYRTestCheck::value(QStringLiteral("Supply current [mA]"), system.supplyCurrent,
                              limits().getRange(currentLimit), 1));
    check(VYRTestCheck::value(QStringLiteral("Supply voltage [V]"), system.supplyVoltage,
                              limits().getRange(QStringLiteral("SupplyVoltage")), 3));
}
