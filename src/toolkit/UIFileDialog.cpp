/*
 * Shows file dialogs that reopen in the folder last used under a given name, with that dialog's
 * saved state, both read from the user settings store. Both public calls go through run(), and
 * folder and state are written back only after an accepted choice.
 */
#include "toolkit/UIFileDialog.h"

#include "toolkit/UISettingsIdentity.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {
const char* const s_group = "files";

// For the name "report" the keys are "report_dir" and "report_state", so each name keeps its own
// pair.
QString dirKey(const QString& name)
{
    return name + QStringLiteral("_dir");
}

QString stateKey(const QString& name)
{
    return name + QStringLiteral("_state");
}
} // namespace

QString UIFileDialog::getOpenFileName(QWidget* parent, const QString& name, const QString& caption,
                                      const QString& filter)
{
    return run(parent, name, caption, filter, Purpose::Open);
}

QString UIFileDialog::getSaveFileName(QWidget* parent, const QString& name, const QString& caption,
                                      const QString& filter, const QString& suggestedName)
{
    return run(parent, name, caption, filter, Purpose::Save, suggestedName);
}

QString UIFileDialog::run(QWidget* parent, const QString& name, const QString& caption, const QString& filter,
                          Purpose purpose, const QString& suggestedName)
{
    QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
    settings.beginGroup(QLatin1String(s_group));
    QFileDialog dialog(parent, caption, settings.value(dirKey(name)).toString(), filter);
    dialog.restoreState(settings.value(stateKey(name)).toByteArray());
    configure(dialog, purpose);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    // Cancelling leaves before anything is written.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return QString();
    const QString file = files.first();
    // Only the first selected file counts, and the file's folder is what gets kept.
    settings.setValue(dirKey(name), QFileInfo(file).absolutePath());
    settings.setValue(stateKey(name), dialog.saveState());
    return file;
}

void UIFileDialog::configure(QFileDialog& dialog, Purpose purpose)
{
    if (purpose == Purpose::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Open accepts only existing files; save keeps the dialog's default mode, which allows a
        // new name.
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
}
