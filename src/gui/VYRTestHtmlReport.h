#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Plot;
class VYRTestReport;

// A finished production test as one self-contained HTML file: the header (device, model,
// firmware, station, date, duration, result), the coloured log as the tab showed it and every
// plot that holds data as an embedded PNG picture. Written through QSaveFile.
//
// The plots are widgets: their pictures are drawn on the GUI thread (pictures()). Everything
// after that, the PNG encoding included, takes the pictures and may run on any thread.
class VYRTestHtmlReport
{
public:
    // A plot's title and its picture.
    using Picture = QPair<QString, QImage>;
    static const int PictureWidth = 800;
    static const int PictureHeight = 300;

    // GUI thread: the picture of every plot that holds data, in the plots' order.
    static QList<Picture> pictures(const QList<Plot*>& plots);
    // A plot's picture; GUI thread.
    static Picture picture(const Plot& plot);
    static bool hasData(const Plot& plot);

    // `logHtml` are the log's lines, already escaped where they carry outside text.
    static QString html(const VYRTestReport& report, const QStringList& logHtml,
                        const QList<Picture>& pictures);
    static QString html(const VYRTestReport& report, const QStringList& logHtml, const QList<Plot*>& plots);
    static bool write(const QString& fileName, const VYRTestReport& report, const QStringList& logHtml,
                      const QList<Picture>& pictures, QString* pError);

private:
    static QString header(const VYRTestReport& report);
    static QString picturesHtml(const QList<Picture>& pictures);
};
