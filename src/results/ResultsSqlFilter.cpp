/*
 * Builds a WHERE condition from the filter by appending equality tests on run columns and
 * start-time bounds. Each test's value goes into m_values in placeholder order, and bind adds them
 * to a query by position. "1 = 1" stands for an empty condition and is replaced by the first real
 * one added.
 */
#include "results/ResultsSqlFilter.h"

#include <QSqlQuery>

bool ResultsSqlFilter::namesRuns(const ResultsFilter& filter)
{
    return !filter.serial.isEmpty() || !filter.station.isEmpty() || !filter.model.isEmpty() ||
           !filter.operatorName.isEmpty() || !filter.outcome.isEmpty();
}

ResultsSqlFilter::ResultsSqlFilter(const ResultsFilter& filter, const char* timeTable)
{
    addText("r.serial", filter.serial);
    addText("r.station", filter.station);
    addText("r.model", filter.model);
    addText("r.operator", filter.operatorName);
    // Compared in upper case, so "pass" matches the stored PASS.
    addText("r.outcome", filter.outcome.toUpper());
    if (filter.since.isValid())
        add(QLatin1String(timeTable) + QStringLiteral(".started >= ?"), {filter.since.toMSecsSinceEpoch()});
    if (filter.until.isValid())
        add(QLatin1String(timeTable) + QStringLiteral(".started < ?"), {filter.until.toMSecsSinceEpoch()});
    if (m_condition.isEmpty())
        m_condition = QStringLiteral("1 = 1");
}

void ResultsSqlFilter::addText(const char* column, const QString& value)
{
    if (!value.isEmpty())
        add(QLatin1String(column) + QStringLiteral(" = ?"), {value});
}

void ResultsSqlFilter::add(const QString& condition, const QVariantList& values)
{
    // Replaces the "1 = 1" placeholder, so a condition added after construction does not become "1
    // = 1 AND …".
    if (m_condition.isEmpty() || m_condition == QLatin1String("1 = 1"))
        m_condition = condition;
    else
        m_condition += QStringLiteral(" AND ") + condition;
    m_values += values;
}

void ResultsSqlFilter::bind(QSqlQuery& query) const
{
    // addBindValue appends after values the caller bound earlier, so this order must match the
    // placeholders in the condition.
    for (const QVariant& value : m_values)
        query.addBindValue(value);
}
