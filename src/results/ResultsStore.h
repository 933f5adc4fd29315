#pragma once

#include "results/ResultsFilter.h"
#include "results/ResultsLocation.h"
#include "results/ResultsMeasurementStats.h"
#include "results/ResultsRun.h"
#include "results/ResultsStatements.h"
#include "results/ResultsWaveforms.h"
#include "results/ResultsYield.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <memory>

class QSqlQuery;
class ResultsRecordRow;

// The results store: every production run's record with its measurements, and the stations'
// calibration dates, in SQLite or PostgreSQL. One object is one connection and belongs to the
// thread that opened it; open one per thread. The schema is created or migrated on open.
class ResultsStore
{
    Q_DECLARE_TR_FUNCTIONS(ResultsStore)

public:
    ~ResultsStore();
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Null with `error` set when the store cannot be reached, read or migrated.
    static std::unique_ptr<ResultsStore> open(const ResultsLocation& where, QString* error);

    const ResultsLocation& location() const { return m_location; }

    // Stores a record (schema 2) with its measurements. A record whose runId is stored already
    // is taken as stored: delivering it twice changes nothing. False with `error` set when the
    // record is unusable (no runId, no start) or the store fails.
    bool submit(const QJsonObject& record, QString* error);
    // Several records in one transaction: all or none.
    bool submitAll(const QVector<QJsonObject>& records, QString* error);

    // Newest first, at most filter.limit.
    QVector<ResultsRun> runs(const ResultsFilter& filter);
    // The whole record as submitted (a waveform value JSON cannot hold, such as NaN, reads as
    // null, as it would from the record's text); empty when there is no such run.
    QJsonObject record(const QString& runId);
    QVector<ResultsYieldRow> yield(const ResultsFilter& filter, ResultsYieldGrouping grouping);
    // `bins` bars between the smallest and the largest value.
    ResultsMeasurementStats stats(const QString& measurement, const ResultsFilter& filter, int bins = 20);
    // Oldest first.
    QVector<ResultsMeasurementPoint> series(const QString& measurement, const ResultsFilter& filter);

    // When the station was last calibrated (Cal Zeros or Cal Gains); keeps the later of the
    // stored and the given time.
    bool setCalibrated(const QString& stationSerial, const QDateTime& when, QString* error);
    // Invalid when the store does not know.
    QDateTime calibratedAt(const QString& stationSerial);

    // The last error of a query (runs, record, yield, stats, series answer empty then).
    QString lastError() const { return m_lastError; }

private:
    ResultsStore(const ResultsLocation& where, const QString& connectionName);

    bool connect(QString* error);
    bool insert(const ResultsRecordRow& row, const QJsonObject& record, QString* error);
    bool insertMeasurements(const ResultsRecordRow& row, QString* error);
    bool insertWaveforms(const QString& runId, const QVector<ResultsWaveforms::Blob>& blobs, QString* error);
    // Keeps the query's error as lastError(); answers false.
    bool failed(const QSqlQuery& query);

    ResultsLocation m_location;
    QString m_connectionName;
    QSqlDatabase m_db;
    ResultsStatements m_statements;
    QString m_lastError;
};
