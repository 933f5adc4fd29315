/*
 * Writes plot pictures and text through QSaveFile, so the target file is replaced only when commit
 * succeeds. askAndWrite runs the save dialog, adds a missing suffix, calls the given writer, and
 * then shows an error box on failure or a status-bar message on success. pError must not be null
 * in any writer here.
 */
#include "PlotFileWriter.h"

#include "VYRMessageBox.h"
#include "VYRSaveDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStatusBar>
#include <qcustomplot.h>

bool PlotFileWriter::writePicture(QCustomPlot* pPlot, const QString& fileName, int width, int height,
                                  QString* pError)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *pError = file.errorString();
        return false;
    }
    // Only a .pdf suffix (any case) gives PDF. Every other name, e.g. plot.jpg, receives PNG data.
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // One page of the plot's size, drawn as vectors.
        QPdfWriter writer(&file);
        // At 72 dpi one device unit is one point, so an 800×600 plot fills an 800×600 pt page
        // exactly.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Tarvo Programmer"));
        QCPPainter painter(&writer);
        painter.setMode(QCPPainter::pmVectorized);
        // setMode adds flags, so the painter ends up both vectorized and uncached.
        painter.setMode(QCPPainter::pmNoCaching);
        pPlot->toPainter(&painter, width, height);
        painter.end();
    } else if (!pPlot->toPixmap(width, height).save(&file, "PNG")) {
        // The target file is left untouched.
        file.cancelWriting();
        *pError = tr("The picture could not be encoded.");
        return false;
    }
    return commit(file, pError);
}

bool PlotFileWriter::writeText(const QString& fileName, const QString& text, QString* pError)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *pError = file.errorString();
        return false;
    }
    // A failed write is not checked here, because commit then fails and reports it.
    file.write(text.toUtf8());
    return commit(file, pError);
}

QString PlotFileWriter::csvField(const QString& text)
{
    // Fields without comma, quote or line break pass unchanged. a,b becomes "a,b", and 5" becomes
    // "5""".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool PlotFileWriter::commit(QSaveFile& file, QString* pError)
{
    if (!file.commit()) {
        *pError = file.errorString();
        return false;
    }
    return true;
}

void PlotFileWriter::askAndWrite(QWidget* pParent, const QString& dialogName, const QString& caption,
                                 const QString& filter, const QString& suffix,
                                 const QStringList& suggestedParts,
                                 const std::function<bool(const QString& fileName, QString* pError)>& write)
{
    QString fileName = VYRSaveDialog::getSaveFileName(pParent, dialogName, caption, filter,
                                                      VYRSaveDialog::suggestedName(suggestedParts, suffix));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    // run1 becomes run1.png, while run.1 keeps its suffix 1.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + suffix;
    QString error;
    if (!write(fileName, &error)) {
        VYRMessageBox::critical(pParent, caption, tr("Cannot write %1:\n%2").arg(fileName, error));
        return;
    }
    confirm(pParent, fileName);
}

void PlotFileWriter::confirm(QWidget* pParent, const QString& fileName)
{
    // The confirmation appears only when the parent sits in a QMainWindow; otherwise success is
    // silent.
    if (auto* pWindow = pParent ? qobject_cast<QMainWindow*>(pParent->window()) : nullptr)
        pWindow->statusBar()->showMessage(tr("Saved to %1").arg(QDir::toNativeSeparators(fileName)));
}
