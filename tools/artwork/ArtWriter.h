#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

// Writes the generated files below the repository root. A failed file is remembered and the
// others are still written, so one run reports every problem.
class ArtWriter
{
public:
    explicit ArtWriter(const QString& root);

    bool writeImage(const QString& relativePath, const QImage& image);
    bool writeText(const QString& relativePath, const QByteArray& text);

    int written() const { return m_written; }
    const QStringList& errors() const { return m_errors; }

private:
    bool write(const QString& relativePath, const QByteArray& contents);

    QDir m_root;
    int m_written = 0;
    QStringList m_errors;
};
