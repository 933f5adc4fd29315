/*
 * Builds JSON result records shaped like a production-test run and writes a list of them into a
 * SQLite results file for the GUI tests. A Run holds the parts that vary from run to run. record()
 * wraps these in a schema-2 record with fixed tool, device and station fields, one group step
 * followed by check 12, and one waveform. store() opens the store once and submits the records in
 * list order, stopping at the first one refused. The runId is derived from the serial and the
 * start time, so the same Run always yields the same runId.
 */
#pragma once

#include "results/ResultsStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

// Production-test records as a run writes them, small enough to read: one check group with
// check 12 measuring CH2_UNIPOLAR_MIN (tight ±0.1 V, tolerant ±0.2 V) and SUPPLY_CURRENT (no
// tolerant band), and the outcome the run is given.
namespace ResultsRecords {

struct Run
{
    QString serial;
    QString station;
    QDateTime started;
    QString outcome = QStringLiteral("PASS");
    // The CH2_UNIPOLAR_MIN reading. It sets the check's measured outcome and its text
    // independently of `outcome`, so a PASS run can still carry a WARN measurement.
    double value = 0.0;
    QString message;
};

// A two-element [low, high] array, used for both the tight and the tolerant band.
inline QJsonArray interval(double low, double high)
{
    return QJsonArray{low, high};
}

inline QJsonObject record(const Run& run)
{
    // Converts to UTC with a zero offset before formatting, so one instant gives the same text in
    // any local zone; runId hashes this text.
    const auto time = [](const QDateTime& when) {
        return when.toUTC().toOffsetFromUtc(0).toString(Qt::ISODateWithMs);
    };
    // Only "PASS" counts as passed, so FAIL and ERROR both give "ERROR", "FAILED" and a failure
    // object.
    const bool passed = run.outcome == QLatin1String("PASS");
    // A reading within ±0.1 is PASS, within ±0.2 is WARN, and anything else is FAIL. For example,
    // 0.35 gives FAIL, 0.15 gives WARN and -0.05 gives PASS.
    const QString measured = qAbs(run.value) <= 0.1   ? QStringLiteral("PASS")
                             : qAbs(run.value) <= 0.2 ? QStringLiteral("WARN")
                                                      : QStringLiteral("FAIL");
    // The text prints the value with three decimals (0.35 becomes "Min = 0.350"). SUPPLY_CURRENT
    // is fixed at 55 mA inside 40..80 and has only a tight band.
    const QJsonObject check{
        {"kind", "check"},
        {"number", 12},
        {"group", "Supply tests"},
        {"text", QStringLiteral("CH2 voltage [V]. Min = %1 [-0.100 .. 0.100]").arg(run.value, 0, 'f', 3)},
        {"result", passed ? "OK" : "ERROR"},
        {"message", run.message},
        {"outcome", measured},
        {"offsetMs", 5400},
        {"measurements", QJsonArray{QJsonObject{{"name", "CH2_UNIPOLAR_MIN"},
                                                {"value", run.value},
                                                {"unit", "V"},
                                                {"tight", interval(-0.1, 0.1)},
                                                {"tolerant", interval(-0.2, 0.2)},
                                                {"outcome", measured}},
                                    QJsonObject{{"name", "SUPPLY_CURRENT"},
                                                {"value", 55.0},
                                                {"unit", "mA"},
                                                {"tight", interval(40.0, 80.0)},
                                                {"outcome", "PASS"}}}}};
    // A name-based version-5 UUID under the null namespace. Two runs of one unit differ only
    // through their start times, so equal serial and start give equal ids.
    const QString runId =
        QUuid::createUuidV5(QUuid(), run.serial + time(run.started)).toString(QUuid::WithoutBraces);
    // `ended` is started plus 61 s, matching durationMs 61000. `failure` is null for a passing run
    // and otherwise points at check 12 with the run's message.
    return QJsonObject{
        {"schema", 2},
        {"runId", runId},
        {"tool", QJsonObject{{"name", "tarvo-programmer"}, {"version", "1.4.0"}}},
        {"list", "A"},
        {"operator", "Jane"},
        {"host", "line-pc-3"},
        {"started", time(run.started)},
        {"ended", time(run.started.addSecs(61))},
        {"durationMs", 61000},
        {"outcome", run.outcome},
        {"result", passed ? "PASSED" : "FAILED"},
        {"message", run.message},
        {"failure", passed ? QJsonValue() : QJsonObject{{"check", 12}, {"message", run.message}}},
        {"warnings", 0},
        {"checks", 1},
        {"device", QJsonObject{{"serial", run.serial}, {"model", "VYR-D"}, {"firmware", "3.12"}}},
        {"station", QJsonObject{{"serial", run.station}, {"firmware", "1.3"}}},
        {"steps",
         QJsonArray{QJsonObject{{"kind", "group"}, {"text", "Supply tests"}, {"offsetMs", 1200}}, check}},
        {"waveforms", QJsonArray{QJsonObject{{"plot", 2},
                                             {"title", "CH1 unipolar min"},
                                             {"kind", "waveform"},
                                             {"valueAxis", "V"},
                                             {"timeAxis", "ms"},
                                             {"intervalMs", 0.5},
                                             {"values", QJsonArray{0.0, 1.0, 2.0, 1.0}}}}}};
}

// Stores the records in the SQLite file; the failure's reason in `pError`.
inline bool store(const QString& file, const QList<Run>& runs, QString* pError)
{
    const std::unique_ptr<ResultsStore> pStore =
        ResultsStore::open(ResultsLocation::sqliteFile(file), pError);
    if (!pStore)
        return false;
    // Records are submitted in list order. If one fails, the loop returns at once and the records
    // already submitted stay in the file.
    for (const Run& run : runs) {
        if (!pStore->submit(record(run), pError))
            return false;
    }
    return true;
}

} // namespace ResultsRecords
