/*
 * Builds the yield and stats reports and the measurement table of one run record. Each report asks
 * the store once, checks lastError, then fills a table for text or CSV and a JSON object in step,
 * and passes both to CliResultsCommand::report. stats writes its own aligned text unless --csv or
 * --json is given. Figures that are not finite become null in JSON and "-" or a short explanation
 * in the text.
 */
#include "app/cli/CliResultsReports.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliResultsCommand.h"
#include "app/cli/CliResultsTable.h"
#include "results/ResultsStore.h"

#include <QJsonArray>
#include <cmath>

namespace {
// The index of a word here is cast to ResultsYieldGrouping and names the first column; "none" at
// index 0 is used when --by is not given.
const QStringList s_groupings = {QStringLiteral("none"), QStringLiteral("day"), QStringLiteral("station"),
                                 QStringLiteral("model"), QStringLiteral("operator")};
// The number of '#' characters in the longest histogram bar.
const int s_histogramWidth = 40;

// JSON has no NaN: an undefined figure is null.
QJsonValue number(double value)
{
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue();
}

QJsonValue limits(const ResultsLimits& limits)
{
    // Valid limits become a two-element array [minimum, maximum]; otherwise the value is null.
    return limits.valid ? QJsonValue(QJsonArray{limits.minimum, limits.maximum}) : QJsonValue();
}

QString limitsText(const ResultsLimits& limits)
{
    return limits.valid
               ? QStringLiteral("%1 .. %2")
                     .arg(CliResultsTable::text(limits.minimum), CliResultsTable::text(limits.maximum))
               : QStringLiteral("none");
}

QVariant percent(double fraction)
{
    // A fraction of 0.9234 shows as "92.3 %", and a fraction that is not finite shows as "-".
    return std::isfinite(fraction) ? QVariant(QString::number(fraction * 100, 'f', 1) + QStringLiteral(" %"))
                                   : QVariant(QStringLiteral("-"));
}

QString statsLine(const char* label, const QString& value)
{
    // The label and its colon are padded to 18 columns so that the stats values line up.
    return (QLatin1String(label) + QLatin1Char(':')).leftJustified(18) + value;
}
} // namespace

int CliResultsReports::yield(CliContext& context, ResultsStore& store, const ResultsFilter& filter)
{
    const QString by = context.options().optionValue(QStringLiteral("--by"));
    // The word is matched without regard to case; an unknown word gives index -1 and a usage
    // error.
    const int grouping = by.isEmpty() ? 0 : int(s_groupings.indexOf(by.toLower()));
    if (grouping < 0)
        return context.usageError(
            QStringLiteral("--by takes day, station, model or operator, not %1").arg(by));
    const QVector<ResultsYieldRow> rows = store.yield(filter, ResultsYieldGrouping(grouping));
    if (!store.lastError().isEmpty())
        return context.fail(store.lastError());
    CliResultsTable table({s_groupings.at(grouping), QStringLiteral("tested"), QStringLiteral("passed"),
                           QStringLiteral("first-pass yield"), QStringLiteral("retested"),
                           QStringLiteral("failed"), QStringLiteral("errors"), QStringLiteral("aborted")});
    const bool csv = context.options().hasOption(QStringLiteral("--csv"));
    QJsonArray groups;
    for (const ResultsYieldRow& row : rows) {
        // Runs without a station (nothing could be connected) form a group without a name.
        const QString group = row.group.isEmpty() && !csv ? QStringLiteral("-") : row.group;
        table.add({group, row.tested, row.passed,
                   csv ? QVariant(row.firstPassYield) : percent(row.firstPassYield), row.retested, row.failed,
                   row.errors, row.aborted});
        groups.append(QJsonObject{{QStringLiteral("group"), row.group},
                                  {QStringLiteral("tested"), row.tested},
                                  {QStringLiteral("passed"), row.passed},
                                  {QStringLiteral("firstPassPassed"), row.firstPassPassed},
                                  {QStringLiteral("firstPassYield"), number(row.firstPassYield)},
                                  {QStringLiteral("retested"), row.retested},
                                  {QStringLiteral("failed"), row.failed},
                                  {QStringLiteral("errors"), row.errors},
                                  {QStringLiteral("aborted"), row.aborted}});
    }
    return CliResultsCommand::report(
        context,
        QJsonObject{{QStringLiteral("by"), s_groupings.at(grouping)}, {QStringLiteral("groups"), groups}},
        table);
}

int CliResultsReports::stats(CliContext& context, ResultsStore& store, const QString& measurement,
                             const ResultsFilter& filter)
{
    const QString binsText = context.options().optionValue(QStringLiteral("--bins"));
    bool ok = true;
    // The default is 20 bars; anything outside 1 to 1000, or text that is not a number, is
    // refused.
    const int bins = binsText.isEmpty() ? 20 : binsText.toInt(&ok);
    if (!ok || bins < 1 || bins > 1000)
        return context.usageError(
            QStringLiteral("--bins needs a number from 1 to 1000, not %1").arg(binsText));
    const ResultsMeasurementStats s = store.stats(measurement, filter, bins);
    if (!store.lastError().isEmpty())
        return context.fail(store.lastError());
    // A measurement without values is a failure, not an empty report.
    if (s.count == 0)
        return context.fail(QStringLiteral("no values of %1 in the results store").arg(measurement));
    CliResultsTable table({QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("count")});
    QJsonArray histogram;
    // Starting at 1 keeps the bar division defined when every bin is empty.
    int highest = 1;
    for (const ResultsHistogramBin& bin : s.histogram)
        highest = std::max(highest, bin.count);
    QStringList lines{statsLine("Measurement", s.name + (s.unit.isEmpty() ? QString() : " [" + s.unit + "]")),
                      statsLine("Count", QString::number(s.count)),
                      statsLine("Mean", CliResultsTable::text(s.mean)),
                      statsLine("Std. deviation", CliResultsTable::text(s.stddev)),
                      statsLine("Min", CliResultsTable::text(s.min)),
                      statsLine("Max", CliResultsTable::text(s.max)),
                      statsLine("Tight limits", limitsText(s.tight)),
                      statsLine("Tolerant limits", limitsText(s.tolerant)),
                      statsLine("Cpk", std::isfinite(s.cpk)
                                           ? QString::number(s.cpk, 'f', 3)
                                           : QStringLiteral("- (no tight limits or no spread)")),
                      QStringLiteral("Histogram:")};
    for (const ResultsHistogramBin& bin : s.histogram) {
        table.add({bin.from, bin.to, bin.count});
        histogram.append(QJsonObject{{QStringLiteral("from"), bin.from},
                                     {QStringLiteral("to"), bin.to},
                                     {QStringLiteral("count"), bin.count}});
        // The lower bound is right-aligned in 12 columns, the upper bound left-aligned in 12, and
        // the count right-aligned in 7. The bar scales to the fullest bin: a count of 5 against a
        // highest count of 20 gives 5 * 40 / 20 = 10 '#', and the fullest bin gets 40.
        lines << QStringLiteral("  %1 .. %2 %3 %4")
                     .arg(CliResultsTable::text(bin.from), 12)
                     .arg(CliResultsTable::text(bin.to), -12)
                     .arg(bin.count, 7)
                     .arg(QString(bin.count * s_histogramWidth / highest, QLatin1Char('#')));
    }
    const QJsonObject json{{QStringLiteral("name"), s.name},
                           {QStringLiteral("unit"), s.unit},
                           {QStringLiteral("count"), s.count},
                           {QStringLiteral("mean"), number(s.mean)},
                           {QStringLiteral("stddev"), number(s.stddev)},
                           {QStringLiteral("min"), number(s.min)},
                           {QStringLiteral("max"), number(s.max)},
                           {QStringLiteral("tight"), limits(s.tight)},
                           {QStringLiteral("tolerant"), limits(s.tolerant)},
                           {QStringLiteral("cpk"), number(s.cpk)},
                           {QStringLiteral("histogram"), histogram}};
    // The text form differs from the table, so report is used only for CSV or JSON.
    if (context.options().hasOption(QStringLiteral("--csv")) ||
        context.options().hasOption(QStringLiteral("--json")))
        return CliResultsCommand::report(context, json, table);
    context.out() << lines.join(QLatin1Char('\n')) << Qt::endl;
    return CliSuccess;
}

CliResultsTable CliResultsReports::measurements(const QJsonObject& record)
{
    CliResultsTable table({QStringLiteral("check"), QStringLiteral("name"), QStringLiteral("value"),
                           QStringLiteral("unit"), QStringLiteral("tight min"), QStringLiteral("tight max"),
                           QStringLiteral("tolerant min"), QStringLiteral("tolerant max"),
                           QStringLiteral("outcome")});
    // Reads element i of a limits array such as tight or tolerant; a missing or non-numeric bound
    // becomes an empty string, which leaves the CSV cell blank.
    auto bound = [](const QJsonObject& m, const char* key, int i) {
        const QJsonValue v = m.value(QLatin1String(key)).toArray().at(i);
        return v.isDouble() ? QVariant(v.toDouble()) : QVariant(QString());
    };
    // Every measurement of every step becomes one row, headed by its step number. A missing number
    // reads as 0, and missing text reads as empty.
    for (const QJsonValue& stepValue : record.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject step = stepValue.toObject();
        for (const QJsonValue& value : step.value(QStringLiteral("measurements")).toArray()) {
            const QJsonObject m = value.toObject();
            const QJsonValue v = m.value(QStringLiteral("value"));
            table.add({step.value(QStringLiteral("number")).toInt(),
                       m.value(QStringLiteral("name")).toString(),
                       v.isDouble() ? QVariant(v.toDouble()) : QVariant(QString()),
                       m.value(QStringLiteral("unit")).toString(), bound(m, "tight", 0), bound(m, "tight", 1),
                       bound(m, "tolerant", 0), bound(m, "tolerant", 1),
                       m.value(QStringLiteral("outcome")).toString()});
        }
    }
    return table;
}
