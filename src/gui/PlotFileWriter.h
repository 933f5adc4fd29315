#pragma once

#include <QCoreApplication>
#include <QString>

class QCustomPlot;

// Writes a plot's picture or a text through QSaveFile, so that a failed write leaves an existing
// file as it was.
class PlotFileWriter
{
    Q_DECLARE_TR_FUNCTIONS(PlotFileWriter)

public:
    // PDF when the name ends in ".pdf" (any case), else PNG; `width`/`height` in pixels.
    static bool writePicture(QCustomPlot* pPlot, const QString& fileName, int width, int height,
                             QString* pError);
    static bool writeText(const QString& fileName, const QString& text, QString* pError);

    // One CSV field: quoted when it holds a separator, a quote or a line break.
    static QString csvField(const QString& text);

private:
    static bool commit(class QSaveFile& file, QString* pError);
};
