#pragma once

#include "results/ResultsFilter.h"

#include <QString>
#include <QVariantList>

class QSqlQuery;

// A filter as an SQL condition on the runs table (alias `r`), its values bound by position so
// that no text typed by an operator becomes part of a statement.
class ResultsSqlFilter
{
public:
    // `timeTable` is the alias whose `started` the times compare: "r", or "m" for the
    // measurements alone when the filter names nothing else.
    explicit ResultsSqlFilter(const ResultsFilter& filter, const char* timeTable = "r");
    // Whether the filter needs the runs table (it names a unit, station, model, operator or
    // outcome).
    static bool namesRuns(const ResultsFilter& filter);

    // "r.serial = ? AND …", or "1 = 1" when the filter leaves everything open.
    QString condition() const { return m_condition; }
    // Adds a further condition with its values (in order of the placeholders).
    void add(const QString& condition, const QVariantList& values = {});
    // Binds the values, after those the caller bound for earlier placeholders.
    void bind(QSqlQuery& query) const;
    const QVariantList& values() const { return m_values; }

private:
    void addText(const char* column, const QString& value);

    QString m_condition;
    QVariantList m_values;
};
