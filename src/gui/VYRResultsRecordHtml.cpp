/*
 * Turns a stored JSON test record back into the objects a live run produces and hands them to the
 * Auto Test HTML report. reportOf rebuilds a VYRTestReport from the header, steps and outcome.
 * logOf replays its entries through a throwaway VYRAutoTestLog, and plotsOf builds one Plot per
 * waveform. html owns the plots only for the length of the call.
 */
#include "gui/VYRResultsRecordHtml.h"

#include "gui/Plot.h"
#include "gui/VYRAutoTestLog.h"
#include "gui/VYRTestHtmlReport.h"
#include "teststation/VYRTestReport.h"

#include <QJsonArray>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

DeviceResult stepResult(const QJsonObject& step)
{
    const QString result = text(step, "result");
    // An OK or missing result is a default DeviceResult. Any other text but WARNING counts as an
    // error: "FAIL" gives severity Error with the step's message.
    if (result == QLatin1String("OK") || result.isEmpty())
        return DeviceResult();
    const int severity = result == QLatin1String("WARNING") ? DeviceResult::Warning : DeviceResult::Error;
    return DeviceResult(text(step, "message"), severity);
}

VYRTestReport::Kind kindOf(const QString& kind)
{
    if (kind == QLatin1String("group"))
        return VYRTestReport::Kind::Group;
    if (kind == QLatin1String("station"))
        return VYRTestReport::Kind::Station;
    // Any kind not named here, an empty one included, is read as a check.
    return kind == QLatin1String("dut") ? VYRTestReport::Kind::Dut : VYRTestReport::Kind::Check;
}

VYRTestReport reportOf(const QJsonObject& record)
{
    VYRTestReport report;
    const QJsonObject device = record.value(QLatin1String("device")).toObject();
    // A start that does not parse as ISO 8601 with milliseconds gives an invalid QDateTime.
    report.start(QDateTime::fromString(text(record, "started"), Qt::ISODateWithMs));
    report.deviceSerial = text(device, "serial");
    report.deviceModel = text(device, "model");
    report.deviceFirmware = text(device, "firmware");
    report.stationSerial = text(record.value(QLatin1String("station")).toObject(), "serial");
    for (const QJsonValue& value : record.value(QLatin1String("steps")).toArray()) {
        const QJsonObject step = value.toObject();
        report.add(kindOf(text(step, "kind")), text(step, "text"), stepResult(step),
                   step.value(QLatin1String("number")).toInt());
    }
    // Only an outcome of exactly PASS passes. The duration is read as a JSON double and cut to
    // whole milliseconds.
    const bool passed = text(record, "outcome") == QLatin1String("PASS");
    report.finish(passed ? DeviceResult() : DeviceResult(text(record, "message")),
                  qint64(record.value(QLatin1String("durationMs")).toDouble()));
    return report;
}

// The log lines the tab drew while the run went on.
QStringList logOf(const VYRTestReport& report)
{
    // The log widget gets a parent that is never shown; both are stack objects, gone when the
    // function returns.
    QWidget holder;
    VYRAutoTestLog log(&holder);
    log.started();
    for (const VYRTestReport::Entry& entry : report.entries) {
        switch (entry.kind) {
        case VYRTestReport::Kind::Group:
            log.group(entry.text);
            break;
        case VYRTestReport::Kind::Station:
        case VYRTestReport::Kind::Dut:
            log.step(entry.kind == VYRTestReport::Kind::Station, entry.text, entry.result);
            break;
        case VYRTestReport::Kind::Check:
            log.check(entry.number, entry.text, entry.result);
            break;
        }
    }
    log.finished(report.result, report.durationMs);
    return log.html();
}

// One plot per recorded waveform; ripple and frequency lists are drawn over their index.
std::vector<std::unique_ptr<Plot>> plotsOf(const QJsonArray& waveforms)
{
    std::vector<std::unique_ptr<Plot>> plots;
    for (const QJsonValue& value : waveforms) {
        const QJsonObject waveform = value.toObject();
        const bool timed = text(waveform, "kind") == QLatin1String("waveform");
        const double interval = timed ? waveform.value(QLatin1String("intervalMs")).toDouble() : 1.0;
        QVector<QPointF> points;
        for (const QJsonValue& point : waveform.value(QLatin1String("values")).toArray())
            points << QPointF(points.size() * interval, point.toDouble());
        auto pPlot = std::make_unique<Plot>();
        pPlot->setTitle(text(waveform, "title"));
        pPlot->setKeyLabel(text(waveform, "timeAxis"));
        pPlot->setValueLabel(text(waveform, "valueAxis"));
        pPlot->addSeries(text(waveform, "title"), text(waveform, "valueAxis"))->setData(points);
        pPlot->rescale();
        plots.push_back(std::move(pPlot));
    }
    return plots;
}

} // namespace

QString VYRResultsRecordHtml::html(const QJsonObject& record)
{
    const VYRTestReport report = reportOf(record);
    const std::vector<std::unique_ptr<Plot>> plots =
        plotsOf(record.value(QLatin1String("waveforms")).toArray());
    // The vector keeps owning the plots, so these raw pointers are valid only until html returns.
    QList<Plot*> pointers;
    for (const auto& pPlot : plots)
        pointers << pPlot.get();
    return VYRTestHtmlReport::html(report, logOf(report), pointers);
}
