#pragma once

#include "results/ResultsFilter.h"

#include <QJsonObject>
#include <QString>

class CliContext;
class CliResultsTable;
class ResultsStore;

// The summaries of tarvo-cli results: yield per group, one measurement's statistics, and a
// record's measurements as a table.
class CliResultsReports
{
public:
    static int yield(CliContext& context, ResultsStore& store, const ResultsFilter& filter);
    static int stats(CliContext& context, ResultsStore& store, const QString& measurement,
                     const ResultsFilter& filter);
    // One row per measurement of a record: check, name, value, unit, limits, outcome.
    static CliResultsTable measurements(const QJsonObject& record);
};
