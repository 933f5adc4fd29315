/*
 * Picks the folder a save dialog opens in, runs the dialog, and remembers the outcome in the user
 * settings under the group "files"; it also builds file names that any file system accepts.
 * startFolder tries the folder kept for this kind of file, then the folder of the last save of any
 * kind, then the home folder. getSaveFileName writes the two folder keys and the dialog state only
 * after an accepted choice, so a cancelled dialog leaves the settings as they were.
 */
#include "gui/VYRSaveDialog.h"

#include "toolkit/UISettingsIdentity.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {
const char* const s_group = "files";
const char* const s_lastFolderKey = "last_save_dir";

// Each kind of file gets keys of its own: the name "report" reads and writes "report_dir".
QString dirKey(const QString& name)
{
    return name + QStringLiteral("_dir");
}

QString stateKey(const QString& name)
{
    return name + QStringLiteral("_state");
}

// Returns the same object, so every key read or written through it afterwards lies inside the
// "files" group.
QSettings& openGroup(QSettings& settings)
{
    settings.beginGroup(QLatin1String(s_group));
    return settings;
}
} // namespace

QString VYRSaveDialog::startFolder(const QString& name)
{
    QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
    openGroup(settings);
    const QString own = settings.value(dirKey(name)).toString();
    // A remembered folder that has since been removed is passed over, and the next fallback is
    // tried.
    if (!own.isEmpty() && QFileInfo(own).isDir())
        return own;
    const QString last = settings.value(QLatin1String(s_lastFolderKey)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

QString VYRSaveDialog::getSaveFileName(QWidget* parent, const QString& name, const QString& caption,
                                       const QString& filter, const QString& suggestedName)
{
    const QString folder = startFolder(name);
    QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
    openGroup(settings);
    QFileDialog dialog(parent, caption, folder, filter);
    // The saved state is restored first because it can carry a folder of its own; the setDirectory
    // call below then overrides it.
    dialog.restoreState(settings.value(stateKey(name)).toByteArray());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The state may name another folder: the remembered one wins.
    dialog.setDirectory(folder);
    if (!suggestedName.isEmpty())
        dialog.selectFile(QDir(folder).filePath(suggestedName));
    // A cancel, or an accept without any selected file, returns before anything is written.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().first();
    const QString chosenFolder = QFileInfo(file).absolutePath();
    settings.setValue(dirKey(name), chosenFolder);
    // The shared key is written as well, so a kind of file never saved before opens in this
    // folder.
    settings.setValue(QLatin1String(s_lastFolderKey), chosenFolder);
    settings.setValue(stateKey(name), dialog.saveState());
    return file;
}

QString VYRSaveDialog::suggestedName(const QStringList& parts, const QString& suffix)
{
    QStringList kept;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    // Device serial numbers and outcomes come from outside: no folder separators, no
    // characters other systems refuse, no leading dot.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._+-]"));
    // Worked example: the parts " SN 12/3 ", "" and "ok" keep "SN 12/3" and "ok", join to "SN
    // 12/3-ok" and become "SN_12_3-ok".
    QString base = kept.join(QLatin1Char('-')).replace(unsafe, QStringLiteral("_"));
    // Every leading dot is replaced, so ".." becomes "__".
    while (base.startsWith(QLatin1Char('.')))
        base[0] = QLatin1Char('_');
    if (base.isEmpty())
        base = QStringLiteral("untitled");
    // The suffix is passed without its dot: "csv" gives "name.csv".
    return suffix.isEmpty() ? base : base + QLatin1Char('.') + suffix;
}

QString VYRSaveDialog::datePart(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
