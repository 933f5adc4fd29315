#pragma once

#include "gui/VYRTestHtmlReport.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestRun.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

class Plot;
class QWidget;
class VYRTestLogEvent;

// The record of the auto test tab's last run, taken from the run when it ends (events without
// a run still fill a record of their own), and its saving as one self-contained HTML file with
// the log and the plots.
class VYRAutoTestReport
{
    Q_DECLARE_TR_FUNCTIONS(VYRAutoTestReport)

public:
    const VYRTestReport& record() const { return m_report; }
    bool isFinished() const { return m_report.finished; }

    // Started, group, step and check events; others are ignored.
    void add(const VYRTestLogEvent& event);
    // The completion event of events without a run.
    void finish(const VYRTestLogEvent& event, const QString& stationSerial);
    // The finished run's own record.
    void setRecord(const VYRTestReport& record) { m_report = record; }

    // Returns once the file is written. The plots' pictures are drawn one at a time, the
    // encoding and the writing run on a worker: the window goes on redrawing meanwhile.
    bool save(const QString& fileName, const QStringList& logHtml, const QList<Plot*>& plots,
              QString* pError) const;
    // Asks for the file name, then saves; failures are shown.
    void askAndSave(QWidget* parent, const QStringList& logHtml, const QList<Plot*>& plots) const;

private:
    static QList<VYRTestHtmlReport::Picture> takePictures(const QList<Plot*>& plots);
    bool save(QWidget* parent, const QString& fileName, const QStringList& logHtml, const QList<Plot*>& plots,
              QString* pError) const;

    VYRTestReport m_report;
};
