/*
 * Builds the version error message from where the reader stopped and the version it found; a null
 * source file becomes an empty name.
 */
#include "core/StreamableVersionException.h"

StreamableVersionException::StreamableVersionException(const char* sourceFile, int line, int version)
    : m_sourceFile(QString::fromUtf8(sourceFile ? sourceFile : ""))
    , m_line(line)
    , m_version(version)
{
    // what() points into this string, so it is filled only after every field is set; version 7 at
    // a.cpp:12 gives "Unsupported stream version 7 (a.cpp:12)".
    m_what = text().toStdString();
}

QString StreamableVersionException::text() const
{
    return QStringLiteral("Unsupported stream version %1 (%2:%3)")
        .arg(m_version)
        .arg(m_sourceFile)
        .arg(m_line);
}
