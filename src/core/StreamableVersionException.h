#pragma once

#include <QString>
#include <exception>
#include <string>

// Thrown when a stream carries a format version this build cannot read. Records where the
// reader stopped and what it found, so the message can name both.
class StreamableVersionException : public std::exception
{
public:
    StreamableVersionException(const char* sourceFile, int line, int version);

    QString sourceFile() const { return m_sourceFile; }
    int line() const { return m_line; }
    int version() const { return m_version; }
    QString text() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_sourceFile;
    int m_line;
    int m_version;
    std::string m_what;
};
