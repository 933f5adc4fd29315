/*
 * Builds schema-2 production records as JSON objects for results tests. record turns a Run into a
 * full record whose steps hold one group entry followed by one check per measurement, each check
 * carrying a single measurement with tight and tolerant limits. large fills a Run with generated
 * checks, passes it through record and then replaces the single fixed waveform with generated
 * ones. iso gives the timestamp text used for the started and ended fields.
 */
#include "ResultsTestRecords.h"

#include <QJsonArray>
#include <cmath>

QString ResultsTestRecords::iso(const QDateTime& when)
{
    // Converts to UTC before formatting, so the text is in UTC with milliseconds whatever time
    // spec the caller's value carries.
    return when.toUTC().toOffsetFromUtc(0).toString(Qt::ISODateWithMs);
}

QJsonObject ResultsTestRecords::record(const Run& run)
{
    // The steps array opens with one group entry at 1200 ms and checks follow it, so a run with n
    // measurements yields n + 1 steps.
    QJsonArray steps{QJsonObject{{"kind", "group"}, {"text", "Supply tests"}, {"offsetMs", 1200}}};
    // Check numbers are 1-based: the first measurement is check 1, which is what failingCheck is
    // compared against, so a failingCheck of 0 marks no check as failing.
    int number = 0;
    for (const Measurement& m : run.measurements) {
        ++number;
        const bool failing = number == run.failingCheck;
        const QString outcome = failing ? QStringLiteral("FAIL") : QStringLiteral("PASS");
        // Each check's offset is 1300 plus its number (check 3 sits at 1303 ms), keeping checks
        // after the group entry and in order. The tolerant limits widen the tight ones by 1 on
        // each side, so tight [0.5, 2.5] gives tolerant [-0.5, 3.5].
        steps.append(QJsonObject{
            {"kind", "check"},
            {"number", number},
            {"group", "Supply tests"},
            {"text", m.name},
            {"result", failing ? "ERROR" : "OK"},
            {"message", ""},
            {"outcome", outcome},
            {"offsetMs", 1300 + number},
            {"measurements", QJsonArray{QJsonObject{{"name", m.name},
                                                    {"value", m.value},
                                                    {"unit", m.unit},
                                                    {"tight", QJsonArray{m.tightMin, m.tightMax}},
                                                    {"tolerant", QJsonArray{m.tightMin - 1, m.tightMax + 1}},
                                                    {"outcome", outcome}}}}});
    }
    // The end time and durationMs use the same fixed 61333 ms, so ended minus started always
    // equals durationMs.
    const QDateTime ended = run.started.addMSecs(61333);
    // The outcome is copied from the run, not derived from failingCheck. result maps only the
    // exact text PASS to PASSED and anything else to FAILED. failure is null when failingCheck is
    // 0 and otherwise names that check. checks counts measurements, not steps.
    return QJsonObject{
        {"schema", 2},
        {"runId", run.runId},
        {"tool", QJsonObject{{"name", "tarvo-programmer"}, {"version", "7.3"}}},
        {"limits", QJsonObject{{"digest", "sha256:00"}, {"key", "VYR_D"}}},
        {"list", "A"},
        {"operator", run.operatorName},
        {"host", "line-pc-3"},
        {"started", iso(run.started)},
        {"ended", iso(ended)},
        {"durationMs", 61333},
        {"outcome", run.outcome},
        {"result", run.outcome == QLatin1String("PASS") ? "PASSED" : "FAILED"},
        {"message", run.failingCheck ? "out of limits" : ""},
        {"failure", run.failingCheck
                        ? QJsonValue(QJsonObject{{"check", run.failingCheck}, {"message", "out of limits"}})
                        : QJsonValue()},
        {"warnings", 0},
        {"checks", int(run.measurements.size())},
        {"device", QJsonObject{{"serial", run.serial},
                               {"model", run.model},
                               {"productKey", 51},
                               {"hardwareRevision", 2},
                               {"firmware", "3.12"}}},
        {"station",
         QJsonObject{{"serial", run.station}, {"firmware", "1.3"}, {"calibratedAt", QJsonValue()}}},
        {"steps", steps},
        {"waveforms", QJsonArray{QJsonObject{{"plot", 2},
                                             {"title", "CH1 unipolar min"},
                                             {"kind", "waveform"},
                                             {"valueAxis", "V"},
                                             {"timeAxis", "ms"},
                                             {"intervalMs", 0.5},
                                             {"values", QJsonArray{0.1, 0.2, 0.3}}}}},
    };
}

QJsonObject ResultsTestRecords::large(const QString& runId, int checks, const QDateTime& started,
                                      int waveforms, int points)
{
    // Check i reads 1 + i/1000 against tight limits 0.5 to 1.5 + i, so check 10 reads 1.01 against
    // [0.5, 11.5]. Every generated check lies inside its limits, and no check is marked failing.
    Run run;
    run.runId = runId;
    run.started = started;
    for (int i = 1; i <= checks; ++i)
        run.measurements.append({QStringLiteral("CHECK_%1").arg(i), 1.0 + i * 0.001, 0.5, 1.5 + i});
    QJsonObject result = record(run);
    QJsonArray plots;
    for (int w = 0; w < waveforms; ++w) {
        QJsonArray values;
        // Each waveform is a sine of amplitude 5 sampled every 0.01 radians and shifted by w
        // radians, so different plots carry different values.
        for (int i = 0; i < points; ++i)
            values.append(std::sin(i * 0.01 + w) * 5);
        plots.append(QJsonObject{{"plot", w},
                                 {"title", QStringLiteral("plot %1").arg(w)},
                                 {"kind", "waveform"},
                                 {"valueAxis", "V"},
                                 {"timeAxis", "ms"},
                                 {"intervalMs", 0.1},
                                 {"values", values}});
    }
    // With no waveforms requested, the single fixed waveform from record is kept instead of being
    // replaced by an empty array.
    if (waveforms > 0)
        result.insert(QStringLiteral("waveforms"), plots);
    return result;
}
