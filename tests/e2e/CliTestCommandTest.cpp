/*
 * Runs the test command in process on the virtual bench and checks the production test end to end:
 * the groups printed, the exit code and the JSON record written with --report. Most tests first
 * alter the bench through changeBench, the calibration file or DeviceOwnership. They then write an
 * older record of another unit at the report path, run cli(), and read the record back with
 * readJson. Exit codes tell a pass (0), a unit's fault or an unwritable record (1), bad usage (2)
 * and a run that could not judge the unit (3). Two tests act from a second thread after
 * PullAfterMs and join it before any check.
 */
#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "TestRegistry.h"
#include "app/cli/CliInterrupt.h"
#include "device/DeviceOwnership.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/VirtualBenchFault.h"
#include "teststation/VYRTestRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <thread>

namespace {
// A whole run waits 500 ms for streams of 100 ms and more: sped up less than other commands,
// so that these time-outs stay well above the threads' wake-up latency.
const int SpeedUp = 5;
const QString s_vyrD2 = QStringLiteral("ZVDH051020008");   // VYR-D HW2 1.4: list A
const QString s_vyrCS = QStringLiteral("ZVCH016020006");   // VYR-C-S 1.1: list B
const QString s_vyrD1 = QStringLiteral("ZVDH051010007");   // VYR-D HW1: no production test
const QString s_station = QStringLiteral("ZVBH067010001"); // the bench's test station
// Well into a run of the sped-up bench, well before its end.
const unsigned long PullAfterMs = 1500;

// The group titles in the order the output shows them.
QStringList groupsOf(const QString& out)
{
    QStringList groups;
    // Titles come from lines framed by "== " and " =="; mid(3, size - 6) drops both markers, so
    // "== Connect to DUT ==" gives "Connect to DUT".
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        // Sub-headings of the supply tests are not groups of the list.
        if (line.startsWith(QLatin1String("== ")) && line.endsWith(QLatin1String(" ==")) &&
            !line.startsWith(QLatin1String("== Supply test: ")))
            groups << line.mid(3, line.size() - 6);
    }
    return groups;
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty object, so a missing record shows up as failing
    // comparisons.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// A record of another unit's pass, where the next run's record must go.
bool writeOlderReport(const QString& path)
{
    QFile file(path);
    // Another serial and a PASS outcome: if a run left this file untouched, the serial and outcome
    // checks that follow it would fail.
    return file.open(QIODevice::WriteOnly) &&
           file.write(R"({"result": "PASSED", "outcome": "PASS", "device": {"serial": "ZVDH051020999"}})") >
               0;
}

bool isUtcWithOffset(const QJsonValue& date)
{
    // Requires milliseconds and an explicit +00:00 offset; a stamp ending in Z does not match.
    return QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\+00:00$)")
        .match(date.toString())
        .hasMatch();
}

} // namespace

class CliTestCommandTest : public CliBenchFixture
{
    Q_OBJECT

public:
    CliTestCommandTest()
        : CliBenchFixture(SpeedUp)
    {
    }

private:
    // tarvo-cli test on this test function's bench.
    CliRun cli(const QStringList& arguments) const
    {
        // Hides the fixture's cli(): every run here starts with "test" and the bench argument, so
        // each row passes only its own options.
        return CliRun::run(QStringList{QStringLiteral("test"), benchArgument()} + arguments);
    }

private slots:
    void healthyDevicePassesItsListAndWritesTheReport_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("descriptorProduct");
        // The product number goes into DeviceDescriptor with hardware revision 2 to get the list's
        // expected group titles, and it is compared with the record's productKey.
        QTest::newRow("VYR-D HW2, list A") << s_vyrD2 << "VYR-D HW2"
                                           << "1.4" << 51;
        QTest::newRow("VYR-C-S, list B") << s_vyrCS << "VYR-C-S"
                                         << "1.1" << 16;
    }

    void healthyDevicePassesItsListAndWritesTheReport()
    {
        QFETCH(QString, serial);
        QFETCH(QString, model);
        QFETCH(QString, firmware);
        QFETCH(int, descriptorProduct);
        const QString reportPath = path(QStringLiteral("report.json"));
        const CliRun run = cli({QStringLiteral("--device"), serial, QStringLiteral("--report"), reportPath,
                                QStringLiteral("--operator"), QStringLiteral("Jane")});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QVERIFY2(run.out.endsWith(QLatin1String("Outcome: PASS\n")), qPrintable(run.out));
        // The connect group comes first and is not part of the list, so it is put before the
        // titles that the model's list yields, in order.
        QCOMPARE(groupsOf(run.out), QStringList{QStringLiteral("Connect to DUT")} +
                                        VYRTestRun::groupTitles(DeviceDescriptor(descriptorProduct, 2)));
        QVERIFY2(run.out.contains(QLatin1String("Testing completed [")), qPrintable(run.text()));
        // No warning line on stdout, matching the record's warnings count of 0.
        QVERIFY2(!run.out.contains(QLatin1String(" WARNING: ")), qPrintable(run.out));

        const QJsonObject report = readJson(reportPath);
        QCOMPARE(report.value("device").toObject().value("serial").toString(), serial);
        QCOMPARE(report.value("device").toObject().value("model").toString(), model);
        QCOMPARE(report.value("device").toObject().value("firmware").toString(), firmware);
        QCOMPARE(report.value("station").toObject().value("serial").toString(), s_station);
        QCOMPARE(report.value("result").toString(), QStringLiteral("PASSED"));
        QCOMPARE(report.value("warnings").toInt(), 0);
        QVERIFY(report.value("durationMs").toDouble() > 1000);
        QVERIFY(!report.value("started").toString().isEmpty());
        // Every check numbered in order and passed.
        int number = 0;
        // Only steps of kind "check" are numbered. They must run 1, 2, 3 without a gap, and their
        // count must equal the "checks" total.
        for (const QJsonValue& value : report.value("steps").toArray()) {
            const QJsonObject step = value.toObject();
            if (step.value("kind").toString() != QLatin1String("check"))
                continue;
            QCOMPARE(step.value("number").toInt(), ++number);
            QCOMPARE(step.value("result").toString(), QStringLiteral("OK"));
        }
        QCOMPARE(report.value("checks").toInt(), number);
        QVERIFY(number > 50);

        // The whole record: who, where, when, judged by which limits, every value as data.
        QCOMPARE(report.value("schema").toInt(), 2);
        QCOMPARE(report.value("outcome").toString(), QStringLiteral("PASS"));
        QVERIFY(report.value("failure").isNull());
        QCOMPARE(report.value("operator").toString(), QStringLiteral("Jane"));
        // Product 51 uses list A; the other product in this table uses list B.
        QCOMPARE(report.value("list").toString(),
                 descriptorProduct == 51 ? QStringLiteral("A") : QStringLiteral("B"));
        for (const char* key : {"runId", "host"})
            QVERIFY2(!report.value(key).toString().isEmpty(), key);
        QVERIFY(!report.value("tool").toObject().value("version").toString().isEmpty());
        // The limits used are named by a key and a sha256 digest, so a record shows which limits
        // judged it.
        QVERIFY(report.value("limits").toObject().value("digest").toString().startsWith("sha256:"));
        QVERIFY(!report.value("limits").toObject().value("key").toString().isEmpty());
        QVERIFY2(isUtcWithOffset(report.value("started")) && isUtcWithOffset(report.value("ended")),
                 qPrintable(report.value("started").toString()));
        const QJsonObject device = report.value("device").toObject();
        QCOMPARE(device.value("productKey").toInt(), descriptorProduct);
        QCOMPARE(device.value("hardwareRevision").toInt(), 2);
        const QJsonObject station = report.value("station").toObject();
        QVERIFY(!station.value("firmware").toString().isEmpty());
        // The station must report itself calibrated, with seven scales in the record.
        QCOMPARE(station.value("calibration").toObject().value("state").toString(),
                 QStringLiteral("calibrated"));
        QCOMPARE(station.value("calibration").toObject().value("scales").toArray().size(), 7);
        // Each check must carry at least one measurement, each named and inside its two tight
        // limits, inclusive at both ends.
        for (const QJsonValue& value : report.value("steps").toArray()) {
            const QJsonObject step = value.toObject();
            if (step.value("kind").toString() != QLatin1String("check"))
                continue;
            QCOMPARE(step.value("outcome").toString(), QStringLiteral("PASS"));
            const QJsonArray measurements = step.value("measurements").toArray();
            QVERIFY2(!measurements.isEmpty(), qPrintable(step.value("text").toString()));
            for (const QJsonValue& item : measurements) {
                const QJsonObject measurement = item.toObject();
                const QJsonArray tight = measurement.value("tight").toArray();
                const double measured = measurement.value("value").toDouble();
                QVERIFY2(!measurement.value("name").toString().isEmpty() && tight.size() == 2 &&
                             measured >= tight.at(0).toDouble() && measured <= tight.at(1).toDouble(),
                         qPrintable(QJsonDocument(measurement).toJson(QJsonDocument::Compact)));
            }
        }
        // The recorded plots travel as data too.
        const QJsonArray waveforms = report.value("waveforms").toArray();
        // At least nine recorded plots, and none of them may be empty.
        QVERIFY(waveforms.size() >= 9);
        for (const QJsonValue& waveform : waveforms)
            QVERIFY(!waveform.toObject().value("values").toArray().isEmpty());
    }

    // Each way a run ends writes its record over an older one; the outcome tells the unit's
    // fault (FAIL, exit 1) from a run that could not judge it (ERROR, exit 3).
    void everyOutcomeWritesItsRecord_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("code");
        // -1: wherever the station's fault struck.
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        // The deviation put into the list B unit's model makes check 24 measure out of bounds: a
        // FAIL of the unit, exit 1.
        QTest::newRow("FAIL at a check")
            << "deviation" << s_vyrCS << "FAIL" << 1 << 24 << "Maximum out of bounds";
        // Without a station, the run ends before its first check, so the failing check is 0.
        QTest::newRow("no station") << "no station" << s_vyrD2 << "ERROR" << 3 << 0
                                    << "no test station found";
        // The empty message matches any text, since contains("") holds, and -1 also skips the
        // check number.
        QTest::newRow("station refuses") << "status" << s_vyrD2 << "ERROR" << 3 << -1 << "";
        QTest::newRow("stream stalls")
            << "stall" << s_vyrD2 << "ERROR" << 3 << -1 << "Waveform measurement timeout";
        // An erased calibration is refused before any check, with a message pointing to where to
        // calibrate.
        QTest::newRow("station not calibrated")
            << "erased" << s_vyrD2 << "ERROR" << 3 << 0 << "calibrate it in the Manual Test tab";
        QTest::newRow("unit held elsewhere")
            << "held" << s_vyrD2 << "ERROR" << 3 << 0 << "is connected in the Manual Test tab";
        QTest::newRow("no test for the model") << "" << s_vyrD1 << "ERROR" << 3 << 0 << "No production test";
        QTest::newRow("unit not attached") << "" << QStringLiteral("ZVDH051029999") << "ERROR" << 3 << 0
                                           << "no device with serial number ZVDH051029999 is attached";
    }

    void everyOutcomeWritesItsRecord()
    {
        QFETCH(QString, setup);
        QFETCH(QString, device);
        QFETCH(QString, outcome);
        QFETCH(int, code);
        QFETCH(int, check);
        QFETCH(QString, message);
        // "status" and "stall" put faults on the station; every other setup leaves the faults
        // empty, and an empty object is not inserted.
        const QJsonObject faults = setup == QLatin1String("status")  ? QJsonObject{{"status", 1}}
                                   : setup == QLatin1String("stall") ? QJsonObject{{"stallStream", true}}
                                                                     : QJsonObject();
        // One rewrite applies every setup: "no station" detaches the station, and "deviation"
        // alters only the list B unit.
        QVERIFY(changeBench(benchDirectory(), [&](QList<VirtualBenchEntry>& entries) {
            for (VirtualBenchEntry& entry : entries) {
                if (entry.serial == s_station && setup == QLatin1String("no station"))
                    entry.attached = false;
                if (entry.serial == s_station && !faults.isEmpty())
                    entry.model.insert(QStringLiteral("faults"), faults);
                if (entry.serial == s_vyrCS && setup == QLatin1String("deviation"))
                    entry.model.insert(QStringLiteral("deviations"),
                                       QJsonObject{{"amplitudeStep", 3}, {"amplitudeErrorV", 1.5}});
            }
        }));
        if (setup == QLatin1String("erased")) {
            QFile calibration(EmulatedDeviceModels::calibrationFile(benchDirectory(), s_station));
            QVERIFY(calibration.open(QIODevice::WriteOnly));
            // Fourteen 0xFF bytes: the erased record that the station tests also report as not
            // calibrated.
            calibration.write(QByteArray(14, char(0xFF)));
        }
        int owner = 0;
        // Another owner claims the unit before the run, so the run must refuse it.
        if (setup == QLatin1String("held"))
            QVERIFY(DeviceOwnership::claim(device, &owner, QStringLiteral("Manual Test tab")).isOk());
        const QString reportPath = path(QStringLiteral("report.json"));
        QVERIFY(writeOlderReport(reportPath));
        const CliRun run = cli({QStringLiteral("--device"), device, QStringLiteral("--report"), reportPath});
        // Released right after the run and before any check, since a failed check returns early
        // and would otherwise leave the claim held.
        if (setup == QLatin1String("held"))
            DeviceOwnership::release(device, &owner);

        QVERIFY2(run.code == code, qPrintable(run.text()));
        // Stdout must name the outcome for every row, even those with no station or no unit.
        QVERIFY2(run.out.contains(QStringLiteral("Outcome: ") + outcome), qPrintable(run.out));
        const QJsonObject report = readJson(reportPath);
        QCOMPARE(report.value("schema").toInt(), 2);
        QCOMPARE(report.value("outcome").toString(), outcome);
        // The "result" field is FAILED for FAIL and ERROR alike; only "outcome" tells them apart.
        QCOMPARE(report.value("result").toString(), QStringLiteral("FAILED"));
        // The record names the requested serial even when that unit was never attached.
        QCOMPARE(report.value("device").toObject().value("serial").toString(), device);
        QVERIFY(isUtcWithOffset(report.value("started")) && isUtcWithOffset(report.value("ended")));
        const QJsonObject failure = report.value("failure").toObject();
        QVERIFY2(failure.value("message").toString().contains(message), qPrintable(run.text()));
        QCOMPARE(report.value("message").toString(), failure.value("message").toString());
        if (check >= 0)
            QCOMPARE(failure.value("check").toInt(), check);
        // Nothing is made up about a unit that was never connected.
        if (report.value("device").toObject().value("model").toString().isEmpty())
            QVERIFY(report.value("device").toObject().value("firmware").toString().isEmpty());
    }

    // Ctrl-C mid-run: the run stops at its next step, makes the unit safe and records ABORTED.
    void interruptStopsTheRunCleanly()
    {
        const QString reportPath = path(QStringLiteral("report.json"));
        QVERIFY(writeOlderReport(reportPath));
        // After PullAfterMs, well into the run, the thread requests the interrupt as Ctrl-C would.
        // It is joined before any check, so it never outlives the test.
        std::thread interrupter([] {
            QThread::msleep(PullAfterMs);
            CliInterrupt::request();
        });
        const CliRun run = cli({QStringLiteral("--device"), s_vyrD2, QStringLiteral("--report"), reportPath});
        interrupter.join();
        // Exit 3, as for any run that could not judge the unit.
        QVERIFY2(run.code == 3, qPrintable(run.text()));
        const QJsonObject report = readJson(reportPath);
        QCOMPARE(report.value("outcome").toString(), QStringLiteral("ABORTED"));
        // The failing check equals the number of checks recorded, so the run stopped at the last
        // check it started.
        QCOMPARE(report.value("failure").toObject().value("check").toInt(), report.value("checks").toInt());
        // More than zero checks shows that the interrupt came mid-run, not before the first check.
        QVERIFY(report.value("checks").toInt() > 0);
        const QJsonArray steps = report.value("steps").toArray();
        // Stopping still runs the shutdown: "Leave test mode" and then "Disable supply" are the
        // last two steps, and the supply step succeeds.
        QCOMPARE(steps.at(steps.size() - 2).toObject().value("text").toString(),
                 QStringLiteral("Leave test mode"));
        QCOMPARE(steps.last().toObject().value("text").toString(), QStringLiteral("Disable supply"));
        QCOMPARE(steps.last().toObject().value("result").toString(), QStringLiteral("OK"));
    }

    // Nothing to test on is an ERROR (3); a record that cannot be written fails the command (1).
    void refusalsExitWithTheirCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("code");
        QTest::newRow("unknown station")
            << QStringList{"--station", "ZVBH067019999"}
            << "no test station with serial number ZVBH067019999 is attached" << 3;
        QTest::newRow("unknown device") << QStringList{"--device", "ZVDH051029999"}
                                        << "no device with serial number ZVDH051029999 is attached" << 3;
        QTest::newRow("report not writable")
            << QStringList{"--device", s_vyrD2, "--report", "/nonexistent/dir/report.json"}
            << "cannot write the report" << 1;
        // /dev/null is not a directory, so no folder can be made under it.
        QTest::newRow("report folder not creatable")
            << QStringList{"--device", s_vyrD2, "--report-dir", "/dev/null/records"}
            << "cannot create the report folder /dev/null/records" << 1;
    }

    void refusalsExitWithTheirCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(int, code);
        const CliRun run = cli(arguments);
        QCOMPARE(run.code, code);
        // stdout and stderr are searched together, so a row does not tie its message to either
        // stream.
        QVERIFY2((run.out + run.err).contains(expected), qPrintable(run.text()));
    }

    void modelWithoutATestRunsNoGroup()
    {
        // No --report here: only stdout and the exit code are checked.
        const CliRun run = cli({QStringLiteral("--device"), s_vyrD1});
        QCOMPARE(run.code, 3);
        QCOMPARE(groupsOf(run.out), QStringList{QStringLiteral("Connect to DUT")});
        // The message gives the product and hardware revision pair, and only the connect group is
        // printed.
        QVERIFY2(run.out.contains(QLatin1String("No production test for this device model (51, 1)")),
                 qPrintable(run.out));
    }

    // A fault that has not struck yet changes nothing: the device stays in the fixture.
    void faultNotYetStruckPasses_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::newRow("on the unit") << s_vyrD2;
        // The station row still tests the list A unit; only where the fault sits changes.
        QTest::newRow("on the station") << s_station;
    }

    void faultNotYetStruckPasses()
    {
        QFETCH(QString, serial);
        QVERIFY(changeBench(benchDirectory(), [&serial](QList<VirtualBenchEntry>& entries) {
            for (VirtualBenchEntry& entry : entries) {
                if (entry.serial == serial) {
                    // An unplug after a billion bytes is far beyond what a whole run exchanges, so
                    // the fault never strikes and the run passes whether it sits on the unit or on
                    // the station.
                    entry.fault.kind = VirtualBenchFault::UnplugAfterBytes;
                    entry.fault.count = 1000000000;
                }
            }
        }));
        const CliRun run = cli({QStringLiteral("--device"), s_vyrD2});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QVERIFY(run.out.contains(QLatin1String("Testing completed [")));
    }

    // The unit pulled out through bench.json while the test runs: the run ends at the check
    // it was pulled in, an error naming the unit.
    void unitPulledMidRunEndsTheTest()
    {
        VirtualBench bench;
        QVERIFY(VirtualBench::openDirectory(benchDirectory(), bench, nullptr));
        const QString reportPath = path(QStringLiteral("report.json"));
        // After PullAfterMs, the thread marks only the list A unit detached, keeping every other
        // entry's state; it is joined before the checks.
        std::thread puller([this] {
            QThread::msleep(PullAfterMs);
            changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
                for (VirtualBenchEntry& entry : entries)
                    entry.attached = entry.attached && entry.serial != s_vyrD2;
            });
        });
        const CliRun run = cli({QStringLiteral("--device"), s_vyrD2, QStringLiteral("--report"), reportPath});
        puller.join();
        // Pulling the unit exits 1, the code of a unit's fault, and the record is still written.
        QCOMPARE(run.code, 1);
        const QJsonObject report = readJson(reportPath);
        QCOMPARE(report.value("result").toString(), QStringLiteral("FAILED"));
        const QJsonArray steps = report.value("steps").toArray();
        int passed = 0;
        // Counts every step with result OK; more than ten shows that the pull landed mid-run, not
        // before the first checks.
        for (const QJsonValue& value : steps)
            passed += value.toObject().value("result").toString() == QLatin1String("OK") ? 1 : 0;
        // Pulled mid-run: checks passed before it, and the run ends at the step it was pulled
        // in, an error naming the unit.
        QVERIFY2(passed > 10, qPrintable(run.text()));
        const QJsonObject last = steps.last().toObject();
        QCOMPARE(last.value("result").toString(), QStringLiteral("ERROR"));
        // The last step's message starts with the unit's serial and ": ", and the console's DUT
        // line shows the same error.
        QVERIFY2(last.value("message").toString().startsWith(s_vyrD2 + ": "), qPrintable(run.text()));
        QVERIFY2(run.out.contains(QRegularExpression("DUT: .* - ERROR: " + s_vyrD2 + ": ")),
                 qPrintable(run.out));
    }

    // --station with no value is a usage error, exit 2.
    void stationOptionNeedsAValue() { QCOMPARE(cli({QStringLiteral("--station")}).code, 2); }
};

TARVO_TEST_CLASS(CliTestCommandTest)
#include "CliTestCommandTest.moc"
