/*
 * Fills the results store named in the application settings with 60 made-up runs of a three-check
 * supply group. It then opens the results tab, selects the first failed run and grabs the tab into
 * a picture. record builds each run as JSON and calls check once per limit; check grades a value
 * and keeps the number of the first failed check. A fixed seed keeps the measured values the same
 * on every run.
 */
#include "ResultsShot.h"

#include "ScreenshotWait.h"
#include "gui/VYRResultsRunModel.h"
#include "gui/VYRResultsTab.h"
#include "results/ResultsStore.h"
#include "toolkit/UISettingsIdentity.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QSettings>
#include <QTableView>
#include <QTextStream>
#include <QUuid>

namespace {

// tight is the half-width of the pass band around centre, tolerant that of the warning band (0 for
// none), and spread scales the scatter that record adds.
struct Limit
{
    const char* name;
    const char* text;
    const char* unit;
    double tight;
    double tolerant;
    double centre;
    double spread;
};

// Three checks of a supply group, each with its limit around a centre.
const Limit s_limits[] = {{"CH2_UNIPOLAR_MIN", "CH2 voltage [V]. Min", "V", 0.1, 0.2, 0.0, 0.045},
                          {"SUPPLY_CURRENT", "Supply current [mA]", "mA", 20.0, 30.0, 60.0, 6.0},
                          {"EXTERNAL_5V", "External 5V supply [V]", "V", 0.25, 0.0, 5.02, 0.05}};

// Gives an ISO text in UTC, with milliseconds.
QString isoTime(const QDateTime& when)
{
    return when.toUTC().toOffsetFromUtc(0).toString(Qt::ISODateWithMs);
}

// Grades a value by its distance from centre: within tight is PASS, within a nonzero tolerant is
// WARN, anything else is FAIL. For SUPPLY_CURRENT a value of 85 lies 25 from 60 and warns;
// EXTERNAL_5V has no warning band, so 5.30, lying 0.28 off, fails. Only the first FAIL's number is
// stored, and the caller starts it at 0.
QJsonObject check(int number, const Limit& limit, double value, int* pFailedCheck)
{
    const double offset = qAbs(value - limit.centre);
    const QString outcome = offset <= limit.tight                            ? QStringLiteral("PASS")
                            : limit.tolerant > 0 && offset <= limit.tolerant ? QStringLiteral("WARN")
                                                                             : QStringLiteral("FAIL");
    if (outcome == QLatin1String("FAIL") && *pFailedCheck == 0)
        *pFailedCheck = number;
    QJsonObject measurement{{"name", limit.name},
                            {"value", value},
                            {"unit", limit.unit},
                            {"tight", QJsonArray{limit.centre - limit.tight, limit.centre + limit.tight}},
                            {"outcome", outcome}};
    if (limit.tolerant > 0)
        measurement.insert("tolerant",
                           QJsonArray{limit.centre - limit.tolerant, limit.centre + limit.tolerant});
    // Shows only the tight bounds, to three places: 0.05 on the first limit reads "CH2 voltage
    // [V]. Min = 0.050 [-0.100 .. 0.100]".
    const QString text = QStringLiteral("%1 = %2 [%3 .. %4]")
                             .arg(QLatin1String(limit.text))
                             .arg(value, 0, 'f', 3)
                             .arg(limit.centre - limit.tight, 0, 'f', 3)
                             .arg(limit.centre + limit.tight, 0, 'f', 3);
    // One second per check number, so check 10 sits at 10000 ms.
    return {{"kind", "check"},
            {"number", number},
            {"group", "Supply tests"},
            {"text", text},
            {"result", outcome == QLatin1String("FAIL")   ? "ERROR"
                       : outcome == QLatin1String("WARN") ? "WARNING"
                                                          : "OK"},
            {"message", outcome == QLatin1String("FAIL") ? QStringLiteral("Out of bounds") : QString()},
            {"outcome", outcome},
            {"offsetMs", 1000 * number},
            {"measurements", QJsonArray{measurement}}};
}

QJsonObject record(int index, QRandomGenerator& random)
{
    // Run 0 started ten minutes ago and each later index eight hours earlier; index 3 lies 24 h 10
    // min back.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-qint64(index) * 8 * 3600 - 600);
    QJsonArray steps{QJsonObject{{"kind", "group"}, {"text", "Supply tests"}, {"offsetMs", 800}}};
    int failedCheck = 0;
    int number = 10;
    for (const Limit& limit : s_limits) {
        // A slow drift and the odd outlier, as a real line shows.
        const double drift = limit.spread * 0.5 * std::sin(index / 9.0);
        // The drift reaches half a spread and the noise 1.4 spreads, at most 1.9 spreads in all.
        // For supply current that is 11.4 against a tight band of 20, and no limit leaves its pass
        // band this way.
        double value = limit.centre + drift + limit.spread * (random.generateDouble() * 2 - 1) * 1.4;
        // Indices 5, 22, 39 and 56 sit 1.8 tight bands off centre. CH2 at 0.18 warns, while supply
        // current at 36 and 5 V at 0.45 fail, so these four runs fail with check 11 first.
        if (index % 17 == 5)
            value = limit.centre + limit.tight * 1.8;
        steps.append(check(number++, limit, value, &failedCheck));
    }
    const bool failed = failedCheck > 0;
    // Index 5 gives ZVDH051020025, because 20 + index is padded to two digits.
    const QString serial = QStringLiteral("ZVDH0510200%1").arg(20 + index, 2, 10, QLatin1Char('0'));
    const QString message = failed ? QStringLiteral("Out of bounds") : QString();
    QJsonArray values;
    // 80 samples decaying from about 5 with up to 0.05 of noise; at the 0.5 ms interval below,
    // they span 40 ms.
    for (int i = 0; i < 80; ++i)
        values.append(5.0 * std::exp(-i / 25.0) + 0.05 * random.generateDouble());
    return {
        {"schema", 2},
        {"runId", QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {"tool", QJsonObject{{"name", "tarvo-programmer"}, {"version", "1.4.0"}}},
        {"list", "A"},
        {"operator", index % 3 ? "Jane" : "Olek"},
        {"host", "line-pc-3"},
        {"started", isoTime(started)},
        {"ended", isoTime(started.addSecs(61))},
        {"durationMs", 61333},
        {"outcome", failed ? "FAIL" : "PASS"},
        {"result", failed ? "FAILED" : "PASSED"},
        {"message", message},
        {"failure",
         failed ? QJsonValue(QJsonObject{{"check", failedCheck}, {"message", message}}) : QJsonValue()},
        {"warnings", 0},
        {"checks", 3},
        {"device", QJsonObject{{"serial", serial}, {"model", "VYR-D"}, {"firmware", "3.12"}}},
        {"station", QJsonObject{{"serial", index % 2 ? "ZVTS000101" : "ZVTS000102"}, {"firmware", "1.3"}}},
        {"steps", steps},
        {"waveforms", QJsonArray{QJsonObject{{"plot", 2},
                                             {"title", "CH1 unipolar min"},
                                             {"kind", "waveform"},
                                             {"valueAxis", "V"},
                                             {"timeAxis", "ms"},
                                             {"intervalMs", 0.5},
                                             {"values", values}}}}};
}

} // namespace

int takeResultsScreenshot(const QString& fileName)
{
    QTextStream err(stderr);
    // The store the settings name: an empty file of this run.
    const QString file = QSettings(UISettingsIdentity::organisation(), UISettingsIdentity::application())
                             .value(QLatin1String(ResultsLocation::SettingsKey))
                             .toString();
    QString error;
    // A null store or a non-empty error ends the run with 1.
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(ResultsLocation::sqliteFile(file), &error);
    // Seed 22 repeats the values on every run; the run ids still come from fresh UUIDs.
    QRandomGenerator random(22);
    // Stops at the first submit that sets an error.
    for (int i = 0; pStore && i < 60 && error.isEmpty(); ++i)
        pStore->submit(record(i, random), &error);
    if (!pStore || !error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    // The writing store is released before the tab is created.
    pStore.reset();

    VYRResultsTab tab;
    tab.setWindowTitle(QStringLiteral("Results"));
    tab.resize(1280, 800);
    tab.show();
    if (!waitFor([&tab] { return !tab.isBusy() && tab.runModel()->rowCount() > 0; }, 10000)) {
        err << "no runs were found in the store\n";
        return 1;
    }
    // Finds the first run whose outcome is FAIL and falls back to row 0 when there is none.
    int failed = 0;
    while (failed < tab.runModel()->rowCount() &&
           tab.runModel()->run(failed).outcome != QLatin1String("FAIL"))
        ++failed;
    tab.runTable()->selectRow(failed < tab.runModel()->rowCount() ? failed : 0);
    // Waits for the selected run's record to load; a timeout here does not count as an error.
    waitFor([&tab] { return !tab.isBusy() && !tab.record().isEmpty(); }, 10000);
    waitFor([] { return false; }, 500);
    if (!tab.grab().save(fileName)) {
        err << "cannot write " << fileName << '\n';
        return 1;
    }
    return 0;
}
