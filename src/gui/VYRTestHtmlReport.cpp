#include "gui/VYRTestHtmlReport.h"

#include "gui/Plot.h"
#include "gui/PlotFileWriter.h"
#include "teststation/VYRTestReport.h"

#include <QBuffer>

QString VYRTestHtmlReport::html(const VYRTestReport& report, const QStringList& logHtml,
                                const QList<Plot*>& plots)
{
    const QString title = QStringLiteral("Production test %1").arg(report.deviceSerial).toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
               "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
               "td{padding:2px 12px 2px 0}.log{font-family:monospace;line-height:1.4}"
               "img{display:block;margin:1em 0;max-width:100%}</style></head>\n<body>\n"
               "<h1>%1</h1>\n%2\n<h2>Log</h2>\n<div class=\"log\">\n%3\n</div>\n%4</body></html>\n")
        .arg(title, header(report), logHtml.join(QStringLiteral("<br>\n")), pictures(plots));
}

QString VYRTestHtmlReport::header(const VYRTestReport& report)
{
    const QString outcome = report.passed() ? QStringLiteral("<font color=\"green\"><b>PASSED</b></font>")
                                            : QStringLiteral("<font color=\"red\"><b>FAILED: %1</b></font>")
                                                  .arg(report.result.message().toHtmlEscaped());
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Device"), report.deviceSerial.toHtmlEscaped()},
        {QStringLiteral("Model"), report.deviceModel.toHtmlEscaped()},
        {QStringLiteral("Firmware"), report.deviceFirmware.toHtmlEscaped()},
        {QStringLiteral("Test station"), report.stationSerial.toHtmlEscaped()},
        {QStringLiteral("Date"), report.started.toString(Qt::ISODate).toHtmlEscaped()},
        {QStringLiteral("Duration"),
         QStringLiteral("%1 s").arg(QString::number(report.durationMs * 0.001, 'f', 3))},
        {QStringLiteral("Warnings"), QString::number(report.warningCount())},
        {QStringLiteral("Result"), outcome}};
    QString table = QStringLiteral("<table>\n");
    for (const auto& row : rows)
        table += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(row.first, row.second);
    return table + QStringLiteral("</table>");
}

QString VYRTestHtmlReport::pictures(const QList<Plot*>& plots)
{
    QString html;
    for (Plot* pPlot : plots) {
        bool hasData = false;
        for (const auto& pSeries : pPlot->series())
            hasData = hasData || !pSeries->isEmpty();
        if (!hasData)
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pPlot->picture(QSize(800, 300)).save(&buffer, "PNG");
        html += QStringLiteral("<h3>%1</h3>\n<img alt=\"%1\" src=\"data:image/png;base64,%2\">\n")
                    .arg(pPlot->title().toHtmlEscaped(), QString::fromLatin1(png.toBase64()));
    }
    return html.isEmpty() ? html : QStringLiteral("<h2>Plots</h2>\n") + html;
}

bool VYRTestHtmlReport::write(const QString& fileName, const VYRTestReport& report,
                              const QStringList& logHtml, const QList<Plot*>& plots, QString* pError)
{
    return PlotFileWriter::writeText(fileName, html(report, logHtml, plots), pError);
}
