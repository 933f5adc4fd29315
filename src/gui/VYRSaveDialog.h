#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// The save-file dialog every "save" button uses: it suggests a file name and opens in the
// folder last used for that kind of file (its name), or, the first time, in the folder of the
// last file saved at all, so that the operator is not sent to the program's own folder. The
// folders and the dialog's state live in the user settings (group "files").
class VYRSaveDialog
{
public:
    // An empty string when cancelled; then nothing is remembered.
    static QString getSaveFileName(QWidget* parent, const QString& name, const QString& caption,
                                   const QString& filter, const QString& suggestedName);

    // A file name made of the non-empty parts joined by "-" (e.g. serial number, date, outcome)
    // and the suffix; characters that a file name cannot hold become "_".
    static QString suggestedName(const QStringList& parts, const QString& suffix);
    // The date part of a suggested name: "2026-12-13".
    static QString datePart(const QDate& date = QDate::currentDate());

    // The folder the dialog of `name` opens in.
    static QString startFolder(const QString& name);
};
