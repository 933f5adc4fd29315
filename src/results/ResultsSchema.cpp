#include "results/ResultsSchema.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
// An arbitrary key for PostgreSQL's advisory lock that serialises schema changes.
const char* const s_migrationLock = "SELECT pg_advisory_xact_lock(7304115)";
} // namespace

// Times are milliseconds since 1970 in UTC, so that both databases compare and group them the
// same way. The whole record is kept as submitted; the columns are what queries filter on.
QStringList ResultsSchema::versionOne()
{
    return {
        QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE runs ("
                       "run_id TEXT PRIMARY KEY, serial TEXT NOT NULL, model TEXT NOT NULL, "
                       "station TEXT NOT NULL, operator TEXT NOT NULL, host TEXT NOT NULL, "
                       "outcome TEXT NOT NULL, started BIGINT NOT NULL, ended BIGINT, "
                       "duration_ms BIGINT NOT NULL, failing_check INTEGER NOT NULL, message TEXT NOT NULL, "
                       "warnings INTEGER NOT NULL, checks INTEGER NOT NULL, record TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE measurements ("
                       "run_id TEXT NOT NULL REFERENCES runs(run_id), check_number INTEGER NOT NULL, "
                       "name TEXT NOT NULL, value DOUBLE PRECISION, unit TEXT NOT NULL, "
                       "tight_min DOUBLE PRECISION, tight_max DOUBLE PRECISION, "
                       "tolerant_min DOUBLE PRECISION, tolerant_max DOUBLE PRECISION, "
                       "outcome TEXT NOT NULL, started BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX runs_by_serial ON runs (serial, started)"),
        QStringLiteral("CREATE INDEX runs_by_time ON runs (started)"),
        QStringLiteral("CREATE INDEX measurements_by_name ON measurements (name, started)"),
        QStringLiteral("CREATE INDEX measurements_by_run ON measurements (run_id)"),
        QStringLiteral("INSERT INTO schema_version (version) VALUES (1)"),
    };
}

// Version 2 moves the records out of the runs, so that counting runs reads small rows, lets
// the statistics read values from the index alone, and adds the calibration dates.
QStringList ResultsSchema::versionTwo()
{
    return {
        QStringLiteral(
            "CREATE TABLE records (run_id TEXT PRIMARY KEY REFERENCES runs(run_id), record TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO records (run_id, record) SELECT run_id, record FROM runs"),
        QStringLiteral("ALTER TABLE runs DROP COLUMN record"),
        QStringLiteral("DROP INDEX measurements_by_name"),
        QStringLiteral("CREATE INDEX measurements_by_name ON measurements (name, started, value)"),
        QStringLiteral("CREATE TABLE station_calibrations ("
                       "station TEXT PRIMARY KEY, calibrated_at BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX runs_by_station ON runs (station, started)"),
        // Covering the yield's per-unit pass, and the runs of one outcome.
        QStringLiteral("DROP INDEX runs_by_serial"),
        QStringLiteral("CREATE INDEX runs_by_serial ON runs (serial, started, outcome)"),
        QStringLiteral("CREATE INDEX runs_by_outcome ON runs (outcome, started)"),
        QStringLiteral("UPDATE schema_version SET version = 2"),
    };
}

// Version 3: each judged run knows the start of its unit's judged run before and after it (by
// start, a pass before a failure at the same millisecond, then run id), so that yield over time
// counts first and last runs in one scan instead of grouping all runs per unit; the index by
// outcome covers that scan. Waveform values move out of the record text into one blob each
// (little-endian doubles); records stored before keep their values in the text.
QStringList ResultsSchema::versionThree(const QSqlDatabase& db)
{
    return {
        QStringLiteral("ALTER TABLE runs ADD COLUMN prev_started BIGINT"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN next_started BIGINT"),
        QStringLiteral("UPDATE runs SET prev_started = w.p, next_started = w.n FROM (SELECT run_id, "
                       "LAG(started) OVER u AS p, LEAD(started) OVER u AS n FROM runs "
                       "WHERE outcome IN ('PASS', 'FAIL') "
                       "WINDOW u AS (PARTITION BY serial ORDER BY started, outcome DESC, run_id)) w "
                       "WHERE w.run_id = runs.run_id"),
        QStringLiteral("DROP INDEX runs_by_outcome"),
        QStringLiteral("CREATE INDEX runs_by_outcome ON runs (outcome, started, prev_started, next_started)"),
        QStringLiteral("CREATE TABLE waveforms (run_id TEXT NOT NULL REFERENCES runs(run_id), "
                       "position INTEGER NOT NULL, points %1 NOT NULL, PRIMARY KEY (run_id, position))")
            .arg(isPostgres(db) ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")),
        QStringLiteral("UPDATE schema_version SET version = 3"),
    };
}

QStringList ResultsSchema::steps(const QSqlDatabase& db, int from, int to)
{
    QStringList statements;
    if (from < 1 && to >= 1)
        statements << versionOne();
    if (from < 2 && to >= 2)
        statements << versionTwo();
    if (from < 3 && to >= 3)
        statements << versionThree(db);
    return statements;
}

bool ResultsSchema::isPostgres(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

bool ResultsSchema::execute(QSqlDatabase& db, const QStringList& statements, QString* error)
{
    QSqlQuery query(db);
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool ResultsSchema::beginWrite(QSqlDatabase& db, QString* error)
{
    return execute(db, {isPostgres(db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")}, error);
}

bool ResultsSchema::commit(QSqlDatabase& db, QString* error)
{
    if (execute(db, {QStringLiteral("COMMIT")}, error))
        return true;
    rollback(db);
    return false;
}

void ResultsSchema::rollback(QSqlDatabase& db)
{
    QString ignored;
    execute(db, {QStringLiteral("ROLLBACK")}, &ignored);
}

int ResultsSchema::version(QSqlDatabase& db)
{
    if (!db.tables().contains(QStringLiteral("schema_version")))
        return 0;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool ResultsSchema::create(QSqlDatabase& db, int version, QString* error)
{
    if (!beginWrite(db, error))
        return false;
    if (!execute(db, steps(db, 0, version), error)) {
        rollback(db);
        return false;
    }
    return commit(db, error);
}

bool ResultsSchema::migrate(QSqlDatabase& db, QString* error)
{
    if (!beginWrite(db, error))
        return false;
    if (isPostgres(db) && !execute(db, {QLatin1String(s_migrationLock)}, error)) {
        rollback(db);
        return false;
    }
    // Read under the lock: another program may have created the tables meanwhile.
    const int found = version(db);
    if (found > CurrentVersion || found < 0) {
        rollback(db);
        *error = found < 0 ? tr("The results store's version cannot be read.")
                           : tr("The results store has version %1; this program knows up to %2. "
                                "Update the program.")
                                 .arg(found)
                                 .arg(CurrentVersion);
        return false;
    }
    if (found == CurrentVersion) {
        rollback(db);
        return true;
    }
    if (!execute(db, steps(db, found, CurrentVersion), error)) {
        rollback(db);
        return false;
    }
    return commit(db, error);
}
