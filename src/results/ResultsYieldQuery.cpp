#include "results/ResultsYieldQuery.h"

#include "results/ResultsSqlFilter.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace {
const qint64 s_dayMs = 86400000;
} // namespace

ResultsYieldQuery::ResultsYieldQuery(QSqlDatabase& db, const ResultsFilter& filter,
                                     ResultsYieldGrouping grouping)
    : m_db(db)
    , m_filter(filter)
    , m_grouping(grouping)
    , m_dayOffsetMs(qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000)
{
}

QString ResultsYieldQuery::groupExpression() const
{
    switch (m_grouping) {
    case ResultsYieldGrouping::Day:
        return groupOf(QStringLiteral("r.started"));
    case ResultsYieldGrouping::Station:
        return QStringLiteral("r.station");
    case ResultsYieldGrouping::Model:
        return QStringLiteral("r.model");
    case ResultsYieldGrouping::Operator:
        return QStringLiteral("r.operator");
    case ResultsYieldGrouping::None:
        break;
    }
    return QStringLiteral("CAST('' AS TEXT)");
}

QString ResultsYieldQuery::label(const QVariant& key) const
{
    if (m_grouping == ResultsYieldGrouping::Day)
        return QDate(1970, 1, 1).addDays(key.toLongLong()).toString(Qt::ISODate);
    return key.toString();
}

ResultsYieldRow& ResultsYieldQuery::rowFor(QVector<ResultsYieldRow>& rows, const QString& group)
{
    for (ResultsYieldRow& row : rows) {
        if (row.group == group)
            return row;
    }
    rows.append(ResultsYieldRow());
    rows.last().group = group;
    return rows.last();
}

// Our own numbers, not outside input: safe to put into the statement.
QString ResultsYieldQuery::groupOf(const QString& column) const
{
    return m_grouping == ResultsYieldGrouping::Day
               ? QStringLiteral("((%1 + %2) / %3)").arg(column).arg(m_dayOffsetMs).arg(s_dayMs)
               : QStringLiteral("0");
}

bool ResultsYieldQuery::chained() const
{
    const bool overTime = m_grouping == ResultsYieldGrouping::None || m_grouping == ResultsYieldGrouping::Day;
    // A serial number keeps or drops all of a unit's runs, a time span a stretch of its chain;
    // the other filters could drop a run between two others and break the chain.
    return overTime && m_filter.station.isEmpty() && m_filter.model.isEmpty() &&
           m_filter.operatorName.isEmpty() && m_filter.outcome.isEmpty();
}

// A run is its unit's first in the group when the run before it in the unit's chain is outside
// the group or the time span, and its last likewise with the run after it: one scan of the
// judged runs, no grouping per unit. Times are our own numbers: safe in the statement.
bool ResultsYieldQuery::judgedByChain(QVector<ResultsYieldRow>& rows, QString* error)
{
    ResultsSqlFilter where(m_filter);
    where.add(QStringLiteral("r.outcome IN ('PASS', 'FAIL')"));
    QString firstOutside =
        QStringLiteral("r.prev_started IS NULL OR %1 <> %2")
            .arg(groupOf(QStringLiteral("r.prev_started")), groupOf(QStringLiteral("r.started")));
    QString lastOutside =
        QStringLiteral("r.next_started IS NULL OR %1 <> %2")
            .arg(groupOf(QStringLiteral("r.next_started")), groupOf(QStringLiteral("r.started")));
    if (m_filter.since.isValid())
        firstOutside += QStringLiteral(" OR r.prev_started < %1").arg(m_filter.since.toMSecsSinceEpoch());
    if (m_filter.until.isValid())
        lastOutside += QStringLiteral(" OR r.next_started >= %1").arg(m_filter.until.toMSecsSinceEpoch());
    const QString sql =
        QStringLiteral("SELECT g, SUM(f), SUM(l * p), SUM(f * p), SUM(f * (1 - l)) "
                       "FROM (SELECT %1 AS g, CASE WHEN r.outcome = 'PASS' THEN 1 ELSE 0 END AS p, "
                       "CASE WHEN %2 THEN 1 ELSE 0 END AS f, CASE WHEN %3 THEN 1 ELSE 0 END AS l "
                       "FROM runs r WHERE %4) u GROUP BY g")
            .arg(groupExpression(), firstOutside, lastOutside, where.condition());
    QSqlQuery query(m_db);
    if (!exec(query, sql, where, error))
        return false;
    readJudged(query, rows);
    return true;
}

void ResultsYieldQuery::readJudged(QSqlQuery& query, QVector<ResultsYieldRow>& rows) const
{
    while (query.next()) {
        ResultsYieldRow& row = rowFor(rows, label(query.value(0)));
        row.tested = query.value(1).toInt();
        row.passed = query.value(2).toInt();
        row.firstPassPassed = query.value(3).toInt();
        row.retested = query.value(4).toInt();
        row.failed = row.tested - row.passed;
    }
}

bool ResultsYieldQuery::judged(QVector<ResultsYieldRow>& rows, QString* error)
{
    if (chained())
        return judgedByChain(rows, error);
    ResultsSqlFilter where(m_filter);
    where.add(QStringLiteral("r.outcome IN ('PASS', 'FAIL')"));
    // Per unit and group: its judged runs, and its first and last verdict, read from the lowest
    // bit of the earliest and the latest start (start × 2 + 1 marks a failure first, a pass
    // last), so that neither a sort per unit nor a window over all runs is needed.
    const QString sql =
        QStringLiteral(
            "SELECT g, COUNT(*), SUM(CASE WHEN last_key % 2 = 1 THEN 1 ELSE 0 END), "
            "SUM(CASE WHEN first_key % 2 = 0 THEN 1 ELSE 0 END), SUM(CASE WHEN n > 1 THEN 1 ELSE 0 END) "
            "FROM (SELECT %1 AS g, r.serial AS serial, COUNT(*) AS n, "
            "MIN(r.started * 2 + CASE WHEN r.outcome = 'FAIL' THEN 1 ELSE 0 END) AS first_key, "
            "MAX(r.started * 2 + CASE WHEN r.outcome = 'PASS' THEN 1 ELSE 0 END) AS last_key "
            "FROM runs r WHERE %2 GROUP BY %1, r.serial) u GROUP BY g")
            .arg(groupExpression(), where.condition());
    QSqlQuery query(m_db);
    if (!exec(query, sql, where, error))
        return false;
    readJudged(query, rows);
    return true;
}

bool ResultsYieldQuery::exec(QSqlQuery& query, const QString& sql, const ResultsSqlFilter& where,
                             QString* error)
{
    query.setForwardOnly(true);
    query.prepare(sql);
    where.bind(query);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

bool ResultsYieldQuery::unjudged(QVector<ResultsYieldRow>& rows, QString* error)
{
    ResultsSqlFilter where(m_filter);
    where.add(QStringLiteral("r.outcome IN ('ERROR', 'ABORTED')"));
    const QString sql =
        QStringLiteral("SELECT %1 AS g, SUM(CASE WHEN r.outcome = 'ERROR' THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN r.outcome = 'ABORTED' THEN 1 ELSE 0 END) "
                       "FROM runs r WHERE %2 GROUP BY g")
            .arg(groupExpression(), where.condition());
    QSqlQuery query(m_db);
    if (!exec(query, sql, where, error))
        return false;
    while (query.next()) {
        ResultsYieldRow& row = rowFor(rows, label(query.value(0)));
        row.errors = query.value(1).toInt();
        row.aborted = query.value(2).toInt();
    }
    return true;
}

QVector<ResultsYieldRow> ResultsYieldQuery::rows(QString* error)
{
    QVector<ResultsYieldRow> rows;
    if (!judged(rows, error) || !unjudged(rows, error))
        return {};
    for (ResultsYieldRow& row : rows)
        row.firstPassYield = row.tested > 0 ? double(row.firstPassPassed) / row.tested
                                            : std::numeric_limits<double>::quiet_NaN();
    std::sort(rows.begin(), rows.end(),
              [](const ResultsYieldRow& a, const ResultsYieldRow& b) { return a.group < b.group; });
    return rows;
}
