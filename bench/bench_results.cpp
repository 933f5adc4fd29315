// The results store on SQLite and on a throw-away PostgreSQL server: writing one list-A record
// (131 checks and its waveforms), and yield by day and one measurement's statistics over
// 100,000 stored runs.
#include "BenchUtil.h"
#include "ResultsTestRecords.h"
#include "ResultsTestServer.h"
#include "results/ResultsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>

namespace {
const int s_storedRuns = 100000;
const int s_runsPerDay = 1000;

// A line's history: 1,000 units a day on 8 stations, one in 20 failing and tested again.
// A thousand runs go in through the store; the other days are copies made by the database
// (shifted by whole days, with their own run ids and serial numbers, each unit's chain of runs
// shifted with it), since building 100,000 records one by one would take the benchmark minutes.
QJsonObject historyRun(int i)
{
    ResultsTestRecords::Run run;
    run.runId = QStringLiteral("history-%1").arg(i);
    // (i / 20) % 2 is 1 in every odd block of 20, where the serial is i - 1: run 20 gets serial 19
    // like run 19 before it, while run 40 keeps serial 40; the number is padded with zeros to nine
    // digits.
    run.serial = QStringLiteral("ZVDH%1").arg(i - i / 20 % 2, 9, 10, QLatin1Char('0'));
    run.station = QStringLiteral("ZVTS%1").arg(i % 8);
    // FAIL is tested first, so a multiple of both 20 and 97, such as 1,940, fails rather than
    // errors.
    run.outcome = i % 20 == 0 ? QStringLiteral("FAIL")
                              : (i % 97 == 0 ? QStringLiteral("ERROR") : QStringLiteral("PASS"));
    // Runs start 40 s apart from 06:00 UTC, so 1,000 of them span 40,000 s, about 11 hours, and
    // one day's runs end before the next day's copies begin.
    run.started = QDateTime(QDate(2026, 8, 1), QTime(6, 0), Qt::UTC).addSecs(i * 40);
    for (int m = 0; m < 10; ++m)
        run.measurements.append(
            {QStringLiteral("CH%1_LEVEL").arg(m), 5.0 + std::sin(i * 0.7 + m) * 0.2, 4.5, 5.5});
    return ResultsTestRecords::record(run);
}

QStringList copies(int day)
{
    // The second pattern leaves out run ids with a second dash, which only the copies have
    // ("history-5-3"), so each day copies the 1,000 submitted runs and never an earlier copy.
    const QString base = QStringLiteral("run_id LIKE 'history-%' AND run_id NOT LIKE 'history-%-%'");
    // A whole day in milliseconds, in 64 bits: day 99 shifts by 8,553,600,000, beyond a 32-bit
    // int. The measurement values also move by day × 0.0001, 0.0099 on day 99.
    const qint64 shift = qint64(day) * 86400000;
    return {
        QStringLiteral(
            "INSERT INTO runs (run_id, serial, model, station, operator, host, outcome, started, ended, "
            "duration_ms, failing_check, message, warnings, checks, prev_started, next_started) SELECT "
            "run_id || '-%1', serial || '-%1', model, station, operator, host, outcome, started + %2, "
            "ended + %2, duration_ms, failing_check, message, warnings, checks, prev_started + %2, "
            "next_started + %2 FROM runs WHERE %3")
            .arg(day)
            .arg(shift)
            .arg(base),
        QStringLiteral(
            "INSERT INTO records (run_id, record) SELECT run_id || '-%1', record FROM records WHERE %2")
            .arg(day)
            .arg(base),
        QStringLiteral("INSERT INTO waveforms (run_id, position, points) SELECT run_id || '-%1', position, "
                       "points FROM waveforms WHERE %2")
            .arg(day)
            .arg(base),
        QStringLiteral(
            "INSERT INTO measurements (run_id, check_number, name, value, unit, tight_min, tight_max, "
            "tolerant_min, tolerant_max, outcome, started) SELECT run_id || '-%1', check_number, name, "
            "value + %1 * 0.0001, unit, tight_min, tight_max, tolerant_min, tolerant_max, outcome, "
            "started + %2 FROM measurements WHERE %3")
            .arg(day)
            .arg(shift)
            .arg(base)};
}

// Submits one day of runs through the store, then copies them with plain SQL on a connection of
// its own named "fill", all 99 days in one transaction; false, with the error on stderr, when any
// step fails.
bool fill(const ResultsLocation& where, ResultsStore& store)
{
    QString error;
    QVector<QJsonObject> records;
    for (int i = 0; i < s_runsPerDay; ++i)
        records << historyRun(i);
    if (!store.submitAll(records, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    bool ok = true;
    {
        const bool postgres = where.kind() == ResultsLocation::Kind::PostgreSQL;
        QSqlDatabase db = QSqlDatabase::addDatabase(
            postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(postgres ? where.database() : where.file());
        db.setHostName(where.host());
        db.setPort(where.port());
        db.setUserName(where.user());
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("BEGIN"));
        // With 1,000 runs a day, days 1 to 99 plus the submitted day make the 100,000 stored runs;
        // once a statement fails, ok stays false and the loop and the later execs are skipped.
        for (int day = 1; ok && day < s_storedRuns / s_runsPerDay; ++day) {
            for (const QString& statement : copies(day))
                ok = ok && query.exec(statement);
        }
        // What the database's own upkeep (autovacuum, or ANALYZE) keeps current in a store in use.
        ok = ok && query.exec(QStringLiteral("COMMIT")) &&
             query.exec(postgres ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
        if (!ok)
            std::fprintf(stderr, "%s%s\n", qPrintable(db.lastError().text()),
                         qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

void measure(const char* kind, const ResultsLocation& where)
{
    QString error;
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(where, &error);
    if (!pStore) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return;
    }
    // Numbers the written records across both waveform counts, so every submit gets a run id not
    // stored before.
    int written = 0;
    // Without waveforms, and with eight of 2,000 points (stored as blobs, not as text).
    for (const int waveforms : {0, 8}) {
        const QJsonObject listA =
            ResultsTestRecords::large(QString(), 131, QDateTime::currentDateTimeUtc(), waveforms, 2000);
        QJsonObject record;
        const double write = medianAfter(
            21,
            [&] {
                record = listA;
                record.insert(QStringLiteral("runId"), QStringLiteral("listA-%1").arg(++written));
            },
            [&] { pStore->submit(record, &error); });
        printFigure(
            qPrintable(QStringLiteral("%1: writing one list-A record, 131 checks, %2 waveforms (goal < 20)")
                           .arg(kind)
                           .arg(waveforms)),
            write, "ms");
    }
    QElapsedTimer timer;
    timer.start();
    // The timer covers the 1,000 submits as well as the copies; when the fill fails, no query
    // figures are printed.
    if (!fill(where, *pStore))
        return;
    printFigure(
        qPrintable(
            QStringLiteral("%1: storing 100,000 runs of 10 measurements (1,000 and copies)").arg(kind)),
        timer.elapsed() / 1000.0, "s");
    ResultsFilter all;
    const double yield = medianMs(5, [&] { pStore->yield(all, ResultsYieldGrouping::Day); });
    printFigure(qPrintable(QStringLiteral("%1: yield by day over 100,000 runs (goal < 200)").arg(kind)),
                yield, "ms");
    const double stats = medianMs(5, [&] { pStore->stats(QStringLiteral("CH3_LEVEL"), all); });
    printFigure(
        qPrintable(QStringLiteral("%1: stats of one measurement over 100,000 runs (goal < 200)").arg(kind)),
        stats, "ms");
    ResultsFilter oneStation;
    // The station is i % 8, so ZVTS3 has 125 of each day's 1,000 runs, 12,500 over 100 days.
    oneStation.station = QStringLiteral("ZVTS3");
    printFigure(qPrintable(QStringLiteral("%1: yield by day, one station's 12,500 runs").arg(kind)),
                medianMs(5, [&] { pStore->yield(oneStation, ResultsYieldGrouping::Day); }), "ms");
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // The database file lives in the temporary folder, which is removed when it goes out of scope
    // at the end of main.
    measure("sqlite", ResultsLocation::sqliteFile(folder.filePath(QStringLiteral("results.sqlite"))));

    ResultsTestServer server;
    QString error;
    ResultsLocation postgres;
    // Each step runs only when the one before succeeded, and error holds the message of the one
    // that failed; the SQLite figures are already printed when this returns 1.
    if (!server.start(&error) || !server.createDatabase(QStringLiteral("bench"), &error) ||
        !ResultsLocation::parse(server.url(QStringLiteral("bench")), postgres, &error)) {
        std::fprintf(stderr, "no PostgreSQL server: %s\n", qPrintable(error));
        return 1;
    }
    measure("postgresql", postgres);
    return 0;
}
