#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Plot;
class VYRTestReport;

// A finished production test as one self-contained HTML file: the header (device, model,
// firmware, station, date, duration, result), the coloured log as the tab showed it and every
// plot that holds data as an embedded PNG picture. Written through QSaveFile.
class VYRTestHtmlReport
{
public:
    // `logHtml` are the log's lines, already escaped where they carry outside text.
    static QString html(const VYRTestReport& report, const QStringList& logHtml, const QList<Plot*>& plots);
    static bool write(const QString& fileName, const VYRTestReport& report, const QStringList& logHtml,
                      const QList<Plot*>& plots, QString* pError);

private:
    static QString header(const VYRTestReport& report);
    static QString pictures(const QList<Plot*>& plots);
};
