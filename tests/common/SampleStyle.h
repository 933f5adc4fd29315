#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

// A writable copy of one of the sample style folders (samples/styles/A, C or D), for tests
// that change, remove or add pictures and style files.
class SampleStyle
{
public:
    // False when the source tree is unknown (TARVO_SOURCE_DIR unset) or the copy failed.
    bool copy(const QString& layout)
    {
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR") || !m_dir.isValid())
            return false;
        const QDir source(
            QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/" + layout));
        const QStringList files = source.entryList(QDir::Files);
        for (const QString& name : files) {
            if (!QFile::copy(source.filePath(name), m_dir.filePath(name)))
                return false;
        }
        return !files.isEmpty();
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Removes the files matching the name filters ("*Icon.png"); no filter removes nothing.
    void remove(const QStringList& filters)
    {
        if (filters.isEmpty())
            return;
        QDir dir(m_dir.path());
        for (const QString& name : dir.entryList(filters, QDir::Files))
            dir.remove(name);
    }

    // Replaces a picture by a plain one of the given size.
    bool replace(const QString& name, const QSize& size, const QColor& colour = Qt::blue)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QFile::remove(m_dir.filePath(name));
        return image.save(m_dir.filePath(name), "PNG");
    }

private:
    QTemporaryDir m_dir;
};
