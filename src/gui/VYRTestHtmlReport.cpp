/*
 * Builds the report page as one string. html() fills a fixed page template with the escaped title,
 * the header table from header(), the log lines joined by line breaks, and the plot section from
 * picturesHtml(). Plots arrive either as widgets, which pictures() turns into title-and-image
 * pairs while skipping plots whose series are all empty, or as pictures taken earlier. write()
 * passes the finished text to PlotFileWriter::writeText and returns its result.
 */
#include "gui/VYRTestHtmlReport.h"

#include "gui/Plot.h"
#include "gui/PlotFileWriter.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStationCalibration.h"

#include <QBuffer>
#include <algorithm>

QString VYRTestHtmlReport::html(const VYRTestReport& report, const QStringList& logHtml,
                                const QList<Plot*>& plots)
{
    // This overload draws the plots on the calling thread before building the page.
    return html(report, logHtml, pictures(plots));
}

QString VYRTestHtmlReport::html(const VYRTestReport& report, const QStringList& logHtml,
                                const QList<Picture>& pictures)
{
    // Escaped once and used twice, in the page title and in the heading, because arg() replaces
    // every %1.
    const QString title = QStringLiteral("Production test %1").arg(report.deviceSerial).toHtmlEscaped();
    // The multi-argument arg() fills all placeholders in one pass, so a percent sign inside the
    // log or the image data is never read as a further placeholder.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
               "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
               "td{padding:2px 12px 2px 0}.log{font-family:monospace;line-height:1.4}"
               "img{display:block;margin:1em 0;max-width:100%}</style></head>\n<body>\n"
               "<h1>%1</h1>\n%2\n<h2>Log</h2>\n<div class=\"log\">\n%3\n</div>\n%4</body></html>\n")
        .arg(title, header(report), logHtml.join(QStringLiteral("<br>\n")), picturesHtml(pictures));
}

QString VYRTestHtmlReport::header(const VYRTestReport& report)
{
    const QString outcomeText = VYRTestOutcome::text(report.outcome);
    // A failed outcome carries the result's message after a colon. The combined text is escaped,
    // while the colour and bold markup around it are not.
    const QString outcome =
        QStringLiteral("<font color=\"%1\"><b>%2</b></font>")
            .arg(
                VYRTestOutcome::colour(report.outcome),
                (report.passed() ? outcomeText : outcomeText + QStringLiteral(": ") + report.result.message())
                    .toHtmlEscaped());
    const QString calibration =
        VYRTestStationCalibration::stateText(VYRTestStationCalibration::stateOf(report.stationCalibration));
    // Every text here may come from a device, a station or a file: all of it is escaped.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Device"), report.deviceSerial},
        {QStringLiteral("Model"), report.deviceModel},
        {QStringLiteral("Firmware"), report.deviceFirmware},
        {QStringLiteral("Test station"), report.stationSerial},
        {QStringLiteral("Station firmware"), report.stationFirmware},
        {QStringLiteral("Station calibration"), calibration},
        {QStringLiteral("Operator"), report.operatorName},
        {QStringLiteral("Host"), report.host},
        {QStringLiteral("Started"), VYRTestReport::dateText(report.started)},
        {QStringLiteral("Ended"), VYRTestReport::dateText(report.ended)},
        {QStringLiteral("Duration"),
         QStringLiteral("%1 s").arg(QString::number(report.durationMs * 0.001, 'f', 3))},
        {QStringLiteral("Checks"), QString::number(report.checkCount())},
        {QStringLiteral("Warnings"), QString::number(report.warningCount())},
        {QStringLiteral("Run"), report.runId},
        {QStringLiteral("Result"), report.passed() ? QStringLiteral("PASSED") : QStringLiteral("FAILED")}};
    QString table = QStringLiteral("<table>\n");
    // The labels are fixed literals and go in as they are; only the values are escaped.
    for (const auto& row : rows)
        table +=
            QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(row.first, row.second.toHtmlEscaped());
    // Added after the loop because its value is already markup that must not be escaped a second
    // time.
    table += QStringLiteral("<tr><td>Outcome</td><td>%1</td></tr>\n").arg(outcome);
    return table + QStringLiteral("</table>");
}

bool VYRTestHtmlReport::hasData(const Plot& plot)
{
    const auto series = plot.series();
    // A plot counts once any one series holds data; a plot with no series yields false.
    return std::any_of(series.cbegin(), series.cend(),
                       [](const auto& pSeries) { return !pSeries->isEmpty(); });
}

VYRTestHtmlReport::Picture VYRTestHtmlReport::picture(const Plot& plot)
{
    // Drawn at a fixed 800 x 300 and turned into a QImage, which, unlike the pixmap, later steps
    // can use on another thread.
    return {plot.title(), plot.picture(QSize(PictureWidth, PictureHeight)).toImage()};
}

QList<VYRTestHtmlReport::Picture> VYRTestHtmlReport::pictures(const QList<Plot*>& plots)
{
    QList<Picture> taken;
    for (const Plot* pPlot : plots) {
        if (hasData(*pPlot))
            taken << picture(*pPlot);
    }
    return taken;
}

QString VYRTestHtmlReport::picturesHtml(const QList<Picture>& pictures)
{
    QString html;
    for (const Picture& picture : pictures) {
        // Encoded in memory, so the PNG bytes go straight into the page as base64 with no
        // temporary file.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.second.save(&buffer, "PNG");
        // The escaped title serves as both the heading and the image's alt text. Base64 output is
        // plain ASCII, so reading it as Latin-1 loses nothing.
        html += QStringLiteral("<h3>%1</h3>\n<img alt=\"%1\" src=\"data:image/png;base64,%2\">\n")
                    .arg(picture.first.toHtmlEscaped(), QString::fromLatin1(png.toBase64()));
    }
    // Without pictures the page gets no Plots heading at all.
    return html.isEmpty() ? html : QStringLiteral("<h2>Plots</h2>\n") + html;
}

bool VYRTestHtmlReport::write(const QString& fileName, const VYRTestReport& report,
                              const QStringList& logHtml, const QList<Picture>& pictures, QString* pError)
{
    return PlotFileWriter::writeText(fileName, html(report, logHtml, pictures), pError);
}
