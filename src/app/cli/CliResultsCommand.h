#pragma once

#include "app/cli/CliCommand.h"
#include "results/ResultsFilter.h"

#include <QByteArray>
#include <QJsonValue>

class CliResultsTable;
class ResultsStore;

// tarvo-cli results [list | show RUN | yield [--by day|station|model|operator] | stats
// MEASUREMENT [--bins N]] with the filters --serial, --station, --model, --operator, --since,
// --until, --outcome, and --json or --csv FILE ("-" for the standard output): the production
// runs kept in the results store (--results URL).
class CliResultsCommand : public CliCommand
{
public:
    QString name() const override;
    QString synopsis() const override;
    QString summary() const override;
    QString details() const override;
    QList<QCommandLineOption> options() const override;
    int maximumArguments() const override { return 2; }
    int run(CliContext& context) override;

    // "2026-12-13" (the local day: since its start, until its end) or an ISO 8601 date and
    // time (local without an offset); invalid for anything else.
    static QDateTime parseTime(const QString& text, bool endOfDay);
    // Writes the table as CSV to --csv FILE ("-": the output); false with the failure written.
    static bool writeCsv(CliContext& context, const CliResultsTable& table);
    // Writes the JSON document, or the CSV when --csv is given, or the text table.
    static int report(CliContext& context, const QJsonValue& json, const CliResultsTable& table);

private:
    // The filter of the options; false with the usage error written.
    static bool parseFilter(CliContext& context, ResultsFilter& filter);
    static int list(CliContext& context, ResultsStore& store, const ResultsFilter& filter);
    static int show(CliContext& context, ResultsStore& store, const QString& runId);
};
