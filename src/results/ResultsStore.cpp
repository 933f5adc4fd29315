/*
 * Owns one named database connection to a SQLite file or a PostgreSQL server; open connects and
 * migrates it before any use. Writes go through submitAll. It validates every record first, then
 * inserts all of them in one write transaction, each with its run row, the relinked chain, the
 * record text, waveform blobs and measurements. These inserts use cached prepared statements.
 * Reads clear m_lastError at their start and leave any database error there; the yield and
 * statistics are delegated to their query classes on the same connection.
 */
#include "results/ResultsStore.h"

#include "results/ResultsMeasurementQuery.h"
#include "results/ResultsRecordRow.h"
#include "results/ResultsRunChain.h"
#include "results/ResultsSchema.h"
#include "results/ResultsSqlFilter.h"
#include "results/ResultsStatements.h"
#include "results/ResultsWaveforms.h"
#include "results/ResultsYieldQuery.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// How long a writer waits for another program's transaction on the same SQLite file.
const int s_busyTimeoutMs = 15000;
// Rows per INSERT of measurements on PostgreSQL.
const int s_rowsPerStatement = 16;
const int s_measurementColumns = 11;

QVariant nullable(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QVariant::Double);
}

QVariant time(const QDateTime& when)
{
    return when.isValid() ? QVariant(when.toMSecsSinceEpoch()) : QVariant(QVariant::LongLong);
}

QDateTime timeFrom(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}
} // namespace

// m_statements keeps a reference to m_db, so it uses the connection that connect assigns later.
ResultsStore::ResultsStore(const ResultsLocation& where, const QString& connectionName)
    : m_location(where)
    , m_connectionName(connectionName)
    , m_statements(m_db)
{
}

ResultsStore::~ResultsStore()
{
    // Cached queries are dropped before the connection closes, and the handle is reset before
    // removeDatabase, which expects no live handle to that connection.
    m_statements.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<ResultsStore> ResultsStore::open(const ResultsLocation& where, QString* error)
{
    // A unique connection name per store lets several stores be open at once in one process.
    const QString name =
        QStringLiteral("tarvo-results-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<ResultsStore> pStore(new ResultsStore(where, name));
    QString reason;
    // Migration runs on every open, bringing an older store up to date or refusing a newer one.
    if (!pStore->connect(&reason) || !ResultsSchema::migrate(pStore->m_db, &reason)) {
        *error = tr("Cannot open the results store %1: %2").arg(where.displayName(), reason);
        return nullptr;
    }
    return pStore;
}

bool ResultsStore::connect(QString* error)
{
    const bool postgres = m_location.kind() == ResultsLocation::Kind::PostgreSQL;
    const QString driver = postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        *error = tr("Qt's %1 driver is not installed (Debian: %2).")
                     .arg(driver,
                          postgres ? QStringLiteral("libqt5sql5-psql") : QStringLiteral("libqt5sql5-sqlite"));
        return false;
    }
    m_db = QSqlDatabase::addDatabase(driver, m_connectionName);
    if (postgres) {
        QString password;
        // A failure to obtain the password ends the connection attempt with its reason.
        if (!ResultsLocation::password(password, error))
            return false;
        m_db.setHostName(m_location.host());
        m_db.setPort(m_location.port());
        m_db.setUserName(m_location.user());
        m_db.setPassword(password);
        m_db.setDatabaseName(m_location.database());
        m_db.setConnectOptions(m_location.connectOptions());
    } else {
        const QFileInfo file(m_location.file());
        if (!QDir().mkpath(file.absolutePath())) {
            *error = tr("Cannot create the folder %1.").arg(file.absolutePath());
            return false;
        }
        m_db.setDatabaseName(file.absoluteFilePath());
        // Writers on the same file wait up to 15 s for each other before failing.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(s_busyTimeoutMs));
    }
    if (!m_db.open()) {
        *error = m_db.lastError().text();
        return false;
    }
    // WAL lets several programs on one PC read while one writes; NORMAL is safe with WAL. The
    // yield and statistics sort and scan tens of megabytes: in memory, not in temporary files.
    return postgres ||
           ResultsSchema::execute(
               m_db,
               {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL"),
                QStringLiteral("PRAGMA temp_store=MEMORY"), QStringLiteral("PRAGMA cache_size=-32768")},
               error);
}

bool ResultsStore::submit(const QJsonObject& record, QString* error)
{
    // A single record takes the same batch path, with its own transaction.
    return submitAll({record}, error);
}

bool ResultsStore::submitAll(const QVector<QJsonObject>& records, QString* error)
{
    QVector<ResultsRecordRow> rows(records.size());
    // All records are validated before the transaction begins, so one invalid record stores none
    // of the batch.
    for (int i = 0; i < records.size(); ++i) {
        if (!ResultsRecordRow::read(records.at(i), rows[i], error))
            return false;
    }
    if (!ResultsSchema::beginWrite(m_db, error))
        return false;
    for (int i = 0; i < records.size(); ++i) {
        // Any insert failure rolls back the whole batch.
        if (!insert(rows.at(i), records.at(i), error)) {
            ResultsSchema::rollback(m_db);
            return false;
        }
    }
    // commit rolls back by itself when it fails.
    return ResultsSchema::commit(m_db, error);
}

bool ResultsStore::insert(const ResultsRecordRow& row, const QJsonObject& record, QString* error)
{
    const ResultsRun& run = row.run;
    QSqlQuery* pRun = m_statements.prepared(
        QStringLiteral(
            "INSERT INTO runs (run_id, serial, model, station, operator, host, outcome, started, ended, "
            "duration_ms, failing_check, message, warnings, checks) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (run_id) DO NOTHING"),
        error);
    // ON CONFLICT DO NOTHING turns resubmitting a known run_id into a no-op, which numRowsAffected
    // then reports as 0.
    if (!pRun ||
        !ResultsStatements::run(*pRun,
                                {run.runId, run.serial, run.model, run.station, run.operatorName, run.host,
                                 run.outcome, time(run.started), time(run.ended), run.durationMs,
                                 run.failingCheck, run.message, run.warnings, run.checks},
                                error))
        return false;
    // Stored before: the first delivery stays, with its measurements.
    if (pRun->numRowsAffected() == 0)
        return true;
    // Relinked only for PASS and FAIL, and after the run row is inserted, so the new run is part
    // of the chain it reads.
    if (ResultsRunChain::judges(run.outcome) &&
        !ResultsRunChain(m_db, m_statements).relink(run.serial, error))
        return false;
    QVector<ResultsWaveforms::Blob> blobs;
    // split moves the waveform values into blobs; the remaining JSON is what the records table
    // keeps, and record() puts the values back.
    const QJsonObject text = ResultsWaveforms::split(record, blobs);
    QSqlQuery* pText =
        m_statements.prepared(QStringLiteral("INSERT INTO records (run_id, record) VALUES (?, ?)"), error);
    return pText &&
           ResultsStatements::run(
               *pText, {run.runId, QString::fromUtf8(QJsonDocument(text).toJson(QJsonDocument::Compact))},
               error) &&
           insertWaveforms(run.runId, blobs, error) && insertMeasurements(row, error);
}

// All of a record's waveforms in one statement.
bool ResultsStore::insertWaveforms(const QString& runId, const QVector<ResultsWaveforms::Blob>& blobs,
                                   QString* error)
{
    if (blobs.isEmpty())
        return true;
    // Each distinct number of waveforms prepares its own statement, cached under its SQL text.
    QSqlQuery* pQuery = m_statements.prepared(
        ResultsStatements::insertSql(QStringLiteral("waveforms (run_id, position, points)"), 3, blobs.size()),
        error);
    if (!pQuery)
        return false;
    QVariantList values;
    for (const ResultsWaveforms::Blob& blob : blobs)
        values << runId << blob.position << blob.points;
    return ResultsStatements::run(*pQuery, values, error);
}

// SQLite runs in this process: one prepared row executed per measurement is quickest (Qt's
// binding grows faster than linearly with the placeholders of one statement). PostgreSQL
// answers each statement across the network: a few rows per statement save round trips.
bool ResultsStore::insertMeasurements(const ResultsRecordRow& row, QString* error)
{
    const int total = int(row.measurements.size());
    // E.g. 40 measurements on PostgreSQL run as statements of 16, 16 and 8 rows, the first two
    // being the same cached statement. On SQLite the one-row statement runs 40 times.
    const int perStatement = ResultsSchema::isPostgres(m_db) ? s_rowsPerStatement : 1;
    // Each measurement row carries the run's start, so measurement queries can filter by time
    // without joining the runs table.
    const qint64 started = row.run.started.toMSecsSinceEpoch();
    for (int first = 0; first < total; first += perStatement) {
        const int count = qMin(perStatement, total - first);
        QSqlQuery* pQuery = m_statements.prepared(
            ResultsStatements::insertSql(
                QStringLiteral("measurements (run_id, check_number, name, value, unit, tight_min, tight_max, "
                               "tolerant_min, tolerant_max, outcome, started)"),
                s_measurementColumns, count),
            error);
        if (!pQuery)
            return false;
        QVariantList values;
        for (int i = first; i < first + count; ++i) {
            const ResultsRecordRow::Measurement& m = row.measurements.at(i);
            // The order must match the eleven columns named in the statement.
            values << row.run.runId << m.check << m.name << nullable(m.value) << m.unit
                   << nullable(m.tightMin) << nullable(m.tightMax) << nullable(m.tolerantMin)
                   << nullable(m.tolerantMax) << m.outcome << started;
        }
        if (!ResultsStatements::run(*pQuery, values, error))
            return false;
    }
    return true;
}

bool ResultsStore::failed(const QSqlQuery& query)
{
    // Always answers false; it only keeps the error text.
    m_lastError = query.lastError().text();
    return false;
}

QVector<ResultsRun> ResultsStore::runs(const ResultsFilter& filter)
{
    m_lastError.clear();
    ResultsSqlFilter where(filter);
    QString sql =
        QStringLiteral("SELECT r.run_id, r.serial, r.model, r.station, r.operator, r.host, r.outcome, "
                       "r.started, r.ended, r.duration_ms, r.failing_check, r.message, r.warnings, "
                       "r.checks FROM runs r WHERE %1 ORDER BY r.started DESC, r.run_id DESC")
            .arg(where.condition());
    // Appended only when positive; zero or less returns every matching run.
    if (filter.limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(filter.limit);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(sql);
    where.bind(query);
    QVector<ResultsRun> runs;
    if (!query.exec() && !failed(query))
        return runs;
    while (query.next()) {
        ResultsRun run;
        run.runId = query.value(0).toString();
        run.serial = query.value(1).toString();
        run.model = query.value(2).toString();
        run.station = query.value(3).toString();
        run.operatorName = query.value(4).toString();
        run.host = query.value(5).toString();
        run.outcome = query.value(6).toString();
        run.started = timeFrom(query.value(7));
        run.ended = timeFrom(query.value(8));
        run.durationMs = query.value(9).toLongLong();
        run.failingCheck = query.value(10).toInt();
        run.message = query.value(11).toString();
        run.warnings = query.value(12).toInt();
        run.checks = query.value(13).toInt();
        runs << run;
    }
    return runs;
}

QJsonObject ResultsStore::record(const QString& runId)
{
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT record FROM records WHERE run_id = ?"));
    query.addBindValue(runId);
    // An unknown run gives an empty object with m_lastError empty; a database error gives the same
    // object with m_lastError set.
    if (!query.exec() && !failed(query))
        return {};
    if (!query.next())
        return {};
    QJsonObject record = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
    // The first result is released before the second query runs on the same connection.
    query.finish();
    QSqlQuery waveforms(m_db);
    waveforms.setForwardOnly(true);
    waveforms.prepare(QStringLiteral("SELECT position, points FROM waveforms WHERE run_id = ?"));
    waveforms.addBindValue(runId);
    if (!waveforms.exec() && !failed(waveforms))
        return {};
    QVector<ResultsWaveforms::Blob> blobs;
    while (waveforms.next())
        blobs.append({waveforms.value(0).toInt(), waveforms.value(1).toByteArray()});
    ResultsWaveforms::restore(record, blobs);
    return record;
}

QVector<ResultsYieldRow> ResultsStore::yield(const ResultsFilter& filter, ResultsYieldGrouping grouping)
{
    m_lastError.clear();
    // The query class writes its error straight into m_lastError.
    return ResultsYieldQuery(m_db, filter, grouping).rows(&m_lastError);
}

ResultsMeasurementStats ResultsStore::stats(const QString& measurement, const ResultsFilter& filter, int bins)
{
    m_lastError.clear();
    return ResultsMeasurementQuery(m_db, measurement, filter).stats(bins, &m_lastError);
}

QVector<ResultsMeasurementPoint> ResultsStore::series(const QString& measurement, const ResultsFilter& filter)
{
    m_lastError.clear();
    return ResultsMeasurementQuery(m_db, measurement, filter).series(&m_lastError);
}

bool ResultsStore::setCalibrated(const QString& stationSerial, const QDateTime& when, QString* error)
{
    // Checked before touching the database.
    if (stationSerial.isEmpty() || !when.isValid()) {
        *error = tr("A calibration needs the station's serial number and a time.");
        return false;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "INSERT INTO station_calibrations (station, calibrated_at) VALUES (?, ?) ON CONFLICT (station) DO "
        "UPDATE "
        "SET calibrated_at = CASE WHEN excluded.calibrated_at > station_calibrations.calibrated_at "
        "THEN excluded.calibrated_at ELSE station_calibrations.calibrated_at END"));
    query.addBindValue(stationSerial);
    query.addBindValue(when.toMSecsSinceEpoch());
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

QDateTime ResultsStore::calibratedAt(const QString& stationSerial)
{
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT calibrated_at FROM station_calibrations WHERE station = ?"));
    query.addBindValue(stationSerial);
    // An unknown station and a database error both give an invalid date; only the error sets
    // m_lastError.
    if ((!query.exec() && !failed(query)) || !query.next())
        return {};
    // Stored milliseconds come back as a UTC time.
    return timeFrom(query.value(0));
}
