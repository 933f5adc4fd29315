/*
 * Checks ResultsStore against both SQLite and PostgreSQL. It covers storing records, filtering
 * runs, yield figures, measurement statistics, station calibrations, migration from older schemas,
 * exact waveform values and several writers at once. Each test names a store kind, and
 * RESULTS_FRESH_STORE gives it an empty store of that kind from m_stores. Two fixed sets of runs,
 * lineDay and retests, feed the filter, yield and statistics tests, whose expected figures are
 * counted by hand. The schema tests open a separate connection named raw to build or read tables
 * directly, and remove it before the store uses the same database.
 */
#include "results/ResultsStore.h"

#include "ResultsTestRecords.h"
#include "ResultsTestStores.h"
#include "TestRegistry.h"
#include "results/ResultsSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

// Lets ResultsFilter be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ResultsFilter)

namespace {
using Run = ResultsTestRecords::Run;

// Noon UTC on the given day of the fixed month, the time base of every fixture run.
QDateTime noon(int day)
{
    return QDateTime(QDate(2026, 12, day), QTime(12, 0), Qt::UTC);
}

// A run with only its key fields set; everything else keeps the defaults of
// ResultsTestRecords::Run.
Run run(const QString& id, const QString& serial, const QString& outcome, const QDateTime& started)
{
    Run r;
    r.runId = id;
    r.serial = serial;
    r.outcome = outcome;
    r.started = started;
    return r;
}

// Units A to E on two stations over two days; the yield and statistics tests are computed
// from it by hand. Five runs carry CH2_MIN = 1 … 5; the newest (D) has the tight limits [0, 9],
// the older ones [0, 4].
QVector<Run> lineDay()
{
    QVector<Run> runs = {
        run("a1", "A", "FAIL", noon(1).addSecs(0)),     run("a2", "A", "PASS", noon(1).addSecs(600)),
        run("b1", "B", "PASS", noon(1).addSecs(60)),    run("c1", "C", "ERROR", noon(1).addSecs(120)),
        run("c2", "C", "PASS", noon(1).addSecs(180)),   run("d1", "D", "FAIL", noon(2)),
        run("e1", "E", "ABORTED", noon(2).addSecs(60)),
    };
    // Stations by index into runs: a2 and d1 run on S2, all the others on S1.
    const QStringList stations = {"S1", "S2", "S1", "S1", "S1", "S2", "S1"};
    // c1 and e1 get no measurement, so five of the seven runs carry CH2_MIN.
    const QMap<QString, double> values = {{"a1", 1}, {"a2", 2}, {"b1", 3}, {"c2", 4}, {"d1", 5}};
    for (int i = 0; i < runs.size(); ++i) {
        runs[i].station = stations.at(i);
        if (values.contains(runs[i].runId))
            runs[i].measurements.append(
                {"CH2_MIN", values.value(runs[i].runId), 0, runs[i].runId == "d1" ? 9.0 : 4.0});
    }
    return runs;
}

// Units whose runs test the yield's bookkeeping of first and last runs, all on station S1, in
// the order they are delivered: A retested on the next day; B's failure delivered before its
// earlier pass, with an error between them and its pass delivered twice; C's pass after an
// abort and an error; D passing, failing and passing on one day.
QVector<Run> retests()
{
    const QDateTime day1 = noon(1), day2 = noon(2);
    // Runs are listed in delivery order, not start order. For example, b2 is delivered before b1
    // although it starts two hours later, and b1 is delivered twice.
    QVector<Run> runs = {
        run("a1", "A", "FAIL", day1.addSecs(-7200)),     run("a2", "A", "PASS", day2.addSecs(-3600)),
        run("b2", "B", "FAIL", day1.addSecs(10800)),     run("b1", "B", "PASS", day1.addSecs(3600)),
        run("b1", "B", "PASS", day1.addSecs(3600)),      run("be", "B", "ERROR", day1.addSecs(7200)),
        run("c0", "C", "ABORTED", day1.addSecs(-10800)), run("ce", "C", "ERROR", day1.addSecs(-9000)),
        run("c1", "C", "PASS", day1.addSecs(-3600)),     run("d1", "D", "PASS", day2),
        run("d2", "D", "FAIL", day2.addSecs(3600)),      run("d3", "D", "PASS", day2.addSecs(7200)),
    };
    for (Run& r : runs)
        r.station = "S1";
    return runs;
}

// Lists a yield row's counted figures in the column order of the expected tables, so whole rows
// compare at once. firstPassYield is left out because it is a derived ratio.
QVariantList yieldFigures(const ResultsYieldRow& y)
{
    return {y.group, y.tested, y.passed, y.firstPassPassed, y.retested, y.failed, y.errors, y.aborted};
}

QList<QVariantList> yieldTable(const QVector<ResultsYieldRow>& rows)
{
    QList<QVariantList> table;
    for (const ResultsYieldRow& y : rows)
        table << yieldFigures(y);
    return table;
}

// Waveform values that text could round: the smallest denormal, the largest double, thirds.
// (A record holds no negative zero: a JSON value keeps whole numbers as integers.)
const QVector<double> s_exactValues = {
    0.1, 1.0 / 3, 4.9e-324, 1.7976931348623157e308, -2.5e-300, 123456789.123456789, -7.0};

// Builds a record for unit W with six waveform entries. They are: exact values, an empty list, a
// list with NaN, null and −infinity, a list holding text, an object without values, and a bare
// number.
QJsonObject withWaveforms(const QString& runId)
{
    QJsonObject record = ResultsTestRecords::record(run(runId, "W", "PASS", noon(3)));
    QJsonArray exact;
    for (double value : s_exactValues)
        exact.append(value);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Every waveform object gets plot 1 and a 0.5 ms interval. values is inserted only when given,
    // so an undefined argument yields an object without that key.
    auto waveform = [](const QString& title, const QJsonValue& values) {
        QJsonObject w{{"plot", 1}, {"title", title}, {"kind", "waveform"}, {"intervalMs", 0.5}};
        if (!values.isUndefined())
            w.insert("values", values);
        return w;
    };
    record.insert("waveforms", QJsonArray{waveform("exact", exact), waveform("empty", QJsonArray{}),
                                          waveform("not numbers", QJsonArray{nan, 2.0, QJsonValue(), -inf}),
                                          waveform("text", QJsonArray{"a", 1}),
                                          waveform("no values", QJsonValue(QJsonValue::Undefined)), 7});
    return record;
}

// Raw bit pattern of a double, so that values compare exactly. QCOMPARE on doubles allows a fuzzy
// margin that would hide a change in the last bit.
quint64 bits(double value)
{
    quint64 result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

std::unique_ptr<ResultsStore> openStore(const ResultsLocation& where)
{
    QString error;
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(where, &error);
    // Logs why the store did not open; callers check the null pointer.
    if (!pStore)
        qWarning("%s", qPrintable(error));
    return pStore;
}

// Submits the runs in the given order, so retests reaches the store out of start order. It stops
// at the first refused record and logs its error.
bool submitAll(ResultsStore& store, const QVector<Run>& runs)
{
    QString error;
    for (const Run& r : runs) {
        if (!store.submit(ResultsTestRecords::record(r), &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    return true;
}

// Run ids in the order the store returned them, so the filter tests check the order as well as
// which runs match.
QStringList ids(const QVector<ResultsRun>& runs)
{
    QStringList result;
    for (const ResultsRun& r : runs)
        result << r.runId;
    return result;
}
} // namespace

class ResultsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data() { ResultsTestStores::addKinds(); }
    void roundTrip()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        QVERIFY(pStore);
        Run r = run("3f0c1a52-0001", "ZVDH051020008", "FAIL", noon(13));
        // Check 2 is recorded as the failing one, and the stored run must report it.
        r.failingCheck = 2;
        r.measurements = {{"CH2_UNIPOLAR_MIN", -0.017, -0.1, 0.1}, {"CH2_UNIPOLAR_MAX", 11.595, 8.95, 10.35}};
        const QJsonObject record = ResultsTestRecords::record(r);
        QString error;
        QVERIFY2(pStore->submit(record, &error), qPrintable(error));
        // Delivered twice (a spool and the run itself): stored once, measurements once.
        QVERIFY2(pStore->submit(record, &error), qPrintable(error));

        // The whole record reads back equal to what was submitted, even after the second delivery.
        QCOMPARE(pStore->record(r.runId), record);
        const QVector<ResultsRun> runs = pStore->runs({});
        QCOMPARE(runs.size(), 1);
        const ResultsRun& stored = runs.first();
        QCOMPARE(stored.serial, r.serial);
        QCOMPARE(stored.model, r.model);
        QCOMPARE(stored.station, r.station);
        QCOMPARE(stored.operatorName, r.operatorName);
        QCOMPARE(stored.outcome, QString("FAIL"));
        QCOMPARE(stored.started, r.started);
        // The stored end is the start plus the record's duration of 61333 ms.
        QCOMPARE(stored.ended, r.started.addMSecs(61333));
        QCOMPARE(stored.durationMs, qint64(61333));
        QCOMPARE(stored.failingCheck, 2);
        QCOMPARE(stored.checks, 2);
        const QVector<ResultsMeasurementPoint> points = pStore->series("CH2_UNIPOLAR_MAX", {});
        // CH2_UNIPOLAR_MAX was measured at 11.595 against limits 8.95 to 10.35. It appears as one
        // point despite two deliveries, with the run's outcome.
        QCOMPARE(points.size(), 1);
        QCOMPARE(points.first().value, 11.595);
        QCOMPARE(points.first().outcome, QString("FAIL"));
        // An unknown run id gives an empty object rather than an error.
        QVERIFY(pStore->record("no-such-run").isEmpty());
    }

    void refusesUnkeyedRecords_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("no runId") << "runId" << QJsonValue("");
        QTest::newRow("runId not text") << "runId" << QJsonValue(12);
        // 200 characters is over the length allowed for a run id.
        QTest::newRow("runId too long") << "runId" << QJsonValue(QString(200, 'x'));
        QTest::newRow("no start") << "started" << QJsonValue();
        QTest::newRow("start not a date") << "started" << QJsonValue("yesterday");
    }
    void refusesUnkeyedRecords()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        RESULTS_FRESH_STORE(where, m_stores, ResultsTestStores::SQLite);
        auto pStore = openStore(where);
        QJsonObject record = ResultsTestRecords::record(run("r1", "A", "PASS", noon(1)));
        // insert overwrites one field of an otherwise valid record, so each row breaks exactly one
        // key field.
        record.insert(field, value);
        QString error;
        QVERIFY(!pStore->submit(record, &error));
        QVERIFY(!error.isEmpty());
        // Nothing of a refused record is stored.
        QVERIFY(pStore->runs({}).isEmpty());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ResultsFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        for (const char* kind : {ResultsTestStores::SQLite, ResultsTestStores::PostgreSQL}) {
            auto row = [kind](const char* name) {
                // Returns the address because a lambda's deduced return type would drop the
                // reference and copy the data row. Callers dereference it to chain operator<<.
                return &QTest::newRow(qPrintable(QString("%1 %2").arg(kind, name)));
            };
            // Newest start first: e1 (day 2, noon plus a minute), then d1 (day 2, noon), then day
            // 1 from a2 (noon plus ten minutes) back to a1 (noon).
            ResultsFilter f;
            *row("all, newest first") << kind << f << QStringList{"e1", "d1", "a2", "c2", "c1", "b1", "a1"};
            f = {};
            f.serial = "A";
            *row("serial") << kind << f << QStringList{"a2", "a1"};
            f = {};
            f.station = "S2";
            *row("station") << kind << f << QStringList{"d1", "a2"};
            f = {};
            // Outcomes match without regard to case, so "pass" finds the three PASS runs.
            f.outcome = "pass";
            *row("outcome in any case") << kind << f << QStringList{"a2", "c2", "b1"};
            f = {};
            // d1 starts exactly at the since time and is kept.
            f.since = noon(2);
            *row("since is inclusive") << kind << f << QStringList{"e1", "d1"};
            f = {};
            // c1 starts exactly at the until time, noon plus two minutes, and is left out.
            f.until = noon(1).addSecs(120);
            *row("until is exclusive") << kind << f << QStringList{"b1", "a1"};
            f = {};
            f.limit = 2;
            *row("limit") << kind << f << QStringList{"e1", "d1"};
            f = {};
            // The quotes are matched as part of the serial value, so no run matches and no error
            // is set.
            f.serial = "A' OR '1'='1";
            *row("quote in a value") << kind << f << QStringList{};
        }
    }
    void filters()
    {
        QFETCH(QString, kind);
        QFETCH(ResultsFilter, filter);
        QFETCH(QStringList, expected);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        QVERIFY(submitAll(*pStore, lineDay()));
        QCOMPARE(ids(pStore->runs(filter)), expected);
        // An empty lastError shows that no query failed, which matters most for the quoted value.
        QVERIFY(pStore->lastError().isEmpty());
    }

    void yield_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("grouping");
        // group, tested, passed, first pass, retested, failed, errors, aborted per row
        QTest::addColumn<QList<QVariantList>>("expected");
        // Ungrouped figures: the 4 tested units are A, B, C and D, because E's only run is
        // aborted. A, B and C passed. B and C are first passes, since C's error is not counted as
        // a try and A failed first. A was retested, D failed, and there is one error (c1) and one
        // abort (e1). Per station each group's runs stand alone, so A's pass on S2 counts as a
        // first pass there. Day 1 holds A, B and C; day 2 holds D's failure and E's abort.
        for (const char* kind : {ResultsTestStores::SQLite, ResultsTestStores::PostgreSQL}) {
            auto row = [kind](const char* name) {
                return &QTest::newRow(qPrintable(QString("%1 %2").arg(kind, name)));
            };
            *row("all") << kind << int(ResultsYieldGrouping::None)
                        << QList<QVariantList>{{"", 4, 3, 2, 1, 1, 1, 1}};
            *row("by station") << kind << int(ResultsYieldGrouping::Station)
                               << QList<QVariantList>{{"S1", 3, 2, 2, 0, 1, 1, 1},
                                                      {"S2", 2, 1, 1, 0, 1, 0, 0}};
            *row("by day") << kind << int(ResultsYieldGrouping::Day)
                           << QList<QVariantList>{{"2026-12-01", 3, 3, 2, 1, 0, 1, 0},
                                                  {"2026-12-02", 1, 0, 0, 0, 1, 0, 1}};
        }
    }
    void yield()
    {
        QFETCH(QString, kind);
        QFETCH(int, grouping);
        QFETCH(QList<QVariantList>, expected);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        QVERIFY(submitAll(*pStore, lineDay()));
        // The grouping travels through the data table as an int and is cast back here.
        const QVector<ResultsYieldRow> rows = pStore->yield({}, ResultsYieldGrouping(grouping));
        QVERIFY2(pStore->lastError().isEmpty(), qPrintable(pStore->lastError()));
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            const ResultsYieldRow& y = rows.at(i);
            const QVariantList actual = {y.group,    y.tested, y.passed, y.firstPassPassed,
                                         y.retested, y.failed, y.errors, y.aborted};
            QCOMPARE(actual, expected.at(i));
            // First-pass yield is first-pass units over tested units, for example 2 / 4 = 0.5 for
            // the ungrouped row.
            QCOMPARE(y.firstPassYield, double(y.firstPassPassed) / y.tested);
        }
    }

    void stats_data() { ResultsTestStores::addKinds(); }
    void stats()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        QVERIFY(submitAll(*pStore, lineDay()));
        // The last argument asks for four histogram bins.
        const ResultsMeasurementStats s = pStore->stats("CH2_MIN", {}, 4);
        QVERIFY2(pStore->lastError().isEmpty(), qPrintable(pStore->lastError()));
        QCOMPARE(s.count, 5);
        QCOMPARE(s.unit, QString("V"));
        // Values 1 to 5 give mean 3. The squared deviations add to 4 + 1 + 0 + 1 + 4 = 10, and 10
        // / (5 − 1) = 2.5 gives the sample standard deviation √2.5.
        QCOMPARE(s.mean, 3.0);
        QVERIFY(qAbs(s.stddev - std::sqrt(2.5)) < 1e-12);
        QCOMPARE(s.min, 1.0);
        QCOMPARE(s.max, 5.0);
        // The newest run's limits [0, 9]: min(9 − 3, 3 − 0) / (3 × 1.5811…).
        QVERIFY(s.tight.valid);
        QCOMPARE(s.tight.maximum, 9.0);
        QCOMPARE(s.tolerant.maximum, 10.0);
        QVERIFY(qAbs(s.cpk - 3.0 / (3 * std::sqrt(2.5))) < 1e-12);
        QCOMPARE(s.histogram.size(), 4);
        // Four bins of width 1 start at the minimum 1: [1, 2), [2, 3), [3, 4), and a last bin from
        // 4 that also holds the maximum 5. Hence the counts are 1, 1, 1 and 2.
        const QList<int> counts = {1, 1, 1, 2};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(s.histogram.at(i).count, counts.at(i));
            QCOMPARE(s.histogram.at(i).from, 1.0 + i);
        }
        // One station's runs only: a1 1, b1 3, c2 4 (limits [0, 4]).
        ResultsFilter s1;
        s1.station = "S1";
        const ResultsMeasurementStats one = pStore->stats("CH2_MIN", s1, 4);
        QCOMPARE(one.count, 3);
        QVERIFY(qAbs(one.mean - 8.0 / 3) < 1e-12);
        // Five of the seven runs carry CH2_MIN, so the unfiltered series has five points.
        QCOMPARE(pStore->series("CH2_MIN", {}).size(), 5);
    }

    void statsWithoutSpread_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("count");
        QTest::newRow("no values") << QVector<double>{} << 0;
        QTest::newRow("one value") << QVector<double>{2} << 1;
        QTest::newRow("equal values (a flag)") << QVector<double>{1, 1, 1} << 3;
    }
    void statsWithoutSpread()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, count);
        RESULTS_FRESH_STORE(where, m_stores, ResultsTestStores::SQLite);
        auto pStore = openStore(where);
        QVector<Run> runs;
        for (int i = 0; i < values.size(); ++i) {
            runs << run(QString("r%1").arg(i), "A", "PASS", noon(1).addSecs(i));
            // Both limits are 1, and values that don't vary leave no spread to divide by.
            runs.last().measurements = {{"FLAG", values.at(i), 1, 1}};
        }
        QVERIFY(submitAll(*pStore, runs));
        const ResultsMeasurementStats s = pStore->stats("FLAG", {}, 20);
        QCOMPARE(s.count, count);
        QCOMPARE(s.stddev, 0.0);
        // With zero spread cpk is NaN, and any values there are fall into a single histogram bin.
        QVERIFY(std::isnan(s.cpk));
        QCOMPARE(s.histogram.size(), count ? 1 : 0);
    }

    void calibration_data() { ResultsTestStores::addKinds(); }
    void calibration()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        QString error;
        // A station that was never calibrated gives an invalid date-time.
        QVERIFY(!pStore->calibratedAt("ZVTS1").isValid());
        QVERIFY2(pStore->setCalibrated("ZVTS1", noon(5), &error), qPrintable(error));
        QCOMPARE(pStore->calibratedAt("ZVTS1"), noon(5));
        // A later calibration replaces it; a spooled older one delivered late does not.
        QVERIFY(pStore->setCalibrated("ZVTS1", noon(7), &error));
        // An older time delivered later is accepted without error, yet the newer time stays in
        // place.
        QVERIFY(pStore->setCalibrated("ZVTS1", noon(6), &error));
        QCOMPARE(pStore->calibratedAt("ZVTS1"), noon(7));
        QVERIFY(!pStore->calibratedAt("ZVTS2").isValid());
    }

    void migratesFromVersionOne_data() { ResultsTestStores::addKinds(); }
    void migratesFromVersionOne()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        const Run old = run("old-1", "A", "PASS", noon(1));
        {
            // The raw connection lives only inside this block, so no handle to it remains when
            // removeDatabase runs below.
            QSqlDatabase db = rawConnection(where);
            QString error;
            QVERIFY2(ResultsSchema::create(db, 1, &error), qPrintable(error));
            QCOMPARE(ResultsSchema::version(db), 1);
            QVERIFY(!db.tables().contains("station_calibrations"));
            QSqlQuery insert(db);
            // Version 1 keeps the record text as the last column of runs, and the values are given
            // in column order.
            QVERIFY(insert.exec(
                "INSERT INTO runs VALUES ('old-1', 'A', 'VYR-D HW2', 'S1', 'Jane', 'pc', 'PASS', " +
                QString::number(old.started.toMSecsSinceEpoch()) +
                ", NULL, 1000, 0, '', 0, 131, '{\"runId\":\"old-1\"}')"));
        }
        QSqlDatabase::removeDatabase("raw");
        // Opening the store upgrades the schema, and the old run and its record text must survive
        // the upgrade.
        auto pStore = openStore(where);
        QVERIFY(pStore);
        QCOMPARE(ids(pStore->runs({})), QStringList{"old-1"});
        QCOMPARE(pStore->record("old-1"), QJsonObject({{"runId", "old-1"}}));
        QString error;
        // Setting a calibration needs the table that version 1 lacked, so success shows the
        // upgrade added it.
        QVERIFY2(pStore->setCalibrated("S1", noon(2), &error), qPrintable(error));
        QVERIFY(submitAll(*pStore, {run("new-1", "B", "PASS", noon(2))}));
        QCOMPARE(pStore->runs({}).size(), 2);
        // Closes the store's connection before the raw one reads the schema version.
        pStore.reset();
        int version = 0;
        {
            QSqlDatabase db = rawConnection(where);
            version = ResultsSchema::version(db);
        }
        QSqlDatabase::removeDatabase("raw");
        QCOMPARE(version, ResultsSchema::CurrentVersion);
    }

    // The yield over time follows each unit's chain of runs; the same store asked with a filter
    // that keeps every run (station S1) is grouped per unit instead: both must agree with the
    // figures counted by hand.
    void yieldOfRetests_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<ResultsFilter>("filter");
        // group, tested, passed, first pass, retested, failed, errors, aborted per row
        QTest::addColumn<QList<QVariantList>>("expected");
        // Across B's whole chain the runs count in start order and the duplicate b1 counts once. B
        // passes first, then has an error and a failure, so it is a first pass that ends failed.
        // C's abort and error don't spoil its first pass.
        for (const char* kind : {ResultsTestStores::SQLite, ResultsTestStores::PostgreSQL}) {
            auto row = [kind](const char* name) {
                return &QTest::newRow(qPrintable(QString("%1 %2").arg(kind, name)));
            };
            // By day, each day is counted on its own. On day 1, A fails, B ends failed, and C
            // passes. On day 2, A's pass counts as a first pass and D passes, fails and passes
            // again. Ungrouped: A, C and D passed, B failed, and B, C and D were first passes. A,
            // B and D were retested.
            const int byDay = int(ResultsYieldGrouping::Day), all = int(ResultsYieldGrouping::None);
            *row("by day") << kind << byDay << ResultsFilter()
                           << QList<QVariantList>{{"2026-12-01", 3, 1, 2, 1, 2, 2, 1},
                                                  {"2026-12-02", 2, 2, 2, 1, 0, 0, 0}};
            *row("all") << kind << all << ResultsFilter() << QList<QVariantList>{{"", 4, 3, 3, 3, 1, 2, 1}};
            ResultsFilter f;
            // Since 90 minutes past noon of day 1, a1, b1 and all of C's runs are dropped. B keeps
            // only its error and late failure, so it is no first pass. A's lone pass and D both
            // count as first passes.
            f.since = noon(1).addSecs(5400);
            *row("since cuts B's runs apart")
                << kind << all << f << QList<QVariantList>{{"", 3, 2, 2, 1, 1, 1, 0}};
            f = {};
            // Until half past noon of day 2, d2 and d3 are dropped. D becomes a single pass, so
            // only A and B count as retested.
            f.until = noon(2).addSecs(1800);
            *row("until cuts D's runs apart")
                << kind << all << f << QList<QVariantList>{{"", 4, 3, 3, 2, 1, 2, 1}};
            f = {};
            f.since = noon(1);
            // In this window, day 1 holds only B's three runs. Day 2 holds A's pass and D's pass
            // and failure, because d3 starts at the until time.
            f.until = noon(2).addSecs(5400);
            *row("by day between") << kind << byDay << f
                                   << QList<QVariantList>{{"2026-12-01", 1, 0, 1, 1, 1, 1, 0},
                                                          {"2026-12-02", 2, 1, 2, 1, 1, 0, 0}};
            f = {};
            // Unit B's runs all fall on day 1, so one row matches the by-day window figures above.
            f.serial = "B";
            *row("one unit by day") << kind << byDay << f
                                    << QList<QVariantList>{{"2026-12-01", 1, 0, 1, 1, 1, 1, 0}};
        }
    }
    void yieldOfRetests()
    {
        QFETCH(QString, kind);
        QFETCH(int, grouping);
        QFETCH(ResultsFilter, filter);
        QFETCH(QList<QVariantList>, expected);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        QVERIFY(submitAll(*pStore, retests()));
        QCOMPARE(yieldTable(pStore->yield(filter, ResultsYieldGrouping(grouping))), expected);
        QVERIFY2(pStore->lastError().isEmpty(), qPrintable(pStore->lastError()));
        // Every retests run is on S1, so adding this station filter keeps the same runs and must
        // give the same figures.
        filter.station = "S1";
        QCOMPARE(yieldTable(pStore->yield(filter, ResultsYieldGrouping(grouping))), expected);
    }

    // Values come back bit for bit; what the text of a record cannot hold reads as it did from
    // the text (null); what is no list of numbers stays as it was.
    void waveformsRoundTrip_data() { ResultsTestStores::addKinds(); }
    void waveformsRoundTrip()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        auto pStore = openStore(where);
        const QJsonObject record = withWaveforms("w1");
        QString error;
        QVERIFY2(pStore->submit(record, &error), qPrintable(error));
        // The expected record is the submitted one written to JSON text and parsed back, which
        // turns NaN and the infinities into null.
        const QJsonObject asText = QJsonDocument::fromJson(QJsonDocument(record).toJson()).object();
        const QJsonObject stored = pStore->record("w1");
        QCOMPARE(stored, asText);
        const QJsonArray exact =
            stored.value("waveforms").toArray().at(0).toObject().value("values").toArray();
        QCOMPARE(exact.size(), s_exactValues.size());
        // Compared by bit pattern, so the denormal, the largest double and one third must come
        // back exactly.
        for (int i = 0; i < exact.size(); ++i)
            QCOMPARE(bits(exact.at(i).toDouble()), bits(s_exactValues.at(i)));
        // NaN and −infinity read back as null, as they would from the text, while the null and 2.0
        // stay as they were.
        QCOMPARE(stored.value("waveforms").toArray().at(2).toObject().value("values").toArray(),
                 (QJsonArray{QJsonValue(), 2.0, QJsonValue(), QJsonValue()}));
        // The record of a run without waveforms is untouched, and a second delivery adds none.
        const QJsonObject plain = ResultsTestRecords::record(run("p1", "P", "PASS", noon(3)));
        QVERIFY(pStore->submit(plain, &error));
        // The waveform record is delivered again after an unrelated one and must read back
        // unchanged.
        QVERIFY(pStore->submit(record, &error));
        QCOMPARE(pStore->record("p1"), plain);
        QCOMPARE(pStore->record("w1"), asText);
    }

    void migratesFromVersionTwo_data() { ResultsTestStores::addKinds(); }
    void migratesFromVersionTwo()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        // Unit A fails and passes on day 1 and passes on day 2; the records keep their waveforms
        // in the text, as version 2 wrote them.
        const QVector<Run> old = {run("v2-a1", "A", "FAIL", noon(1)),
                                  run("v2-a2", "A", "PASS", noon(1).addSecs(60)),
                                  run("v2-a3", "A", "PASS", noon(2))};
        QVector<QJsonObject> records;
        {
            QSqlDatabase db = rawConnection(where);
            QString error;
            QVERIFY2(ResultsSchema::create(db, 2, &error), qPrintable(error));
            QCOMPARE(ResultsSchema::version(db), 2);
            for (const Run& r : old) {
                records << withWaveforms(r.runId);
                records.last().insert("runId", r.runId);
                QSqlQuery insert(db);
                // Version 2 keeps runs in fourteen columns and the record text in a separate
                // records table keyed by run id.
                insert.prepare(
                    "INSERT INTO runs VALUES (?, 'A', 'VYR-D HW2', 'S1', 'Jane', 'pc', ?, ?, NULL, "
                    "1000, 0, '', 0, 1)");
                insert.addBindValue(r.runId);
                insert.addBindValue(r.outcome);
                insert.addBindValue(r.started.toMSecsSinceEpoch());
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
                insert.prepare("INSERT INTO records VALUES (?, ?)");
                insert.addBindValue(r.runId);
                // The record goes in as JSON text with its waveforms included.
                insert.addBindValue(QString::fromUtf8(QJsonDocument(records.last()).toJson()));
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
        }
        QSqlDatabase::removeDatabase("raw");
        auto pStore = openStore(where);
        QVERIFY(pStore);
        for (const QJsonObject& record : records)
            QCOMPARE(pStore->record(record.value("runId").toString()),
                     QJsonDocument::fromJson(QJsonDocument(record).toJson()).object());
        // Day 1: A fails then passes, so it passed and was retested but was no first pass. Day 2:
        // a single pass counts as a first pass.
        const QList<QVariantList> byDay = {{"2026-12-01", 1, 1, 0, 1, 0, 0, 0},
                                           {"2026-12-02", 1, 1, 1, 0, 0, 0, 0}};
        QCOMPARE(yieldTable(pStore->yield({}, ResultsYieldGrouping::Day)), byDay);
        // A late failure between the migrated runs joins their chain.
        QVERIFY(submitAll(*pStore, {run("late", "A", "FAIL", noon(1).addSecs(120))}));
        // The late failure comes after the day-1 pass, so A's last run that day fails: passed 0,
        // failed 1.
        QCOMPARE(yieldTable(pStore->yield({}, ResultsYieldGrouping::Day)).first(),
                 (QVariantList{"2026-12-01", 1, 0, 0, 1, 1, 0, 0}));
        QString error;
        // A new record with waveforms must store after the upgrade as well.
        QVERIFY2(pStore->submit(withWaveforms("new"), &error), qPrintable(error));
        pStore.reset();
        int version = 0;
        {
            QSqlDatabase db = rawConnection(where);
            version = ResultsSchema::version(db);
        }
        QSqlDatabase::removeDatabase("raw");
        // The store found a version 2 schema and left it at version 3.
        QCOMPARE(version, 3);
    }

    void refusesNewerSchema()
    {
        RESULTS_FRESH_STORE(where, m_stores, ResultsTestStores::SQLite);
        QVERIFY(openStore(where));
        {
            QSqlDatabase db = rawConnection(where);
            // Marks the schema as newer than this code knows, directly through the raw connection.
            QVERIFY(QSqlQuery(db).exec("UPDATE schema_version SET version = 99"));
        }
        QSqlDatabase::removeDatabase("raw");
        QString error;
        QVERIFY(!ResultsStore::open(where, &error));
        // Opening is refused, and the error names the version that was found.
        QVERIFY2(error.contains("version 99"), qPrintable(error));
    }

    void refusesAFileThatIsNoStore()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("notes.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is non-empty plain text rather than a database.
        file.write(QByteArray(4096, 'x'));
        file.close();
        QString error;
        QVERIFY(!ResultsStore::open(ResultsLocation::sqliteFile(path), &error));
        // The error names the file that was refused.
        QVERIFY(error.contains(path));
    }

    // Four programs write 50 runs each at once: 200 whole runs, none lost, none mixed.
    void concurrentWriters_data() { ResultsTestStores::addKinds(); }
    void concurrentWriters()
    {
        QFETCH(QString, kind);
        const QString url = m_stores.url(kind);
        // Only a missing PostgreSQL installation skips the test. Any other reason for an empty URL
        // fails it with the stores' error.
        if (url.isEmpty() && m_stores.notInstalled())
            QSKIP("PostgreSQL is not installed (scripts/setup-deps installs it)");
        QVERIFY2(!url.isEmpty(), qPrintable(m_stores.error()));
        // The writer program sits next to the test executable. Each instance gets the store URL,
        // its own prefix P0 to P3 and a run count of 50.
        const QString writer = QCoreApplication::applicationDirPath() + "/tarvo-results-writer";
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int p = 0; p < 4; ++p) {
            processes.push_back(std::make_unique<QProcess>());
            // The writers' error output goes straight to the test's own, so their failures appear
            // in the log.
            processes.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            processes.back()->start(writer, {url, QString("P%1").arg(p), "50"});
        }
        for (auto& pProcess : processes) {
            // Each writer gets up to two minutes and must exit with code 0.
            QVERIFY(pProcess->waitForFinished(120000));
            QCOMPARE(pProcess->exitCode(), 0);
        }
        ResultsLocation where;
        QString error;
        QVERIFY(ResultsLocation::parse(url, where, &error));
        auto pStore = openStore(where);
        ResultsFilter all;
        all.limit = 0;
        const QVector<ResultsRun> runs = pStore->runs(all);
        QCOMPARE(runs.size(), 200);
        for (const ResultsRun& r : runs) {
            // Each serial is "ZV" followed by the run id, and the record read back carries the
            // same id. Together these show that each stored row holds one writer's run and is not
            // a mix of two.
            QCOMPARE(r.serial, "ZV" + r.runId);
            QCOMPARE(r.checks, 10);
            QCOMPARE(pStore->record(r.runId).value("runId").toString(), r.runId);
        }
        // Every run's own values: measurement M3 of run i is i × 100 + 3.
        const QVector<ResultsMeasurementPoint> points = pStore->series("M3", all);
        QCOMPARE(points.size(), 200);
        for (const ResultsMeasurementPoint& point : points)
            QCOMPARE(point.value, point.serial.section('-', 1).toInt() * 100.0 + 3);
        // Statistics over all runs count all 200 values of M9.
        QCOMPARE(pStore->stats("M9", all).count, 200);
    }

private:
    // Opens a plain Qt SQL connection named raw to the store's database, bypassing ResultsStore,
    // so tests can build old schemas or read the version. Callers must drop the returned handle
    // and call removeDatabase("raw") before the name is used again.
    static QSqlDatabase rawConnection(const ResultsLocation& where)
    {
        const bool postgres = where.kind() == ResultsLocation::Kind::PostgreSQL;
        QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", "raw");
        db.setDatabaseName(postgres ? where.database() : where.file());
        db.setHostName(where.host());
        db.setPort(where.port());
        db.setUserName(where.user());
        db.open();
        return db;
    }

    // Supplies a fresh store of each kind, and the PostgreSQL URL, to every test of the class.
    ResultsTestStores m_stores;
};

TARVO_TEST_CLASS(ResultsStoreTest)
#include "ResultsStoreTest.moc"
