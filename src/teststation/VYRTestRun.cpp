/*
 * Runs one production test on its own QThread and fills the record through a VYRTestRecorder. The
 * constructor names the unit and station in the record before anything runs. run() then connects
 * the unit and runs the model's test groups through VYRTestSteps and VYRTestGroups. Failures are
 * thrown as DeviceResult values and caught in runGroups, which turns them into the run's outcome.
 * Afterwards the unit is cleaned up and the record closed. Progress figures and the unit's
 * identity are copied under m_mutex, where the getters read them. record(), refuse(), claimDut()
 * and start() assert that the thread is not running.
 */
#include "teststation/VYRTestRun.h"

#include "device/Device.h"
#include "device/DeviceConnector.h"
#include "device/Idler.h"
#include "styling/VYRModelTable.h"
#include "teststation/VYRTestGroups.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestRecorder.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestSteps.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

#include <QElapsedTimer>
#include <QMap>

namespace {

// The wait after the clean-up, before the run reports its end.
const int s_finalWaitMs = 1000;
// The longest stream a stopped run may have left pending (the slowest measurement's time-out).
const int s_pendingStreamMs = 5000;

} // namespace

VYRTestRun::VYRTestRun(std::shared_ptr<VYRTestStation> pStation, std::shared_ptr<Device> pDevice,
                       ILogger* pLogger)
    : m_pStation(std::move(pStation))
    , m_pDevice(std::move(pDevice))
    , m_dutHolder(tr("test run"))
    , m_pLogger(pLogger)
    , m_pRecorder(std::make_unique<VYRTestRecorder>(pLogger))
{
    // The unit is known from the selection: the record names it even when it cannot be connected.
    VYRTestReport& report = m_pRecorder->record();
    // Without a device the record gets an empty serial.
    report = VYRTestReport::prepared(m_pDevice ? QString(m_pDevice->serialNumber()) : QString());
    if (m_pStation) {
        report.stationSerial = m_pStation->serialNumber().fullText();
        report.stationFirmware = m_pStation->firmwareVersion().text();
        const VYRTestStationCalibration calibration = m_pStation->calibration();
        // An Unknown calibration leaves stationCalibration empty, so the JSON shows an empty
        // record with no offsets or scales.
        if (calibration.state() != VYRTestStationCalibration::State::Unknown)
            report.stationCalibration = calibration.toData();
    }
}

void VYRTestRun::requestStop()
{
    // Only sets the atomic flag. run() passes a pointer to it into VYRTestSteps, which reads it on
    // the test thread.
    m_stopRequested.store(true);
}

VYRTestReport& VYRTestRun::record()
{
    // This returns a plain reference with no lock, so it is allowed only while the thread is not
    // running. report() returns a snapshot at any time.
    Q_ASSERT(!isRunning());
    return m_pRecorder->record();
}

VYRTestReport VYRTestRun::report() const
{
    return m_pRecorder->snapshot();
}

void VYRTestRun::refuse(const DeviceResult& reason)
{
    Q_ASSERT(!isRunning());
    // Closes the record of a run that never ran, as Error with the given reason.
    m_pRecorder->finish(VYRTestOutcome::Error, reason);
}

QString VYRTestRun::listName(const DeviceDescriptor& descriptor)
{
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    if (!pModel || !pModel->hasProductionTest())
        return QString();
    // Models whose groups include BothUnipolar use list A, and every other model with a production
    // test uses B. An unknown model, or one without a test, gets an empty name.
    return pModel->productionTest.groups.contains(VYRModel::TestGroup::BothUnipolar) ? QStringLiteral("A")
                                                                                     : QStringLiteral("B");
}

DeviceResult VYRTestRun::claimDut(const QString& holderName)
{
    Q_ASSERT(!isRunning());
    m_dutHolder.setName(holderName);
    return m_dutHolder.claim(m_pDevice);
}

VYRTestRun::~VYRTestRun()
{
    // The destructor waits for run() to return, because the run uses the station, device and
    // recorder held by this object.
    wait();
}

void VYRTestRun::start()
{
    Q_ASSERT(!isRunning());
    QThread::start();
}

VYRTestRun::PlotInfo VYRTestRun::plotInfo(int plotIndex)
{
    // Marked for the catalogue: the window shows them translated, the record keeps them as they are.
    static const char* const s_titles[PlotCount] = {QT_TRANSLATE_NOOP("VYRTestRun", "Continuity current"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "Current ripple"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH1 Unipolar Min"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 Unipolar Min"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH1 Unipolar Max"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 Unipolar Max"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH1 Bipolar Min"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 Bipolar Min"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH1 Bipolar Max"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 Bipolar Max"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH1 Modulated"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 Modulated"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 I-Normal"),
                                                    QT_TRANSLATE_NOOP("VYRTestRun", "CH2 I-Modulated")};
    Q_ASSERT(plotIndex >= 0 && plotIndex < PlotCount);
    PlotInfo info{QLatin1String(s_titles[plotIndex]),
                  QLatin1String(QT_TRANSLATE_NOOP("VYRTestRun", "Voltage [V]")),
                  QLatin1String(QT_TRANSLATE_NOOP("VYRTestRun", "Time [s]"))};
    // The value axis defaults to voltage. ContinuityCurrent, and every plot from CH2CurrentNormal
    // on, shows current in mA instead.
    if (plotIndex == ContinuityCurrent || plotIndex >= CH2CurrentNormal)
        info.valueAxis = QLatin1String(QT_TRANSLATE_NOOP("VYRTestRun", "Current [mA]"));
    if (plotIndex == CurrentRipple)
        info = {info.title, QLatin1String(QT_TRANSLATE_NOOP("VYRTestRun", "Frequency [kHz]")),
                QLatin1String(QT_TRANSLATE_NOOP("VYRTestRun", "Cycle"))};
    return info;
}

QStringList VYRTestRun::groupTitles(const DeviceDescriptor& descriptor)
{
    QStringList titles;
    if (const VYRModel* pModel = VYRModelTable::find(descriptor)) {
        for (VYRModel::TestGroup group : pModel->productionTest.groups)
            titles << VYRTestGroups::title(group);
    }
    return titles;
}

int VYRTestRun::checkTotal(const DeviceDescriptor& descriptor)
{
    int total = 0;
    if (const VYRModel* pModel = VYRModelTable::find(descriptor)) {
        for (VYRModel::TestGroup group : pModel->productionTest.groups)
            total += VYRTestGroups::checkCount(group, pModel->productionTest.channels.size());
    }
    return total;
}

std::shared_ptr<const VYRTestLimits> VYRTestRun::limitsFor(const DeviceDescriptor& descriptor)
{
    // Limits are built once per descriptor and shared by later runs, which may be on other
    // threads, hence the mutex. s_limits[descriptor] inserts an empty pointer that is filled while
    // the lock is still held.
    static QMutex s_mutex;
    static QMap<DeviceDescriptor, std::shared_ptr<const VYRTestLimits>> s_limits;
    QMutexLocker lock(&s_mutex);
    auto& pLimits = s_limits[descriptor];
    if (!pLimits)
        pLimits = std::make_shared<const VYRTestLimits>(descriptor);
    return pLimits;
}

VYRTestRun::DutIdentity VYRTestRun::dutIdentity() const
{
    QMutexLocker lock(&m_mutex);
    return m_identity;
}

int VYRTestRun::checkCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_checkCount;
}

int VYRTestRun::warningCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_warningCount;
}

qint64 VYRTestRun::fixedWaitMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_fixedWaitMs;
}

double VYRTestRun::measurementMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_measurementMs;
}

int VYRTestRun::measurementCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_measurementCount;
}

void VYRTestRun::run()
{
    QElapsedTimer timer;
    // The timer covers the whole run, including clean-up and the final wait, and that time goes to
    // testFinished.
    timer.start();
    m_pRecorder->testStarted();

    auto pDut = std::make_shared<VYRDevice>();
    VYRTestSteps steps(m_pStation, pDut, *m_pRecorder, &m_stopRequested);
    DeviceResult result;
    // runGroups catches every thrown DeviceResult and fills result only when the run did not pass.
    const VYRTestOutcome::Value outcome = runGroups(pDut, steps, result);
    {
        QMutexLocker lock(&m_mutex);
        m_checkCount = steps.checkCount();
        m_warningCount = steps.warningCount();
        // The final wait is counted here because run() sleeps exactly s_finalWaitMs below.
        m_fixedWaitMs = steps.waitedMs() + s_finalWaitMs;
        m_measurementMs = steps.measuredMs();
        m_measurementCount = steps.measurementCount();
    }
    // The figures are copied before clean-up. The clean-up steps land in the record before
    // finish() closes it, and the leave-test-mode and supply-off steps are recorded only for an
    // Aborted run.
    cleanUp(pDut, outcome == VYRTestOutcome::Aborted);
    pDut.reset();
    Idler::sleep(s_finalWaitMs);
    // finish() runs after the sleep, so the record's end time includes the clean-up and the wait.
    m_pRecorder->finish(outcome, result);
    m_pRecorder->testFinished(result, qint32(Idler::elapsedMs(timer)));
}

VYRTestOutcome::Value VYRTestRun::runGroups(const std::shared_ptr<VYRDevice>& pDut, VYRTestSteps& steps,
                                            DeviceResult& failure)
{
    try {
        steps.group(QStringLiteral("Connect to DUT"));
        checkCalibration(steps);
        try {
            connectDut(pDut, steps);
        } catch (const DeviceResult& notConnected) {
            // Not found, held elsewhere or not answering: the unit was never judged.
            steps.checkStop();
            steps.fail(notConnected, VYRTestOutcome::Error);
        }
        // The descriptor comes from pDut, the unit as it actually identified itself.
        const DeviceDescriptor descriptor(pDut->productKey().first, pDut->productKey().second);
        const VYRModel* pModel = VYRModelTable::find(descriptor);
        // A device the test has no script for must not pass as tested.
        if (!pModel || !pModel->hasProductionTest())
            steps.fail(DeviceResult(QStringLiteral("No production test for this device model (%1, %2)")
                                        .arg(descriptor.productNumber())
                                        .arg(descriptor.revisionNumber())),
                       VYRTestOutcome::Error);
        // The limits key, file digest and list name are written through the recorder's update().
        m_pRecorder->update([&](VYRTestReport& report) {
            report.limitsKey = VYRTestLimits::modelKey(descriptor);
            report.limitsDigest = VYRTestLimits::fileDigest();
            report.list = listName(descriptor);
        });
        steps.setChannels(pModel->productionTest.channels);
        steps.setLimits(limitsFor(descriptor));
        VYRTestGroups groups(steps);
        // The groups run in the model's order; a failure thrown inside a group skips the remaining
        // groups and lands in the catch below.
        for (VYRModel::TestGroup group : pModel->productionTest.groups)
            groups.run(group);
    } catch (const DeviceResult& thrown) {
        failure = thrown;
        // VYRTestSteps decides the outcome, from the value passed to fail() among others.
        return steps.failureOutcome();
    }
    // Reaching this line means nothing was thrown, so every group passed.
    return VYRTestOutcome::Pass;
}

void VYRTestRun::checkCalibration(VYRTestSteps& steps)
{
    // Measurements through a missing calibration would blame the unit for the station. Only a
    // failing check shows in the log.
    if (m_pStation->calibration().state() != VYRTestStationCalibration::State::NotCalibrated)
        return;
    steps.stationStep(QStringLiteral("Check calibration"),
                      [] { return DeviceResult(VYRTestStationCalibration::notCalibratedText()); });
}

void VYRTestRun::cleanUp(const std::shared_ptr<VYRDevice>& pDut, bool stopped)
{
    // Whatever happened: the DUT leaves its test mode and is let go. A stopped run shows its
    // clean-up in the log and the record, so that the operator sees the unit was made safe.
    if (pDut->isConnected()) {
        // guarded() turns what leaveTestMode does into a DeviceResult. That result is logged only
        // for a stopped run.
        const DeviceResult left = DeviceHolder::guarded([&pDut] { return pDut->leaveTestMode(); });
        if (stopped)
            m_pRecorder->dutStep(QStringLiteral("Leave test mode"), left);
        pDut->resetAndDisconnect();
    }
    // The unit is released whether or not it ever connected.
    m_dutHolder.release();
    // Nothing stays powered; a stream left pending ends first, as the station answers nothing
    // else meanwhile.
    if (stopped && m_pStation) {
        const DeviceResult off = DeviceHolder::guarded([this] {
            // Waits up to 5000 ms for a pending stream, since the station answers nothing else
            // meanwhile, then switches the supply off.
            m_pStation->waitForStream(s_pendingStreamMs);
            return m_pStation->supplyOff();
        });
        m_pRecorder->stationStep(QStringLiteral("Disable supply"), off);
    }
    // Drops this run's shares of the station and the device once clean-up is done.
    m_pStation.reset();
    m_pDevice.reset();
}

void VYRTestRun::connectDut(const std::shared_ptr<VYRDevice>& dut, VYRTestSteps& steps)
{
    // The DUT is driven from the test thread alone.
    steps.dutOperation(QStringLiteral("Connect"), [&] {
        // KeepProtocolsStopped is handed to the connector for the test device.
        return m_dutHolder.connect(
            m_pDevice, DeviceHolder::instrumentConnector(dut, DeviceConnector::KeepProtocolsStopped));
    });
    QMutexLocker lock(&m_mutex);
    m_identity.serialNumber = m_pDevice->serialNumber();
    m_identity.descriptor = DeviceDescriptor(dut->productKey().first, dut->productKey().second);
    m_identity.modelName = VYRApplicationRegistry::getModelName(m_identity.descriptor);
    m_identity.firmware = dut->firmwareVersion();
    // The identity is copied under the lock and the record is updated after unlock, so the
    // recorder's update() never runs while m_mutex is held.
    const DutIdentity identity = m_identity;
    lock.unlock();
    m_pRecorder->update([&identity](VYRTestReport& report) {
        report.deviceModel = identity.modelName;
        report.productKey = identity.descriptor.productNumber();
        report.hardwareRevision = identity.descriptor.revisionNumber();
        report.deviceFirmware = identity.firmware.text();
    });
}
