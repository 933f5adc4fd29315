#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "TestRegistry.h"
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
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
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
        return CliRun::run(QStringList{QStringLiteral("test"), benchArgument()} + arguments);
    }

private slots:
    void healthyDevicePassesItsListAndWritesTheReport_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("descriptorProduct");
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
        const CliRun run = cli({QStringLiteral("--device"), serial, QStringLiteral("--report"), reportPath});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QCOMPARE(groupsOf(run.out), QStringList{QStringLiteral("Connect to DUT")} +
                                        VYRTestRun::groupTitles(DeviceDescriptor(descriptorProduct, 2)));
        QVERIFY2(run.out.contains(QLatin1String("Testing completed [")), qPrintable(run.text()));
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
        for (const QJsonValue& value : report.value("steps").toArray()) {
            const QJsonObject step = value.toObject();
            if (step.value("kind").toString() != QLatin1String("check"))
                continue;
            QCOMPARE(step.value("number").toInt(), ++number);
            QCOMPARE(step.value("result").toString(), QStringLiteral("OK"));
        }
        QCOMPARE(report.value("checks").toInt(), number);
        QVERIFY(number > 50);
    }

    void refusalsExitWithOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown station") << QStringList{"--station", "ZVBH067019999"}
                                         << "no test station with serial number ZVBH067019999 is attached";
        QTest::newRow("unknown device") << QStringList{"--device", "ZVDH051029999"}
                                        << "no device with serial number ZVDH051029999 is attached";
        QTest::newRow("report not writable")
            << QStringList{"--device", s_vyrD2, "--report", "/nonexistent/dir/report.json"}
            << "cannot write the report";
    }

    void refusalsExitWithOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const CliRun run = cli(arguments);
        QCOMPARE(run.code, 1);
        QVERIFY2((run.out + run.err).contains(expected), qPrintable(run.text()));
    }

    void modelWithoutATestRunsNoGroup()
    {
        const CliRun run = cli({QStringLiteral("--device"), s_vyrD1});
        QCOMPARE(run.code, 1);
        QCOMPARE(groupsOf(run.out), QStringList{QStringLiteral("Connect to DUT")});
        QVERIFY2(run.out.contains(QLatin1String("No production test for this device model (51, 1)")),
                 qPrintable(run.out));
    }

    // A fault that has not struck yet changes nothing: the device stays in the fixture.
    void faultNotYetStruckPasses_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::newRow("on the unit") << s_vyrD2;
        QTest::newRow("on the station") << s_station;
    }

    void faultNotYetStruckPasses()
    {
        QFETCH(QString, serial);
        QVERIFY(changeBench(benchDirectory(), [&serial](QList<VirtualBenchEntry>& entries) {
            for (VirtualBenchEntry& entry : entries) {
                if (entry.serial == serial) {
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
        std::thread puller([this] {
            QThread::msleep(PullAfterMs);
            changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
                for (VirtualBenchEntry& entry : entries)
                    entry.attached = entry.attached && entry.serial != s_vyrD2;
            });
        });
        const CliRun run = cli({QStringLiteral("--device"), s_vyrD2, QStringLiteral("--report"), reportPath});
        puller.join();
        QCOMPARE(run.code, 1);
        const QJsonObject report = readJson(reportPath);
        QCOMPARE(report.value("result").toString(), QStringLiteral("FAILED"));
        const QJsonArray steps = report.value("steps").toArray();
        int passed = 0;
        for (const QJsonValue& value : steps)
            passed += value.toObject().value("result").toString() == QLatin1String("OK") ? 1 : 0;
        // Pulled mid-run: checks passed before it, and the run ends at the step it was pulled
        // in, an error naming the unit.
        QVERIFY2(passed > 10, qPrintable(run.text()));
        const QJsonObject last = steps.last().toObject();
        QCOMPARE(last.value("result").toString(), QStringLiteral("ERROR"));
        QVERIFY2(last.value("message").toString().startsWith(s_vyrD2 + ": "), qPrintable(run.text()));
        QVERIFY2(run.out.contains(QRegularExpression("DUT: .* - ERROR: " + s_vyrD2 + ": ")),
                 qPrintable(run.out));
    }

    void stationOptionNeedsAValue() { QCOMPARE(cli({QStringLiteral("--station")}).code, 2); }
};

TARVO_TEST_CLASS(CliTestCommandTest)
#include "CliTestCommandTest.moc"
