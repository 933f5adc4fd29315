/*
 * Answers why a path cannot be written (a folder in its place, a missing parent folder, or no
 * write permission), checked in that order, or an empty string when none applies.
 */
#include "app/cli/CliOutputFile.h"

#include <QFileInfo>

QString CliOutputFile::check(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QStringLiteral("cannot write %1: it is a folder").arg(path);
    if (!folder.isDir())
        return QStringLiteral("cannot write %1: the folder %2 does not exist").arg(path, folder.filePath());
    // An existing file must itself be writable; a new file needs a writable folder to be created
    // in.
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return QStringLiteral("cannot write %1: %2 is read-only")
            .arg(path, file.exists() ? QStringLiteral("the file") : QStringLiteral("the folder"));
    return QString();
}
