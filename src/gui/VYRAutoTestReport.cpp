#include "gui/VYRAutoTestReport.h"

#include "gui/PlotFileWriter.h"
#include "gui/VYRTestHtmlReport.h"
#include "gui/VYRTestLogEvent.h"

#include <QDateTime>

void VYRAutoTestReport::add(const VYRTestLogEvent& event)
{
    switch (int(event.type())) {
    case VYRTestLogEvent::TestStarted:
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
    m_report.finish(event.result(), event.number());
}

bool VYRAutoTestReport::save(const QString& fileName, const QStringList& logHtml, const QList<Plot*>& plots,
                             QString* pError) const
{
    return VYRTestHtmlReport::write(fileName, m_report, logHtml, plots, pError);
}

void VYRAutoTestReport::askAndSave(QWidget* parent, const QStringList& logHtml,
                                   const QList<Plot*>& plots) const
{
    if (!m_report.finished)
        return;
    PlotFileWriter::askAndWrite(
        parent, QStringLiteral("testreport"), tr("Save report"), tr("HTML file (*.html)"),
        QStringLiteral("html"),
        [&](const QString& fileName, QString* pError) { return save(fileName, logHtml, plots, pError); });
}
