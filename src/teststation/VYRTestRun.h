#pragma once

#include "device/DeviceDescriptor.h"
#include "device/DeviceHolder.h"
#include "device/DeviceResult.h"
#include "device/FirmwareVersion.h"
#include "teststation/VYRTestOutcome.h"

#include <QMutex>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>

class Device;
class VYRDevice;
class VYRTestLimits;
class VYRTestRecorder;
class VYRTestSteps;
class VYRTestReport;
class VYRTestStation;
class VYRTestStationFrequency;
class VYRTestStationRipple;
class VYRTestStationWaveform;

// The scripted production test of one device under test (DUT): on its own thread it connects
// the DUT, runs the groups of the DUT's model step by step on the test station and the DUT's
// test mode, checks every measurement against the model's limits and reports each step, check
// and plot to its logger. The first error ends the run; warnings are counted and it goes on.
// The run owns the record of the test (VYRTestReport): its loggers only show it. A station
// that is not calibrated, a unit it cannot connect or a model without a test end it ERROR
// before anything is judged; requestStop() ends it ABORTED at the next step.
class VYRTestRun : public QThread
{
    Q_OBJECT

public:
    // Called from the test thread only; implementations hand the calls over to their own thread.
    class ILogger
    {
    public:
        virtual ~ILogger() = default;
        virtual void testStarted() = 0;
        // `elapsedMs` includes the final wait after the clean-up.
        virtual void testFinished(const DeviceResult& result, qint32 elapsedMs) = 0;
        virtual void groupStarted(const QString& title) = 0;
        virtual void stationStep(const QString& text, const DeviceResult& result) = 0;
        virtual void dutStep(const QString& text, const DeviceResult& result) = 0;
        // `number` counts the checks of the run, this one included.
        virtual void checkDone(int number, const QString& text, const DeviceResult& result) = 0;
        virtual void waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform) = 0;
        virtual void rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple) = 0;
        virtual void frequencyRecorded(int plotIndex, const VYRTestStationFrequency& frequency) = 0;
    };

    // The plots a run records, in the order of plotTitles().
    enum PlotIndex {
        ContinuityCurrent = 0,
        CurrentRipple,
        CH1UnipolarMin,
        CH2UnipolarMin,
        CH1UnipolarMax,
        CH2UnipolarMax,
        CH1BipolarMin,
        CH2BipolarMin,
        CH1BipolarMax,
        CH2BipolarMax,
        CH1Modulated,
        CH2Modulated,
        CH2CurrentNormal,
        CH2CurrentModulated,
        PlotCount
    };

    struct PlotInfo
    {
        QString title;
        QString valueAxis;
        QString timeAxis;
    };
    static PlotInfo plotInfo(int plotIndex);

    // What the run learnt about the DUT when it connected it.
    struct DutIdentity
    {
        QString serialNumber;
        QString modelName;
        DeviceDescriptor descriptor;
        FirmwareVersion firmware;
    };

    // `device` is the selected USB device of the DUT; the logger is not owned and must outlive
    // the run.
    VYRTestRun(std::shared_ptr<VYRTestStation> pStation, std::shared_ptr<Device> pDevice, ILogger* pLogger);
    ~VYRTestRun() override;

    void start();
    // Thread-safe: the run stops at its next step (a pending wait ends early), leaves the
    // unit's test mode, switches the station supply off, lets the unit go and ends ABORTED.
    void requestStop();
    bool stopRequested() const { return m_stopRequested.load(); }

    // The record to complete before start() (operator, calibration date); read it after the
    // run with report().
    VYRTestReport& record();
    // A copy of the record as it stands; whole once the run has finished.
    VYRTestReport report() const;
    // Ends the record ERROR without running, for a run refused before it started (a unit held
    // elsewhere).
    void refuse(const DeviceResult& reason);

    // "A", "B" for the models' group lists; "" for a model without a test.
    static QString listName(const DeviceDescriptor& descriptor);
    // Registers the DUT for `holderName` ("Auto Test tab") before the run starts: a DUT that
    // another user holds is refused with that user's name, before anything is tested. The
    // run keeps the claim until it ends; without this call it claims the DUT itself.
    DeviceResult claimDut(const QString& holderName);

    // The group titles run for a model, in order; empty for a model the test does not know.
    static QStringList groupTitles(const DeviceDescriptor& descriptor);
    // The checks a passing run of a model makes (the "N" of "check n of N"); 0 for a model the
    // test does not know.
    static int checkTotal(const DeviceDescriptor& descriptor);
    // The limits of a model, built on first use and shared by every later run.
    static std::shared_ptr<const VYRTestLimits> limitsFor(const DeviceDescriptor& descriptor);

    DutIdentity dutIdentity() const;
    int checkCount() const;
    int warningCount() const;
    // The fixed waits of the finished run, the final one included.
    qint64 fixedWaitMs() const;
    // The physical duration of the run's measurements.
    double measurementMs() const;
    // How many stream measurements the run took.
    int measurementCount() const;

protected:
    void run() override;

private:
    void connectDut(const std::shared_ptr<VYRDevice>& dut, VYRTestSteps& steps);
    void checkCalibration(VYRTestSteps& steps);
    // Runs the model's groups; answers the outcome, the failure in `failure`.
    VYRTestOutcome::Value runGroups(const std::shared_ptr<VYRDevice>& dut, VYRTestSteps& steps,
                                    DeviceResult& failure);
    void cleanUp(const std::shared_ptr<VYRDevice>& dut, bool stopped);

    std::shared_ptr<VYRTestStation> m_pStation;
    std::shared_ptr<Device> m_pDevice;
    DeviceHolder m_dutHolder;
    ILogger* m_pLogger;
    std::unique_ptr<VYRTestRecorder> m_pRecorder;
    std::atomic<bool> m_stopRequested{false};
    mutable QMutex m_mutex;
    DutIdentity m_identity;
    int m_checkCount = 0;
    int m_warningCount = 0;
    qint64 m_fixedWaitMs = 0;
    double m_measurementMs = 0;
    int m_measurementCount = 0;
};
