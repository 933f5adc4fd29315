/*
 * Finds translation catalogues: candidates lists three folders in priority order, and find returns
 * the first that holds the named .qm file.
 */
#include "app/support/CatalogueFolder.h"

#include <QDir>
#include <QFileInfo>

QStringList CatalogueFolder::candidates(const QString& programDirectory)
{
    const QDir program(programDirectory);
    return {program.absolutePath(), QDir::cleanPath(program.absoluteFilePath(QLatin1String(InstalledPath))),
            QDir::currentPath()};
}

QString CatalogueFolder::find(const QString& programDirectory, const QString& baseName)
{
    for (const QString& folder : candidates(programDirectory)) {
        if (QFileInfo(QDir(folder).filePath(baseName + QStringLiteral(".qm"))).isFile())
            return folder;
    }
    // Empty when no candidate holds the file; callers test for that with isEmpty.
    return QString();
}
