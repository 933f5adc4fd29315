#pragma once

#include <QString>
#include <exception>
#include <string>

// Thrown when a stream's contents are not what its reader expects (wrong header, truncated or
// corrupt data). The text is meant for the operator.
class StreamableUnexpectedContentsException : public std::exception
{
public:
    explicit StreamableUnexpectedContentsException(const QString& text);

    QString text() const { return m_text; }

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_text;
    std::string m_what;
};
