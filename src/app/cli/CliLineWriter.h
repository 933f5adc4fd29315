#pragma once

#include <QMutex>
#include <QString>
#include <QTextStream>

// Whole lines onto one stream from several threads: the runs of a paired test log at once, and
// a line of one run must never be cut by a line of another.
class CliLineWriter
{
public:
    explicit CliLineWriter(QTextStream& out);
    CliLineWriter(const CliLineWriter&) = delete;
    CliLineWriter& operator=(const CliLineWriter&) = delete;

    // Writes `line` and a line end, flushed, in one piece.
    void writeLine(const QString& line);

private:
    QMutex m_mutex;
    QTextStream& m_out;
};
