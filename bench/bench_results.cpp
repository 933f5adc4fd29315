// The results store on SQLite and on a throw-away PostgreSQL server: writing one list-A record
// (131 checks and its waveforms), and yield by day and one measurement's statistics over
// 100,000 stored runs.
#include "BenchUtil.h"
#include "ResultsTestRecords.h"
#include "ResultsTestServer.h"
#include "results/ResultsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>

namespace {
const int s_storedRuns = 100000;
const int s_runsPerTransaction = 1000;

// A line's history: 2,000 units a day for 50 days on 8 stations, one in 20 tested twice.
QJsonObject historyRun(int i)
{
    ResultsTestRecords::Run run;
    run.runId = QStringLiteral("history-%1").arg(i);
    run.serial = QStringLiteral("ZVDH%1").arg(i - i / 20 % 2, 9, 10, QLatin1Char('0'));
    run.station = QStringLiteral("ZVTS%1").arg(i % 8);
    run.outcome = i % 20 == 0 ? QStringLiteral("FAIL") : (i % 97 == 0 ? QStringLiteral("ERROR") : QStringLiteral("PASS"));
    run.started = QDateTime(QDate(2026, 10, 1), QTime(6, 0), Qt::UTC).addSecs(qint64(i / 2000) * 86400 + i % 2000 * 20);
    for (int m = 0; m < 10; ++m)
        run.measurements.append({QStringLiteral("CH%1_LEVEL").arg(m), 5.0 + std::sin(i * 0.7 + m) * 0.2, 4.5, 5.5});
    return ResultsTestRecords::record(run);
}

bool fill(ResultsStore& store)
{
    QString error;
    for (int first = 0; first < s_storedRuns; first += s_runsPerTransaction) {
        QVector<QJsonObject> records;
        for (int i = first; i < first + s_runsPerTransaction; ++i)
            records << historyRun(i);
        if (!store.submitAll(records, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    return true;
}

void measure(const char* kind, const ResultsLocation& where)
{
    QString error;
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(where, &error);
    if (!pStore) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return;
    }
    int written = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const double write = medianMs(21, [&] {
        pStore->submit(ResultsTestRecords::large(QStringLiteral("listA-%1").arg(++written), 131, now, 8, 2000), &error);
    });
    printFigure(qPrintable(QStringLiteral("%1: writing one list-A record, 131 checks, 8 waveforms (goal < 20)").arg(kind)),
                write, "ms");
    QElapsedTimer timer;
    timer.start();
    if (!fill(*pStore))
        return;
    printFigure(qPrintable(QStringLiteral("%1: storing 100,000 runs of 10 measurements").arg(kind)),
                timer.elapsed() / 1000.0, "s");
    ResultsFilter all;
    const double yield = medianMs(5, [&] { pStore->yield(all, ResultsYieldGrouping::Day); });
    printFigure(qPrintable(QStringLiteral("%1: yield by day over 100,000 runs (goal < 200)").arg(kind)), yield, "ms");
    const double stats = medianMs(5, [&] { pStore->stats(QStringLiteral("CH3_LEVEL"), all); });
    printFigure(qPrintable(QStringLiteral("%1: stats of one measurement over 100,000 runs (goal < 200)").arg(kind)),
                stats, "ms");
    ResultsFilter oneStation;
    oneStation.station = QStringLiteral("ZVTS3");
    printFigure(qPrintable(QStringLiteral("%1: yield by day, one station's 12,500 runs").arg(kind)),
                medianMs(5, [&] { pStore->yield(oneStation, ResultsYieldGrouping::Day); }), "ms");
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    measure("sqlite", ResultsLocation::sqliteFile(folder.filePath(QStringLiteral("results.sqlite"))));

    ResultsTestServer server;
    QString error;
    ResultsLocation postgres;
    if (!server.start(&error) || !server.createDatabase(QStringLiteral("bench"), &error) ||
        !ResultsLocation::parse(server.url(QStringLiteral("bench")), postgres, &error)) {
        std::fprintf(stderr, "no PostgreSQL server: %s\n", qPrintable(error));
        return 1;
    }
    measure("postgresql", postgres);
    return 0;
}
