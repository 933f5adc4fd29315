/*
 * Keeps the tab's VYRTestReport and writes it, with the log and the plot pictures, to one HTML
 * file. add() starts the record on TestStarted and appends group, step and check entries. finish()
 * closes a record built from events, while setRecord() replaces it with a run's own. Saving draws
 * the pictures on the calling thread, then copies the record and the log and writes them through
 * VYRBackgroundCall.
 */
#include "gui/VYRAutoTestReport.h"

#include "gui/Plot.h"
#include "gui/PlotFileWriter.h"
#include "gui/VYRBackgroundCall.h"
#include "gui/VYRSaveDialog.h"
#include "gui/VYRTestHtmlReport.h"
#include "gui/VYRTestLogEvent.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

void VYRAutoTestReport::add(const VYRTestLogEvent& event)
{
    switch (int(event.type())) {
    case VYRTestLogEvent::TestStarted:
        // The start is kept in UTC; askAndSave turns it into local time for the date in the
        // suggested file name.
        m_report.start(QDateTime::currentDateTimeUtc());
        break;
    case VYRTestLogEvent::GroupStarted:
        m_report.add(VYRTestReport::Kind::Group, event.text());
        break;
    case VYRTestLogEvent::StationStep:
        m_report.add(VYRTestReport::Kind::Station, event.text(), event.result());
        break;
    case VYRTestLogEvent::DutStep:
        m_report.add(VYRTestReport::Kind::Dut, event.text(), event.result());
        break;
    case VYRTestLogEvent::CheckDone:
        m_report.add(VYRTestReport::Kind::Check, event.text(), event.result(), event.number());
        break;
    default:
        break;
    }
}

void VYRAutoTestReport::finish(const VYRTestLogEvent& event, const QString& stationSerial)
{
    m_report.stationSerial = stationSerial;
    // For a TestFinished event the number is the elapsed milliseconds, as the relay builds it.
    m_report.finish(event.result(), event.number());
}

// The plots are widgets, drawn on this thread: one at a time, with the event loop turning
// between two so that the window goes on redrawing. A plot gone meanwhile is left out.
QList<VYRTestHtmlReport::Picture> VYRAutoTestReport::takePictures(const QList<Plot*>& plots)
{
    // A QPointer turns null when its plot is deleted during processEvents between two pictures, so
    // the loop skips that plot.
    const QList<QPointer<Plot>> guarded(plots.cbegin(), plots.cend());
    QList<VYRTestHtmlReport::Picture> pictures;
    for (const QPointer<Plot>& pPlot : guarded) {
        if (!pPlot || !VYRTestHtmlReport::hasData(*pPlot))
            continue;
        pictures << VYRTestHtmlReport::picture(*pPlot);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return pictures;
}

bool VYRAutoTestReport::save(const QString& fileName, const QStringList& logHtml, const QList<Plot*>& plots,
                             QString* pError) const
{
    return save(nullptr, fileName, logHtml, plots, pError);
}

bool VYRAutoTestReport::save(QWidget* parent, const QString& fileName, const QStringList& logHtml,
                             const QList<Plot*>& plots, QString* pError) const
{
    const QList<VYRTestHtmlReport::Picture> pictures = takePictures(plots);
    // The worker has copies of its own: the tab may go on changing while it writes.
    const VYRTestReport report = m_report;
    const QStringList log = logHtml;
    bool written = false;
    QString error;
    // The lambda captures the locals by reference; `written` and `error` are read only after run()
    // returns.
    VYRBackgroundCall::run(parent, tr("Saving the report…"), [&] {
        written = VYRTestHtmlReport::write(fileName, report, log, pictures, &error);
    });
    // The error is handed out only when the write failed and a place for it was given.
    if (!written && pError)
        *pError = error;
    return written;
}

void VYRAutoTestReport::askAndSave(QWidget* parent, const QStringList& logHtml,
                                   const QList<Plot*>& plots) const
{
    if (!m_report.finished)
        return;
    // The suggested name is made of the unit's serial number, the local start date and the outcome
    // text.
    PlotFileWriter::askAndWrite(parent, QStringLiteral("testreport"), tr("Save report"),
                                tr("HTML file (*.html)"), QStringLiteral("html"),
                                {m_report.deviceSerial,
                                 VYRSaveDialog::datePart(m_report.started.toLocalTime().date()),
                                 VYRTestOutcome::text(m_report.outcome)},
                                [&](const QString& fileName, QString* pError) {
                                    return save(parent, fileName, logHtml, plots, pError);
                                });
}
