/*
 * Runs the results command. run checks the query word and the argument count, refuses --json
 * together with --csv, builds the filter and the store location from the options, opens the store,
 * and dispatches to list, show, or the yield and stats reports. Each query reads the store, checks
 * lastError, and hands a JSON value and a table to report, which picks the output form. Usage
 * problems return through usageError, and store or file failures return through fail.
 */
#include "app/cli/CliResultsCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliOutputFile.h"
#include "app/cli/CliReport.h"
#include "app/cli/CliResultsOption.h"
#include "app/cli/CliResultsReports.h"
#include "app/cli/CliResultsTable.h"
#include "results/ResultsStore.h"

#include <QJsonArray>
#include <QSaveFile>

namespace {
// Option names as CliOptions keeps them, with their leading dashes.
const QString s_json = QStringLiteral("--json");
const QString s_csv = QStringLiteral("--csv");
// The outcomes --outcome accepts, compared after upper-casing.
const QStringList s_outcomes = {QStringLiteral("PASS"), QStringLiteral("FAIL"), QStringLiteral("ERROR"),
                                QStringLiteral("ABORTED")};

QString isoOrNull(const QDateTime& when)
{
    // The time is given in UTC with a zero offset and milliseconds; an invalid time becomes an
    // empty string.
    return when.isValid() ? when.toUTC().toOffsetFromUtc(0).toString(Qt::ISODateWithMs) : QString();
}

// One run as a JSON object. An invalid start becomes an empty string, while an invalid end becomes
// null.
QJsonObject runJson(const ResultsRun& run)
{
    return {{QStringLiteral("runId"), run.runId},
            {QStringLiteral("serial"), run.serial},
            {QStringLiteral("model"), run.model},
            {QStringLiteral("station"), run.station},
            {QStringLiteral("operator"), run.operatorName},
            {QStringLiteral("host"), run.host},
            {QStringLiteral("outcome"), run.outcome},
            {QStringLiteral("started"), isoOrNull(run.started)},
            {QStringLiteral("ended"), run.ended.isValid() ? QJsonValue(isoOrNull(run.ended)) : QJsonValue()},
            {QStringLiteral("durationMs"), double(run.durationMs)},
            {QStringLiteral("failingCheck"), run.failingCheck},
            {QStringLiteral("message"), run.message},
            {QStringLiteral("warnings"), run.warnings},
            {QStringLiteral("checks"), run.checks}};
}
} // namespace

QString CliResultsCommand::name() const
{
    return QStringLiteral("results");
}

QString CliResultsCommand::synopsis() const
{
    return QStringLiteral("[list | show RUN | yield | stats MEASUREMENT]");
}

QString CliResultsCommand::summary() const
{
    return QStringLiteral("the production runs in the results store: list and filter them, show one run's "
                          "record, the yield, or one measurement's statistics");
}

QString CliResultsCommand::details() const
{
    return QStringLiteral("list (the default) shows the newest runs first; show RUN prints the run's whole "
                          "record (JSON, or its "
                          "measurements with --csv); yield counts tested units, passed units, first-pass "
                          "yield, retested units, "
                          "and the runs that ended ERROR or ABORTED apart from the failures; stats "
                          "MEASUREMENT gives count, mean, "
                          "standard deviation, min, max, Cpk against the tight limits and a histogram. "
                          "--since and --until take "
                          "a day (2026-12-13, the local day) or a date and time (2026-12-13T14:00:00).");
}

QList<QCommandLineOption> CliResultsCommand::options() const
{
    // Builds an option that takes a value, shown as valueName in the help.
    auto value = [](const char* name, const char* text, const char* valueName) {
        return QCommandLineOption(QLatin1String(name), QLatin1String(text), QLatin1String(valueName));
    };
    return {
        CliResultsOption::option(),
        value("serial", "only the runs of this unit", "SERIAL"),
        value("model", "only the runs of this model (e.g. \"VYR-D HW2\")", "NAME"),
        value("operator", "only the runs of this operator", "NAME"),
        value("outcome", "only the runs with this outcome: PASS, FAIL, ERROR or ABORTED", "OUTCOME"),
        value("since", "only the runs started at or after this day or time", "TIME"),
        value("until", "only the runs started before the end of this day, or before this time", "TIME"),
        value("limit", "list at most N runs (default 1000; 0: all)", "N"),
        value("by", "yield per day, station, model or operator", "GROUPING"),
        value("bins", "bars of the stats histogram (default 20)", "N"),
        CliReport::jsonOption(),
        value("csv", "write CSV to FILE instead of the text (\"-\": the standard output)", "FILE"),
    };
}

QDateTime CliResultsCommand::parseTime(const QString& text, bool endOfDay)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    // A bare day must be exactly ten characters. For --until it becomes midnight of the following
    // day, so the exclusive end still covers the whole named day; for --since it is that day's own
    // midnight.
    if (day.isValid() && text.size() == 10)
        return QDateTime(endOfDay ? day.addDays(1) : day, QTime(0, 0), Qt::LocalTime);
    // Longer text is parsed as an ISO date and time; text that fails gives an invalid QDateTime,
    // which parseFilter reports as a usage error.
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

bool CliResultsCommand::parseFilter(CliContext& context, ResultsFilter& filter)
{
    const CliOptions& options = context.options();
    filter.serial = options.optionValue(QStringLiteral("--serial"));
    // The station filter comes from the shared station serial option, not from an option of this
    // command.
    filter.station = options.stationSerial;
    filter.model = options.optionValue(QStringLiteral("--model"));
    filter.operatorName = options.optionValue(QStringLiteral("--operator"));
    // Upper-casing lets "pass" match PASS, while the error message quotes the text as it was
    // given.
    filter.outcome = options.optionValue(QStringLiteral("--outcome")).toUpper();
    if (!filter.outcome.isEmpty() && !s_outcomes.contains(filter.outcome)) {
        context.usageError(QStringLiteral("unknown outcome %1 (PASS, FAIL, ERROR or ABORTED)")
                               .arg(options.optionValue(QStringLiteral("--outcome"))));
        return false;
    }
    // One loop body serves --since and then --until, and only --until is parsed to the end of its
    // day.
    for (const bool until : {false, true}) {
        const QString name = until ? QStringLiteral("--until") : QStringLiteral("--since");
        const QString text = options.optionValue(name);
        QDateTime& when = until ? filter.until : filter.since;
        when = text.isEmpty() ? QDateTime() : parseTime(text, until);
        if (!text.isEmpty() && !when.isValid()) {
            context.usageError(
                QStringLiteral("%1 needs a day (2026-12-13) or a time (2026-12-13T14:00:00), not %2")
                    .arg(name, text));
            return false;
        }
    }
    const QString limit = options.optionValue(QStringLiteral("--limit"));
    bool ok = true;
    // Without --limit the filter keeps its own default. Text that is not a number clears ok, a
    // negative number is refused, and 0 is accepted.
    filter.limit = limit.isEmpty() ? filter.limit : limit.toInt(&ok);
    if (!ok || filter.limit < 0) {
        context.usageError(QStringLiteral("--limit needs a number of runs, not %1").arg(limit));
        return false;
    }
    return true;
}

bool CliResultsCommand::writeCsv(CliContext& context, const CliResultsTable& table)
{
    const QString path = context.options().optionValue(s_csv);
    // "-" sends the CSV to the standard output instead of a file.
    if (path == QLatin1String("-")) {
        context.out() << QString::fromUtf8(table.csv());
        context.out().flush();
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an older file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(table.csv()) < 0 || !file.commit()) {
        // When CliOutputFile finds a plainer reason it is shown; otherwise the save file's own
        // error string is used.
        const QString reason = CliOutputFile::check(path);
        context.fail(reason.isEmpty() ? QStringLiteral("cannot write %1: %2").arg(path, file.errorString())
                                      : reason);
        return false;
    }
    return true;
}

int CliResultsCommand::report(CliContext& context, const QJsonValue& json, const CliResultsTable& table)
{
    // --csv is tested before --json; run has already refused the two together.
    if (context.options().hasOption(s_csv))
        return writeCsv(context, table) ? CliSuccess : CliDeviceOrFileError;
    if (context.options().hasOption(s_json))
        CliReport::writeJson(context.out(), json);
    else
        table.writeText(context.out());
    return CliSuccess;
}

int CliResultsCommand::list(CliContext& context, ResultsStore& store, const ResultsFilter& filter)
{
    const QVector<ResultsRun> runs = store.runs(filter);
    if (!store.lastError().isEmpty())
        return context.fail(store.lastError());
    CliResultsTable table({QStringLiteral("started"), QStringLiteral("outcome"), QStringLiteral("serial"),
                           QStringLiteral("model"), QStringLiteral("station"), QStringLiteral("operator"),
                           QStringLiteral("checks"), QStringLiteral("warnings"), QStringLiteral("run"),
                           QStringLiteral("message")});
    QJsonArray array;
    for (const ResultsRun& run : runs) {
        // A failing check number above zero prefixes the message, so check 3 with message M reads
        // "check 3: M".
        const QString message = run.failingCheck > 0
                                    ? QStringLiteral("check %1: %2").arg(run.failingCheck).arg(run.message)
                                    : run.message;
        table.add({run.started, run.outcome, run.serial, run.model, run.station, run.operatorName, run.checks,
                   run.warnings, run.runId, message});
        array.append(runJson(run));
    }
    // Only the text form says "No runs."; JSON still gets an empty runs array, and CSV still goes
    // through the table.
    if (runs.isEmpty() && !context.options().hasOption(s_json) && !context.options().hasOption(s_csv)) {
        context.out() << "No runs." << Qt::endl;
        return CliSuccess;
    }
    return report(context, QJsonObject{{QStringLiteral("runs"), array}}, table);
}

int CliResultsCommand::show(CliContext& context, ResultsStore& store, const QString& runId)
{
    const QJsonObject record = store.record(runId);
    // The store error is tested before the empty record, so a failed query is not reported as a
    // missing run.
    if (!store.lastError().isEmpty())
        return context.fail(store.lastError());
    if (record.isEmpty())
        return context.fail(
            QStringLiteral("no run %1 in the results store %2").arg(runId, store.location().displayName()));
    // With --csv the run's measurements go out as a table; otherwise the whole record is written
    // as JSON even without --json.
    if (context.options().hasOption(s_csv))
        return writeCsv(context, CliResultsReports::measurements(record)) ? CliSuccess : CliDeviceOrFileError;
    CliReport::writeJson(context.out(), record);
    return CliSuccess;
}

int CliResultsCommand::run(CliContext& context)
{
    const QStringList arguments = context.options().arguments;
    // With no argument the query defaults to list.
    const QString what = arguments.value(0, QStringLiteral("list"));
    // show and stats take a second argument; list and yield take none.
    const int needed = what == QLatin1String("show") || what == QLatin1String("stats") ? 2 : 1;
    if (!QStringList{"list", "show", "yield", "stats"}.contains(what))
        return context.usageError(QStringLiteral("unknown query %1 (list, show, yield or stats)").arg(what));
    // No arguments passes, because list is the default. For example, "show" alone has one argument
    // instead of two and gets "show needs a RUN", while "list x" has two instead of one and gets
    // "unexpected argument x".
    if (arguments.size() > 0 && arguments.size() != needed)
        return context.usageError(
            needed == 2 ? QStringLiteral("%1 needs %2")
                              .arg(what, what == QLatin1String("show") ? "a RUN" : "a MEASUREMENT")
                        : QStringLiteral("unexpected argument %1").arg(arguments.value(1)));
    if (context.options().hasOption(s_json) && context.options().hasOption(s_csv))
        return context.usageError(QStringLiteral("--json and --csv exclude each other"));
    ResultsFilter filter;
    ResultsLocation where;
    // Both helpers have already written their usage errors, so only the exit code is returned
    // here.
    if (!parseFilter(context, filter) || !CliResultsOption::location(context, where))
        return CliUsageError;
    QString error;
    // The unique_ptr owns the store, which is released when run returns.
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(where, &error);
    if (!pStore)
        return context.fail(error);
    if (what == QLatin1String("show"))
        return show(context, *pStore, arguments.at(1));
    if (what == QLatin1String("yield"))
        return CliResultsReports::yield(context, *pStore, filter);
    if (what == QLatin1String("stats"))
        return CliResultsReports::stats(context, *pStore, arguments.at(1), filter);
    return list(context, *pStore, filter);
}
