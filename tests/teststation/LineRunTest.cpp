#include "DeviceTestEnvironment.h"
#include "LineBench.h"
#include "TestRegistry.h"
#include "device/DeviceConnector.h"
#include "device/USBDeviceList.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QtTest>
#include <vector>

namespace {

// In real time, as on the line: a speed-up would multiply every wake-up delay of the host's
// threads on a loaded machine against the stream deadlines, which no station, emulated or
// real, could help.
const int s_speedUp = 1;

// What one run told its logger: its checks, its stream waits that failed, how it ended, and
// when it started and ended on a clock shared by the runs.
class LineLogger : public VYRTestRun::ILogger
{
public:
    explicit LineLogger(const QElapsedTimer& clock)
        : m_clock(clock)
    {
    }

    void testStarted() override
    {
        QMutexLocker lock(&m_mutex);
        m_startedMs = m_clock.elapsed();
    }
    void testFinished(const DeviceResult& result, qint32) override
    {
        QMutexLocker lock(&m_mutex);
        m_finished = result;
        m_finishedMs = m_clock.elapsed();
    }
    void groupStarted(const QString& title) override
    {
        QMutexLocker lock(&m_mutex);
        m_group = title;
    }
    void stationStep(const QString& text, const DeviceResult& result) override
    {
        QMutexLocker lock(&m_mutex);
        if (!result.isOk())
            m_failedSteps << text + QStringLiteral(" - ") + result.message();
    }
    void dutStep(const QString&, const DeviceResult&) override {}
    void checkDone(int number, const QString& text, const DeviceResult& result) override
    {
        QMutexLocker lock(&m_mutex);
        m_lastCheck = QStringLiteral("%1 %2: %3").arg(number).arg(text, result.message());
        m_lastCheckNumber = number;
        if (result.isWarning())
            ++m_warnings;
    }
    void waveformRecorded(int, const VYRTestStationWaveform&) override {}
    void rippleRecorded(int, const VYRTestStationRipple&) override {}
    void frequencyRecorded(int, const VYRTestStationFrequency&) override {}

    DeviceResult finished() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finished;
    }
    QString account() const
    {
        QMutexLocker lock(&m_mutex);
        return QStringLiteral("group %1, last check %2, failed steps: %3")
            .arg(m_group, m_lastCheck, m_failedSteps.join(QStringLiteral("; ")));
    }
    QString group() const
    {
        QMutexLocker lock(&m_mutex);
        return m_group;
    }
    int lastCheckNumber() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lastCheckNumber;
    }
    int warnings() const
    {
        QMutexLocker lock(&m_mutex);
        return m_warnings;
    }
    qint64 startedMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_startedMs;
    }
    qint64 finishedMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finishedMs;
    }

private:
    const QElapsedTimer& m_clock;
    mutable QMutex m_mutex;
    DeviceResult m_finished;
    QString m_group;
    QString m_lastCheck;
    QStringList m_failedSteps;
    int m_lastCheckNumber = 0;
    int m_warnings = 0;
    qint64 m_startedMs = -1;
    qint64 m_finishedMs = -1;
};

std::shared_ptr<Device> findDevice(const USBDeviceList::DeviceList& devices, const QString& serial)
{
    for (const auto& pDevice : devices) {
        if (pDevice->serialNumber() == serial)
            return pDevice;
    }
    return nullptr;
}

} // namespace

// The line bench: four stations, each with its unit in its fixture, testing at once.
class LineRunTest : public QObject
{
    Q_OBJECT

private slots:
    // Four production tests at once, one per station: the healthy units pass without a missed
    // stream deadline, however the four runs and the machine's load share the processors, and
    // the failing unit fails its own check at its own station.
    void fourRunsAtOnceEachTestTheirOwnUnit()
    {
        DeviceTestEnvironment environment;
        Idler::setTestSpeedUp(s_speedUp);
        EmulatedClock::setTestSpeedUp(s_speedUp);
        VirtualBench bench;
        QString error;
        QVERIFY2(LineBench::load(bench, &error), qPrintable(error));
        const auto pBus = bench.createBus();
        const USBDeviceList::DeviceList devices = USBDeviceList::enumerate(true, pBus);

        QElapsedTimer clock;
        clock.start();
        const auto pairs = LineBench::pairs();
        std::vector<std::shared_ptr<VYRTestStation>> stations;
        std::vector<std::unique_ptr<LineLogger>> loggers;
        std::vector<std::unique_ptr<VYRTestRun>> runs;
        for (const auto& pair : pairs) {
            const auto pStationDevice = findDevice(devices, pair.first);
            const auto pUnit = findDevice(devices, pair.second);
            QStringList listed;
            for (const auto& pDevice : devices)
                listed << pDevice->serialNumber();
            QVERIFY2(pStationDevice && pUnit,
                     qPrintable(pair.first + " " + pair.second + " in " + listed.join(' ')));
            std::shared_ptr<VYRTestStation> pStation;
            const DeviceResult connected =
                VYRTestStation::connectStation(pStationDevice, DeviceConnector::StartProtocols, pStation);
            QVERIFY2(connected.isOk(), qPrintable(connected.message()));
            stations.push_back(pStation);
            loggers.push_back(std::make_unique<LineLogger>(clock));
            runs.push_back(std::make_unique<VYRTestRun>(pStation, pUnit, loggers.back().get()));
        }
        for (const auto& pRun : runs)
            pRun->start();
        for (const auto& pRun : runs)
            QVERIFY(pRun->wait(600000));

        qint64 lastStart = 0;
        qint64 firstEnd = std::numeric_limits<qint64>::max();
        for (int i = 0; i < pairs.size(); ++i) {
            const LineLogger& logger = *loggers.at(i);
            const QString account = pairs.at(i).first + ": " + logger.account();
            QCOMPARE(runs.at(i)->dutIdentity().serialNumber, pairs.at(i).second);
            if (pairs.at(i).second == QLatin1String(LineBench::FailingUnit)) {
                // Its third amplitude step is 1.5 V high, beyond the tolerant band.
                QCOMPARE(logger.finished().message(),
                         QStringLiteral("Maximum out of bounds [8.650 .. 10.650]"));
                QCOMPARE(logger.group(), QStringLiteral("Voltage unipolar test"));
            } else {
                QVERIFY2(logger.finished().isOk(), qPrintable(account));
                QVERIFY2(logger.warnings() == 0, qPrintable(account));
            }
            lastStart = qMax(lastStart, logger.startedMs());
            firstEnd = qMin(firstEnd, logger.finishedMs());
        }
        // They ran side by side, not one after the other.
        QVERIFY2(lastStart < firstEnd, qPrintable(QStringLiteral("%1 %2").arg(lastStart).arg(firstEnd)));
        for (const auto& pStation : stations)
            pStation->disconnect();
    }
};

TARVO_TEST_CLASS(LineRunTest)
#include "LineRunTest.moc"
