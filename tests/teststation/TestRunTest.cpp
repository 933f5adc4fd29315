/*
 * Runs whole production tests with VYRTestRun against an emulated station and devices on a
 * StationBench, then checks what the run reported. RunFixture builds the bench with per-serial
 * JSON changes and connects its station. It speeds up waits and emulated time, finds the DUT by
 * serial on the bench's bus, and runs VYRTestRun to the end, keeping its counts, identity and
 * report. RecordingLogger receives the run's callbacks while run() waits and keeps them under one
 * mutex for the test to read afterwards. Its onGroup hook lets a test act mid-run, to stop the run
 * or to unplug a device.
 */
#include "StationBench.h"
#include "TestRegistry.h"
#include "device/DeviceOwnership.h"
#include "device/Idler.h"
#include "device/USBDeviceList.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestRun.h"
#include "usb/USBVirtualChip.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QtTest>
#include <functional>

namespace {

// The three bench serials come from StationBench, while s_vyrD1 is written out here.
const QString s_station = QLatin1String(StationBench::StationSerial);
const QString s_vyrD2 = QLatin1String(StationBench::VyrDSerial);
const QString s_vyrCS = QLatin1String(StationBench::VyrCSSerial);
const QString s_vyrD1 = QStringLiteral("ZVDH051010007");
// The same factor goes to both Idler and EmulatedClock, so waits and emulated time are sped up
// alike.
const int s_speedUp = 5;

// What a run told its logger, in order, kept from the test thread.
class RecordingLogger : public VYRTestRun::ILogger
{
public:
    // One checkDone call: its number, text and result.
    struct Check
    {
        int number;
        QString text;
        DeviceResult result;
    };

    // Called on the test thread as each group starts.
    std::function<void(const QString&)> onGroup;

    void testStarted() override { record(QStringLiteral("started")); }
    // m_elapsedMs stays -1 until this is called, so a run that never reported its end can be told
    // apart.
    void testFinished(const DeviceResult& result, qint32 elapsedMs) override
    {
        QMutexLocker lock(&m_mutex);
        m_finished = result;
        m_elapsedMs = elapsedMs;
        m_events << QStringLiteral("finished");
    }
    void groupStarted(const QString& title) override
    {
        // record releases the lock before onGroup runs, so a handler may call back into this
        // logger or into the fixture without deadlocking on the non-recursive m_mutex.
        record(QStringLiteral("group ") + title);
        if (onGroup)
            onGroup(title);
    }
    void stationStep(const QString& text, const DeviceResult& result) override
    {
        // A failed step gets ' - ' and its message appended, the form the tests search for, for
        // example 'station Wait for measurement - Waveform measurement timeout'.
        record(QStringLiteral("station ") + text +
               (result.isOk() ? QString() : QStringLiteral(" - ") + result.message()));
    }
    void dutStep(const QString& text, const DeviceResult& result) override
    {
        record(QStringLiteral("dut ") + text +
               (result.isOk() ? QString() : QStringLiteral(" - ") + result.message()));
    }
    void checkDone(int number, const QString& text, const DeviceResult& result) override
    {
        QMutexLocker lock(&m_mutex);
        m_checks.append({number, text, result});
        m_events << QStringLiteral("check ") + text;
    }
    void waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform) override
    {
        QMutexLocker lock(&m_mutex);
        // An empty waveform or ripple is not counted as a plot, while a frequency record always
        // is; plots is a set, so an index recorded twice counts once.
        if (!waveform.points().isEmpty())
            m_plots << plotIndex;
    }
    void rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple) override
    {
        QMutexLocker lock(&m_mutex);
        if (!ripple.frequencies().isEmpty())
            m_plots << plotIndex;
    }
    void frequencyRecorded(int plotIndex, const VYRTestStationFrequency&) override
    {
        QMutexLocker lock(&m_mutex);
        m_plots << plotIndex;
    }

    QStringList events() const
    {
        // A copy is returned under the lock, so callers may iterate over it while the run is still
        // appending.
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    // The group titles, without the sub-headings of the supply tests.
    QStringList groups() const
    {
        QStringList titles;
        for (const QString& event : events()) {
            // Sub-headings of the supply tests are left out, and mid(6) drops the 'group ' prefix.
            if (event.startsWith(QLatin1String("group ")) && !event.contains(QLatin1String("Supply test: ")))
                titles << event.mid(6);
        }
        return titles;
    }
    QList<Check> checks() const
    {
        QMutexLocker lock(&m_mutex);
        return m_checks;
    }
    // Filters checks() by severity, for example DeviceResult::Warning.
    QList<Check> checks(int severity) const
    {
        QList<Check> found;
        for (const Check& check : checks()) {
            if (check.result.severity() == severity)
                found << check;
        }
        return found;
    }
    QSet<int> plots() const
    {
        QMutexLocker lock(&m_mutex);
        return m_plots;
    }
    DeviceResult finished() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finished;
    }
    qint32 elapsedMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_elapsedMs;
    }
    // A readable account for failure messages: the last events.
    QString tail() const { return events().mid(qMax(0, events().size() - 8)).join(QLatin1Char('\n')); }

private:
    void record(const QString& event)
    {
        QMutexLocker lock(&m_mutex);
        m_events << event;
    }

    // mutable so that the const readers can lock it.
    mutable QMutex m_mutex;
    QStringList m_events;
    QList<Check> m_checks;
    QSet<int> m_plots;
    DeviceResult m_finished;
    qint32 m_elapsedMs = -1;
};

// A run of the production test on the sped-up default bench, its models changed as a test needs.
class RunFixture
{
public:
    // The bench is built with the changes before its station is connected; this order is kept
    // because m_bench is declared before m_pStation.
    explicit RunFixture(const QString& dutSerial, const QHash<QString, QJsonObject>& changes = {})
        : m_bench(changes)
        , m_pStation(m_bench.connectStation())
        , m_dutSerial(dutSerial)
    {
        // Slower than the bench's own speed-up: a whole run has waits of 500 ms for streams of
        // 100 ms and more, which must stay well above the threads' wake-up latency.
        Idler::setTestSpeedUp(s_speedUp);
        EmulatedClock::setTestSpeedUp(s_speedUp);
    }

    ~RunFixture()
    {
        // A test may unplug the station mid-run, so disconnect is called only while isConnected
        // still holds.
        if (m_pStation->isConnected())
            m_pStation->disconnect();
    }

    StationBench& bench() { return m_bench; }
    // Marks the chip with that serial as unplugged on the bench's bus; called from onGroup while
    // the run is going.
    void unplug(const QString& serial) { m_bench.bus()->chip(serial)->setPlugged(false); }

    // Runs to the end; false when it did not end in time.
    bool run(RecordingLogger& logger, int timeoutMs = 120000)
    {
        std::shared_ptr<Device> pDut;
        // The DUT is looked up again by serial among the devices enumerated on the bench's bus. If
        // none matches, run returns false without starting anything.
        for (const auto& pDevice : USBDeviceList::enumerate(true, m_bench.bus())) {
            if (pDevice->serialNumber() == m_dutSerial)
                pDut = pDevice;
        }
        if (!pDut)
            return false;
        VYRTestRun run(m_pStation, pDut, &logger);
        // m_pRun points at this local run only while run() waits, so requestStop from a callback
        // reaches it and does nothing once run() has returned.
        m_pRun = &run;
        run.start();
        const bool ended = run.wait(timeoutMs);
        m_pRun = nullptr;
        // Counts, identity and report are copied out before the local run is destroyed.
        m_warnings = run.warningCount();
        m_checks = run.checkCount();
        m_identity = run.dutIdentity();
        m_report = run.report();
        return ended;
    }

    // From the logger's callbacks while run() waits: asks the run to stop, as Stop does.
    void requestStop()
    {
        if (m_pRun)
            m_pRun->requestStop();
    }
    const VYRTestReport& report() const { return m_report; }

    int warnings() const { return m_warnings; }
    int checks() const { return m_checks; }
    VYRTestRun::DutIdentity identity() const { return m_identity; }

private:
    StationBench m_bench;
    std::shared_ptr<VYRTestStation> m_pStation;
    QString m_dutSerial;
    int m_warnings = -1;
    int m_checks = -1;
    VYRTestRun::DutIdentity m_identity;
    VYRTestRun* m_pRun = nullptr;
    VYRTestReport m_report;
};

// Wraps the values as the 'deviations' part of one device's bench changes, for example an
// amplitude step and its error in volts.
QJsonObject deviations(const QJsonObject& values)
{
    return QJsonObject{{QStringLiteral("deviations"), values}};
}

} // namespace

class TestRunTest : public QObject
{
    Q_OBJECT

private slots:
    void healthyDevicePassesItsListWithoutWarning_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QList<int>>("plots");
        QTest::addColumn<bool>("measuresCH1");
        // Each row lists the plot indices its list must record: list A records all 14, 0 to 13,
        // and list B only 9 of them. measuresCH1 tells whether the list measures CH1 voltage.
        QTest::newRow("VYR-D HW2, list A")
            << s_vyrD2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13} << true;
        QTest::newRow("VYR-C-S, list B") << s_vyrCS << QList<int>{0, 1, 3, 5, 7, 9, 11, 12, 13} << false;
    }

    void healthyDevicePassesItsListWithoutWarning()
    {
        QFETCH(QString, serial);
        QFETCH(QList<int>, plots);
        QFETCH(bool, measuresCH1);
        RunFixture fixture(serial);
        RecordingLogger logger;
        QVERIFY(fixture.run(logger));

        // The failure text carries the final message and the last eight events, so a failing run
        // explains itself.
        QVERIFY2(logger.finished().isOk(), qPrintable(logger.finished().message() + "\n" + logger.tail()));
        const VYRTestRun::DutIdentity identity = fixture.identity();
        // The groups must be the connect group followed by exactly the titles groupTitles gives
        // for the identified model, in that order.
        QCOMPARE(logger.groups(),
                 QStringList{"Connect to DUT"} + VYRTestRun::groupTitles(identity.descriptor));
        QCOMPARE(logger.events().first(), QStringLiteral("started"));
        QCOMPARE(logger.events().last(), QStringLiteral("finished"));
        QStringList warnings;
        for (const auto& check : logger.checks(DeviceResult::Warning))
            warnings << check.text + " - " + check.result.message();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        QCOMPARE(fixture.warnings(), 0);
        QCOMPARE(fixture.checks(), logger.checks().size());
        // The progress's "of N" counts the checks a passing run makes.
        QCOMPARE(VYRTestRun::checkTotal(identity.descriptor), logger.checks().size());
        // Check numbers must run 1, 2, 3 and on, with no gaps, in the order the checks were
        // reported.
        for (int i = 0; i < logger.checks().size(); ++i)
            QCOMPARE(logger.checks().at(i).number, i + 1);
        QCOMPARE(logger.plots(), QSet<int>(plots.begin(), plots.end()));
        QCOMPARE(logger.events().contains(QStringLiteral("station Measure CH1 voltage")), measuresCH1);
        // Includes the final second after the clean-up.
        QVERIFY(logger.elapsedMs() >= 1000);

        // The run's record: the unit, the list, every check with its measurements as data.
        const VYRTestReport& report = fixture.report();
        QVERIFY(report.passed());
        QCOMPARE(report.outcome, VYRTestOutcome::Pass);
        QCOMPARE(report.deviceSerial, serial);
        QCOMPARE(report.productKey, identity.descriptor.productNumber());
        QCOMPARE(report.hardwareRevision, identity.descriptor.revisionNumber());
        // Only list A measures CH1, so the same flag picks the expected list letter.
        QCOMPARE(report.list, measuresCH1 ? QStringLiteral("A") : QStringLiteral("B"));
        QVERIFY(report.limitsDigest.startsWith(QLatin1String("sha256:")));
        QCOMPARE(report.checkCount(), logger.checks().size());
        QCOMPARE(report.waveforms.size(), plots.size());
        // Entry offsets must never decrease. Every Check entry needs a group and at least one
        // measurement, each with a unique, non-empty name, a value inside its tight interval and a
        // Pass outcome.
        qint64 lastOffset = 0;
        for (const VYRTestReport::Entry& entry : report.entries) {
            QVERIFY(entry.offsetMs >= lastOffset);
            lastOffset = entry.offsetMs;
            if (entry.kind != VYRTestReport::Kind::Check)
                continue;
            QVERIFY2(!entry.measurements.isEmpty() && !entry.group.isEmpty(), qPrintable(entry.text));
            QSet<QString> names;
            for (const VYRTestMeasurement& measurement : entry.measurements) {
                QVERIFY2(measurement.tight.contains(measurement.value) &&
                             measurement.outcome == VYRTestOutcome::Pass,
                         qPrintable(entry.text + " " + measurement.name));
                QVERIFY2(!measurement.name.isEmpty() && !names.contains(measurement.name),
                         qPrintable(entry.text));
                names << measurement.name;
                // Every label with a unit gives it to its values.
                QCOMPARE(measurement.unit.isEmpty(),
                         !entry.text.section(QLatin1Char('='), 0, 0).contains('['));
            }
        }
    }

    // Stop mid-run: the unit leaves its test mode, the station's supply goes off, the unit is
    // let go, and the record ends ABORTED at the checks done.
    void stopMidRunCleansUpAndEndsAborted()
    {
        RunFixture fixture(s_vyrCS);
        RecordingLogger logger;
        // The stop is requested as the Continuity test group starts, so that group must be the
        // last one logged.
        logger.onGroup = [&fixture](const QString& title) {
            if (title == QLatin1String("Continuity test"))
                fixture.requestStop();
        };
        QVERIFY(fixture.run(logger));
        const VYRTestReport& report = fixture.report();
        QCOMPARE(report.outcome, VYRTestOutcome::Aborted);
        QVERIFY(report.checkCount() > 0);
        // failureCheck equals the number of checks made, so the abort is charged to the last check
        // done.
        QCOMPARE(report.failureCheck, report.checkCount());
        QCOMPARE(logger.groups().last(), QStringLiteral("Continuity test"));
        // The emulated firmware, the station switches and the ownership registry are inspected
        // directly to show that the clean-up ran.
        QVERIFY(!fixture.bench().emulatedDevice(s_vyrCS)->firmware().testMode().isActive());
        QVERIFY(!fixture.bench().emulatedStation()->switches().supplyOn);
        QVERIFY(DeviceOwnership::holderName(s_vyrCS).isEmpty());
    }

    void deviationInTheTolerantBandWarnsAndTheRunGoesOn()
    {
        // Step 3 is 0.85 V high: beyond the tight ±0.7 V, inside the tolerant ±1.0 V.
        RunFixture fixture(s_vyrD2,
                           {{s_vyrD2, deviations({{"amplitudeStep", 3}, {"amplitudeErrorV", 0.85}})}});
        RecordingLogger logger;
        QVERIFY(fixture.run(logger));

        QVERIFY2(logger.finished().isOk(), qPrintable(logger.finished().message() + "\n" + logger.tail()));
        const auto warnings = logger.checks(DeviceResult::Warning);
        QVERIFY(warnings.size() >= 2);
        // The run's own warning count must match the number of warnings the logger saw.
        QCOMPARE(fixture.warnings(), warnings.size());
        for (const auto& check : warnings)
            QVERIFY2(check.result.message().startsWith(QLatin1String("Maximum out of bounds [")) ||
                         check.result.message().startsWith(QLatin1String("Minimum out of bounds [")),
                     qPrintable(check.result.message()));
        // Every group still ran.
        QCOMPARE(logger.groups().last(), QStringLiteral("Current frequency test"));
    }

    void deviationBeyondTheTolerantBandEndsTheRunAtThatCheck()
    {
        // An error of 1.5 V is beyond the tolerant ±1.0 V, so the step 3 check fails.
        RunFixture fixture(s_vyrD2,
                           {{s_vyrD2, deviations({{"amplitudeStep", 3}, {"amplitudeErrorV", 1.5}})}});
        RecordingLogger logger;
        QVERIFY(fixture.run(logger));

        const QList<RecordingLogger::Check> checks = logger.checks();
        const RecordingLogger::Check last = checks.last();
        // 4.7 + 1.65 × 3 = 9.65, and 1.5 V above that passes the tolerant maximum of 10.65, so the
        // message reads Maximum, with three decimals.
        QVERIFY(last.result.isError());
        // Unipolar step 3 is centred on 9.65 V; the error names the tolerant bounds.
        QCOMPARE(last.result.message(), QStringLiteral("Maximum out of bounds [8.650 .. 10.650]"));
        // The run's final result is the failing check's result itself.
        QCOMPARE(logger.finished(), last.result);
        QCOMPARE(logger.groups().last(), QStringLiteral("Voltage unipolar test"));
        // After the failing check only the clean-up: nothing more was measured or checked.
        const QStringList events = logger.events();
        // Only the final 'finished' event may follow the failing check.
        QCOMPARE(events.at(events.size() - 2), QStringLiteral("check ") + last.text);
    }

    void streamThatNeverComesTimesOut()
    {
        // The station's stallStream fault keeps waveform streams from arriving, so the first
        // waveform wait, in the Continuity test group, must end the run with a timeout.
        RunFixture fixture(s_vyrD2,
                           {{s_station, QJsonObject{{"faults", QJsonObject{{"stallStream", true}}}}}});
        RecordingLogger logger;
        QVERIFY(fixture.run(logger));
        QCOMPARE(logger.finished().message(), QStringLiteral("Waveform measurement timeout"));
        QVERIFY(logger.events().contains(
            QStringLiteral("station Wait for measurement - Waveform measurement timeout")));
        QCOMPARE(logger.groups().last(), QStringLiteral("Continuity test"));
    }

    void pullingOutEndsTheRunWithAnError_data()
    {
        QTest::addColumn<bool>("station");
        QTest::newRow("device under test") << false;
        QTest::newRow("test station") << true;
    }

    void pullingOutEndsTheRunWithAnError()
    {
        QFETCH(bool, station);
        RunFixture fixture(s_vyrD2);
        RecordingLogger logger;
        RunFixture* pFixture = &fixture;
        // The lambda captures the fixture pointer and the row's flag by value, and unplugs the
        // station or the DUT as Voltage unipolar test starts.
        logger.onGroup = [pFixture, station](const QString& title) {
            if (title == QLatin1String("Voltage unipolar test"))
                pFixture->unplug(station ? s_station : s_vyrD2);
        };
        QElapsedTimer timer;
        timer.start();
        // The run is given 60 s but must end within 30 s of wall-clock time, so a lost device is
        // noticed well before the run's timeout.
        QVERIFY(fixture.run(logger, 60000));
        QVERIFY(logger.finished().isError());
        QVERIFY(!logger.finished().message().isEmpty());
        QCOMPARE(logger.groups().last(), QStringLiteral("Voltage unipolar test"));
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    }

    void modelWithoutATestRunsNoGroup()
    {
        // Descriptor (51, 1) has no production test: only the connect group runs, and no check is
        // made.
        RunFixture fixture(s_vyrD1);
        RecordingLogger logger;
        QVERIFY(fixture.run(logger));
        QCOMPARE(logger.groups(), QStringList{"Connect to DUT"});
        QVERIFY(logger.checks().isEmpty());
        QCOMPARE(VYRTestRun::checkTotal(fixture.identity().descriptor), 0);
        QCOMPARE(logger.finished().message(),
                 QStringLiteral("No production test for this device model (51, 1)"));
        // The unit was not judged: ERROR, not a failed unit.
        QCOMPARE(fixture.report().outcome, VYRTestOutcome::Error);
        // failureCheck 0: the run ended before any check.
        QCOMPARE(fixture.report().failureCheck, 0);
        // The run let its DUT go, registration included.
        QVERIFY(DeviceOwnership::holderName(s_vyrD1).isEmpty());
    }

    // A DUT another user of the process holds is not opened: the connect step names the holder.
    void dutHeldElsewhereIsRefusedAtConnect()
    {
        RunFixture fixture(s_vyrCS);
        int owner = 0;
        // The claim holds the DUT under the Manual Test tab name, keyed by the owner's address;
        // the run must then fail its connect step with a message naming that holder.
        QVERIFY(DeviceOwnership::claim(s_vyrCS, &owner, QStringLiteral("Manual Test tab")).isOk());
        RecordingLogger logger;
        QVERIFY(fixture.run(logger));
        const QString held =
            s_vyrCS + QStringLiteral(" is connected in the Manual Test tab. Disconnect it there first.");
        // Events 1 and 2, right after 'started', must be the connect group and its failed DUT
        // step.
        QCOMPARE(logger.events().mid(1, 2), QStringList({"group Connect to DUT", "dut Connect - " + held}));
        QCOMPARE(logger.finished().message(), held);
        QCOMPARE(fixture.report().outcome, VYRTestOutcome::Error);
        // Named from the selection although it was never connected; nothing else is guessed.
        QCOMPARE(fixture.report().deviceSerial, s_vyrCS);
        QCOMPARE(fixture.report().deviceFirmware, QString());
        QCOMPARE(fixture.report().productKey, -1);
        // The run must leave a claim it never held untouched; the test releases it with the same
        // owner pointer.
        QCOMPARE(DeviceOwnership::holderName(s_vyrCS), QStringLiteral("Manual Test tab"));
        DeviceOwnership::release(s_vyrCS, &owner);
    }

    void limitsAreKeptPerModel()
    {
        const DeviceDescriptor vyrCS(16, 2);
        const DeviceDescriptor vyrD(51, 2);
        // limitsFor is compared by identity, not content: the same object for repeated calls with
        // one model, different ones across models. CurrentTestBrightSupplyCurrent is present only
        // for VYR-C-S.
        QCOMPARE(VYRTestRun::limitsFor(vyrCS), VYRTestRun::limitsFor(vyrCS));
        QVERIFY(VYRTestRun::limitsFor(vyrCS) != VYRTestRun::limitsFor(vyrD));
        QVERIFY(VYRTestRun::limitsFor(vyrCS)->hasRange(QStringLiteral("CurrentTestBrightSupplyCurrent")));
        QVERIFY(!VYRTestRun::limitsFor(vyrD)->hasRange(QStringLiteral("CurrentTestBrightSupplyCurrent")));
    }
};

TARVO_TEST_CLASS(TestRunTest)
#include "TestRunTest.moc"
