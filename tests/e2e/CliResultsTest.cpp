/*
 * Runs the results query command in process against a SQLite store of four runs filled once in
 * initTestCase. Exit codes are checked alongside output: 0 for any answer, even an empty one, 1
 * when a run, measurement, file or server is not found, and 2 for bad usage. queries() walks the
 * table of rows; the JSON, CSV and server tests parse or read what the command wrote.
 */
#include "CliRun.h"
#include "ResultsTestRecords.h"
#include "TestRegistry.h"
#include "results/ResultsStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Run = ResultsTestRecords::Run;

// Builds one stored run started at the given minute, with one CH2_MIN measurement carrying limits
// 0 and 10, as the stats row reports them.
Run run(const QString& id, const QString& serial, const QString& outcome, int minute, double value)
{
    Run r;
    r.runId = id;
    r.serial = serial;
    r.outcome = outcome;
    r.started = QDateTime(QDate(2026, 12, 13), QTime(12, minute), Qt::UTC);
    r.measurements = {{"CH2_MIN", value, 0, 10}};
    return r;
}
} // namespace

// tarvo-cli results on a store filled with a few runs, as a supervisor queries it.
class CliResultsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_store;

    CliRun results(QStringList arguments) const
    {
        return CliRun::run(QStringList{"results"} + arguments + QStringList{"--results", m_store});
    }

private slots:
    void initTestCase()
    {
        m_store = m_folder.filePath("results.sqlite");
        QString error;
        auto pStore = ResultsStore::open(ResultsLocation::sqliteFile(m_store), &error);
        QVERIFY2(pStore, qPrintable(error));
        // The ERROR run's operator name starts with '=', so csvFile can check that it is written
        // as text.
        Run odd = run("r4", "ZVDH000000003", "ERROR", 3, 4);
        odd.operatorName = "=HYPERLINK(\"http://x\")";
        Run failed = run("r1", "ZVDH000000001", "FAIL", 0, 1);
        failed.failingCheck = 1;
        // Unit 1 fails then passes, unit 2 passes once and unit 3 errors; the yield figures count
        // these.
        for (const Run& r : {failed, run("r2", "ZVDH000000001", "PASS", 1, 2),
                             run("r3", "ZVDH000000002", "PASS", 2, 3), odd})
            QVERIFY2(pStore->submit(ResultsTestRecords::record(r), &error), qPrintable(error));
    }

    void queries_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("list, newest first")
            << QStringList{} << 0 << QStringList{"started", "ERROR", "r4\n", "r3", "r2", "FAIL"};
        QTest::newRow("by serial") << QStringList{"--serial", "ZVDH000000002"} << 0 << QStringList{"r3"};
        QTest::newRow("by outcome") << QStringList{"list", "--outcome", "fail"} << 0
                                    << QStringList{"check 1: out of limits"};
        // The --until day comes before every stored run, so nothing is found, yet the exit is
        // still 0.
        QTest::newRow("nothing found")
            << QStringList{"--until", "2026-12-01"} << 0 << QStringList{"No runs."};
        // Units 1 and 2 were tested and both passed in the end, but only unit 2 passed first time:
        // 1 of 2 gives 50.0 %. The ERROR run of unit 3 is not counted as tested.
        QTest::newRow("yield") << QStringList{"yield"} << 0
                               << QStringList{"tested  passed  first-pass yield", "2       2       50.0 %"};
        // Values 1 to 4 have a mean of 2.5 and a sample deviation of about 1.291. The nearer limit
        // is 0, 2.5 away, so Cpk = 2.5 / (3 × 1.291) ≈ 0.645.
        QTest::newRow("stats") << QStringList{"stats", "CH2_MIN", "--bins", "4"} << 0
                               << QStringList{"Count:            4", "Cpk:              0.645",
                                              "Tight limits:     0 .. 10"};
        QTest::newRow("show") << QStringList{"show", "r3"} << 0 << QStringList{"\"runId\": \"r3\""};
        QTest::newRow("show unknown") << QStringList{"show", "r9"} << 1 << QStringList{"no run r9"};
        QTest::newRow("stats unknown")
            << QStringList{"stats", "NOPE"} << 1 << QStringList{"no values of NOPE"};
        QTest::newRow("bad outcome") << QStringList{"--outcome", "OK"} << 2
                                     << QStringList{"unknown outcome OK"};
        QTest::newRow("bad time") << QStringList{"--since", "monday"} << 2
                                  << QStringList{"--since needs a day"};
        QTest::newRow("bad grouping")
            << QStringList{"yield", "--by", "week"} << 2 << QStringList{"--by takes"};
        QTest::newRow("json and csv") << QStringList{"--json", "--csv", "-"} << 2 << QStringList{"exclude"};
        QTest::newRow("stats without a name")
            << QStringList{"stats"} << 2 << QStringList{"needs a MEASUREMENT"};
        QTest::newRow("unknown query") << QStringList{"delete"} << 2 << QStringList{"unknown query delete"};
        // A store URL carrying a password is refused as bad usage, exit 2.
        QTest::newRow("password in the URL")
            << QStringList{"--results", "postgresql://line:secret@db/results"} << 2
            << QStringList{"password"};
    }
    void queries()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        // The password row brings its own --results, so results() is not used to add the test
        // store after it.
        const CliRun r = arguments.contains("--results") ? CliRun::run(QStringList{"results"} + arguments)
                                                         : results(arguments);
        QVERIFY2(r.code == code, qPrintable(r.text()));
        const QString text = r.out + r.err;
        // Each expected piece is only searched for in stdout plus stderr; their order is not
        // checked.
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + " not in\n" + r.text()));
        // Holds for every row: the password from the URL row never appears in any output.
        QVERIFY(!text.contains("secret"));
    }

    void jsonForScripts()
    {
        const CliRun r = results({"yield", "--by", "day", "--json"});
        QVERIFY2(r.code == 0, qPrintable(r.text()));
        const QJsonObject yield = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(yield.value("by").toString(), QString("day"));
        const QJsonObject day = yield.value("groups").toArray().at(0).toObject();
        QCOMPARE(day.value("tested").toInt(), 2);
        // Unit 1 ran a second time, so there is one retest; unit 3's ERROR is counted apart from
        // the tested units.
        QCOMPARE(day.value("retested").toInt(), 1);
        QCOMPARE(day.value("errors").toInt(), 1);
        QCOMPARE(day.value("firstPassYield").toDouble(), 0.5);

        const CliRun list = results({"--json", "--serial", "ZVDH000000001"});
        const QJsonArray runs = QJsonDocument::fromJson(list.out.toUtf8()).object().value("runs").toArray();
        QCOMPARE(runs.size(), 2);
        // Index 0 is r2, the later of unit 1's two runs, so the JSON list is newest first, with
        // UTC stamps ending in Z.
        QCOMPARE(runs.at(0).toObject().value("started").toString(), QString("2026-12-13T12:01:00.000Z"));
    }

    // A value a spreadsheet would run as a formula stays text in the CSV.
    void csvFile()
    {
        const QString path = m_folder.filePath("runs.csv");
        const CliRun r = results({"--csv", path, "--outcome", "ERROR"});
        QVERIFY2(r.code == 0, qPrintable(r.text()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        QVERIFY2(csv.startsWith("started,outcome,serial,model,station,operator"), qPrintable(csv));
        // The apostrophe before '=' keeps a spreadsheet from running the value as a formula, and
        // its inner quotes are doubled inside the quoted field.
        QVERIFY2(csv.contains(",\"'=HYPERLINK(\"\"http://x\"\")\","), qPrintable(csv));
        QVERIFY(csv.contains("2026-12-13T12:03:00.000Z,ERROR,ZVDH000000003"));
        // A CSV path in a folder that does not exist is a runtime failure, exit 1, not a usage
        // error.
        const CliRun missing = results({"--csv", m_folder.filePath("no/such/folder.csv")});
        QVERIFY2(missing.code == 1 && missing.err.contains("does not exist"), qPrintable(missing.text()));
    }

    void unreachableServer()
    {
        // PostgreSQL reads a host starting with '/' as a socket directory. The temporary folder
        // has no server in it, so opening fails with exit 1, and the message shows the URL up to
        // its user.
        const CliRun r = CliRun::run(
            {"results", "--results", "postgresql://line@localhost:5432/results?host=" + m_folder.path()});
        QVERIFY2(r.code == 1, qPrintable(r.text()));
        QVERIFY2(r.err.contains("Cannot open the results store postgresql://line@"), qPrintable(r.text()));
    }
};

TARVO_TEST_CLASS(CliResultsTest)
#include "CliResultsTest.moc"
