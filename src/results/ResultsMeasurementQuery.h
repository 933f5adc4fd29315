#pragma once

#include "results/ResultsFilter.h"
#include "results/ResultsMeasurementStats.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

class ResultsSqlFilter;

// One measurement (by name) over the runs of a filter: its statistics, computed by the
// database in a few aggregate queries, and its values in time order.
class ResultsMeasurementQuery
{
public:
    ResultsMeasurementQuery(QSqlDatabase& db, const QString& measurement, const ResultsFilter& filter);

    // count 0 when there are no values; `error` set when a query fails.
    ResultsMeasurementStats stats(int bins, QString* error);
    QVector<ResultsMeasurementPoint> series(QString* error);

    // min(max − mean, mean − min) / 3σ, NaN where it is undefined.
    static double cpk(double mean, double stddev, const ResultsLimits& limits);

private:
    ResultsSqlFilter where() const;
    QString from() const;
    bool summary(ResultsMeasurementStats& stats, double shift, QString* error);
    // The unit and limits of the newest run, and its value.
    bool limits(ResultsMeasurementStats& stats, double& newest, QString* error);
    bool histogram(ResultsMeasurementStats& stats, int bins, QString* error);

    QSqlDatabase& m_db;
    QString m_measurement;
    ResultsFilter m_filter;
};
