#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

class QCustomPlot;
class QWidget;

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

    // Asks for the file (the remembering dialog called `dialogName`, which suggests
    // the non-empty `suggestedParts` joined with `suffix`), adds `suffix` to a name without one, writes it
    // with `write`, and says where it went in the window's status bar or shows a failure in a
    // message box titled `caption`.
    static void askAndWrite(QWidget* pParent, const QString& dialogName, const QString& caption,
                            const QString& filter, const QString& suffix, const QStringList& suggestedParts,
                            const std::function<bool(const QString& fileName, QString* pError)>& write);

    // One CSV field: quoted when it holds a separator, a quote or a line break.
    static QString csvField(const QString& text);

private:
    static bool commit(class QSaveFile& file, QString* pError);
    // The confirmation in the status bar of the window `pParent` is in, when it has one.
    static void confirm(QWidget* pParent, const QString& fileName);
};
