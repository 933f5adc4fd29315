/*
 * Encodes pictures to PNG and writes files below a root folder. It counts each file written and
 * collects one error line per failure, so the run carries on. Both public writers end in write.
 */
#include "ArtWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

ArtWriter::ArtWriter(const QString& root)
    : m_root(root)
{
}

bool ArtWriter::writeImage(const QString& relativePath, const QImage& image)
{
    if (image.isNull()) {
        m_errors << QStringLiteral("%1: nothing was drawn").arg(relativePath);
        return false;
    }
    // The picture is encoded in memory first, so one that cannot be encoded never touches the
    // disk.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        m_errors << QStringLiteral("%1: PNG encoding failed").arg(relativePath);
        return false;
    }
    return write(relativePath, png);
}

bool ArtWriter::writeText(const QString& relativePath, const QByteArray& text)
{
    return write(relativePath, text);
}

bool ArtWriter::write(const QString& relativePath, const QByteArray& contents)
{
    const QString path = m_root.filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_errors << QStringLiteral("%1: cannot create the folder").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // here leaves an existing file unchanged; a short write counts as a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        m_errors << QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    ++m_written;
    return true;
}
