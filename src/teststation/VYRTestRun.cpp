#include "teststation/VYRTestRun.h"

#include "device/Device.h"
#include "device/DeviceConnector.h"
#include "device/Idler.h"
#include "styling/VYRModelTable.h"
#include "teststation/VYRTestGroups.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestSteps.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

#include <QElapsedTimer>
#include <QMap>

namespace {

// The wait after the clean-up, before the run reports its end.
const int s_finalWaitMs = 1000;

} // namespace

VYRTestRun::VYRTestRun(std::shared_ptr<VYRTestStation> pStation, std::shared_ptr<Device> pDevice,
                       ILogger* pLogger)
    : m_pStation(std::move(pStation))
    , m_pDevice(std::move(pDevice))
    , m_dutHolder(tr("test run"))
    , m_pLogger(pLogger)
{
}

DeviceResult VYRTestRun::claimDut(const QString& holderName)
{
    Q_ASSERT(!isRunning());
    m_dutHolder.setName(holderName);
    return m_dutHolder.claim(m_pDevice);
}

VYRTestRun::~VYRTestRun()
{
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

std::shared_ptr<const VYRTestLimits> VYRTestRun::limitsFor(const DeviceDescriptor& descriptor)
{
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
    timer.start();
    m_pLogger->testStarted();

    auto pDut = std::make_shared<VYRDevice>();
    VYRTestSteps steps(m_pStation, pDut, *m_pLogger);
    DeviceResult result;
    try {
        steps.group(QStringLiteral("Connect to DUT"));
        connectDut(pDut, steps);
        const DeviceDescriptor descriptor(pDut->productKey().first, pDut->productKey().second);
        const VYRModel* pModel = VYRModelTable::find(descriptor);
        // A device the test has no script for must not pass as tested.
        if (!pModel || !pModel->hasProductionTest())
            throw DeviceResult(QStringLiteral("No production test for this device model (%1, %2)")
                                   .arg(descriptor.productNumber())
                                   .arg(descriptor.revisionNumber()));
        steps.setChannels(pModel->productionTest.channels);
        steps.setLimits(limitsFor(descriptor));
        VYRTestGroups groups(steps);
        for (VYRModel::TestGroup group : pModel->productionTest.groups)
            groups.run(group);
    } catch (const DeviceResult& failure) {
        result = failure;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_checkCount = steps.checkCount();
        m_warningCount = steps.warningCount();
        m_fixedWaitMs = steps.waitedMs() + s_finalWaitMs;
        m_measurementMs = steps.measuredMs();
        m_measurementCount = steps.measurementCount();
    }

    // Whatever happened: the DUT leaves its test mode and is let go.
    if (pDut->isConnected()) {
        pDut->leaveTestMode();
        pDut->resetAndDisconnect();
    }
    m_dutHolder.release();
    pDut.reset();
    m_pStation.reset();
    m_pDevice.reset();
    Idler::sleep(s_finalWaitMs);
    m_pLogger->testFinished(result, qint32(Idler::elapsedMs(timer)));
}

void VYRTestRun::connectDut(const std::shared_ptr<VYRDevice>& dut, VYRTestSteps& steps)
{
    // The DUT is driven from the test thread alone.
    steps.dutOperation(QStringLiteral("Connect"), [&] {
        return m_dutHolder.connect(
            m_pDevice, DeviceHolder::instrumentConnector(dut, DeviceConnector::KeepProtocolsStopped));
    });
    QMutexLocker lock(&m_mutex);
    m_identity.serialNumber = m_pDevice->serialNumber();
    m_identity.descriptor = DeviceDescriptor(dut->productKey().first, dut->productKey().second);
    m_identity.modelName = VYRApplicationRegistry::getModelName(m_identity.descriptor);
    m_identity.firmware = dut->firmwareVersion();
}
