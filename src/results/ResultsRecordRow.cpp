/*
 * Turns one JSON run record into a ResultsRun and a list of measurement rows for the results
 * store. read first checks the two keys the store needs, runId and start time. It then fills the
 * run fields through small readers that turn a missing or wrongly typed value into empty, zero or
 * nullopt. readMeasurements then collects the measurements of the check steps.
 */
#include "results/ResultsRecordRow.h"

#include <QJsonArray>
#include <QJsonValue>
#include <cmath>

namespace {
QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

std::optional<double> number(const QJsonValue& value)
{
    // Only JSON numbers count: a string such as "3.2", or null, reads as absent rather than as 0.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

int integer(const QJsonValue& value)
{
    // A non-number reads as 0. A magnitude of 1e9 or more also becomes 0, which keeps the
    // conversion within int, and fractions truncate toward zero (3.7 gives 3, −3.7 gives −3).
    const double d = value.toDouble(0);
    return std::isfinite(d) && std::abs(d) < 1e9 ? int(d) : 0;
}
} // namespace

std::optional<qint64> ResultsRecordRow::time(const QJsonValue& value)
{
    // A value that is not a string reads as an empty string and fails to parse.
    const QDateTime when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    return when.toMSecsSinceEpoch();
}

bool ResultsRecordRow::read(const QJsonObject& record, ResultsRecordRow& row, QString* error)
{
    // The row is reset first, so after a failure it holds no data from an earlier call.
    row = ResultsRecordRow();
    ResultsRun& run = row.run;
    run.runId = text(record, "runId");
    if (run.runId.isEmpty() || run.runId.size() > MaximumIdLength) {
        *error = tr("The record has no usable runId.");
        return false;
    }
    const std::optional<qint64> started = time(record.value(QLatin1String("started")));
    if (!started) {
        *error = tr("The record %1 has no valid start time.").arg(run.runId);
        return false;
    }
    run.started = QDateTime::fromMSecsSinceEpoch(*started, Qt::UTC);
    // An end that is absent or unparsable leaves run.ended invalid; the record is not refused for
    // it.
    if (const auto ended = time(record.value(QLatin1String("ended"))))
        run.ended = QDateTime::fromMSecsSinceEpoch(*ended, Qt::UTC);
    const QJsonObject device = record.value(QLatin1String("device")).toObject();
    const QJsonObject station = record.value(QLatin1String("station")).toObject();
    run.serial = text(device, "serial");
    run.model = text(device, "model");
    run.station = text(station, "serial");
    run.operatorName = text(record, "operator");
    run.host = text(record, "host");
    // Upper-cased, so "pass" and "PASS" are stored the same way.
    run.outcome = text(record, "outcome").toUpper();
    run.durationMs = qint64(number(record.value(QLatin1String("durationMs"))).value_or(0));
    run.failingCheck =
        integer(record.value(QLatin1String("failure")).toObject().value(QLatin1String("check")));
    run.message = text(record, "message");
    run.warnings = integer(record.value(QLatin1String("warnings")));
    run.checks = integer(record.value(QLatin1String("checks")));
    readMeasurements(record, row);
    return true;
}

void ResultsRecordRow::readLimits(const QJsonValue& value, std::optional<double>& min,
                                  std::optional<double>& max)
{
    const QJsonArray pair = value.toArray();
    // Anything other than a two-element array leaves both bounds absent; [null, 5] gives only a
    // maximum of 5.
    if (pair.size() != 2)
        return;
    min = number(pair.at(0));
    max = number(pair.at(1));
}

void ResultsRecordRow::readMeasurements(const QJsonObject& record, ResultsRecordRow& row)
{
    const QJsonArray steps = record.value(QLatin1String("steps")).toArray();
    for (const QJsonValue& stepValue : steps) {
        const QJsonObject step = stepValue.toObject();
        // Only check steps are searched for measurements; each measurement takes its step's
        // number.
        if (text(step, "kind") != QLatin1String("check"))
            continue;
        const int check = integer(step.value(QLatin1String("number")));
        for (const QJsonValue& measurementValue : step.value(QLatin1String("measurements")).toArray()) {
            const QJsonObject object = measurementValue.toObject();
            Measurement measurement;
            measurement.check = check;
            measurement.name = text(object, "name");
            // A measurement without a name is dropped; one without a numeric value is kept, with
            // its value absent.
            if (measurement.name.isEmpty())
                continue;
            measurement.value = number(object.value(QLatin1String("value")));
            measurement.unit = text(object, "unit");
            measurement.outcome = text(object, "outcome");
            readLimits(object.value(QLatin1String("tight")), measurement.tightMin, measurement.tightMax);
            readLimits(object.value(QLatin1String("tolerant")), measurement.tolerantMin,
                       measurement.tolerantMax);
            row.measurements << measurement;
        }
    }
}
