#pragma once

#include "results/ResultsFilter.h"
#include "results/ResultsYield.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class QSqlQuery;
class ResultsSqlFilter;

// Yield per group, computed by the database: one row per unit and group, then per group, so
// that no run is fetched.
class ResultsYieldQuery
{
public:
    ResultsYieldQuery(QSqlDatabase& db, const ResultsFilter& filter, ResultsYieldGrouping grouping);

    // Ordered by group; empty with `error` set when a query fails.
    QVector<ResultsYieldRow> rows(QString* error);

    // The group's label from the grouping column ("2026-12-13" for a day number).
    QString label(const QVariant& key) const;

private:
    QString groupExpression() const;
    // The day number of a time column; a constant without days.
    QString groupOf(const QString& column) const;
    // Whether the runs' chains answer this query (see ResultsRunChain).
    bool chained() const;
    bool judged(QVector<ResultsYieldRow>& rows, QString* error);
    bool judgedByChain(QVector<ResultsYieldRow>& rows, QString* error);
    // Rows of group, tested, passed, first pass, retested.
    void readJudged(QSqlQuery& query, QVector<ResultsYieldRow>& rows) const;
    bool unjudged(QVector<ResultsYieldRow>& rows, QString* error);
    // Prepares `sql` with the filter's values and runs it, forward only.
    bool exec(QSqlQuery& query, const QString& sql, const ResultsSqlFilter& where, QString* error);
    static ResultsYieldRow& rowFor(QVector<ResultsYieldRow>& rows, const QString& group);

    QSqlDatabase& m_db;
    ResultsFilter m_filter;
    ResultsYieldGrouping m_grouping;
    // Days are the local calendar days: the local offset from UTC at the time of the query.
    qint64 m_dayOffsetMs;
};
