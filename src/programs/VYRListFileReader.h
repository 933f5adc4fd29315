#pragma once

#include <QByteArray>
#include <QString>

// Reads the bytes of a list file: a regular file or a Qt resource whole (at most
// VYRProgramListFormat::MaximumFileSize), a pipe (a FIFO, or "<(command)" in a shell) until
// its writer closes it, giving up when no data comes for PipeIdleMs; anything else (a folder,
// a device, a socket) is refused: none of them is a list, and reading one could block or
// never end.
class VYRListFileReader
{
public:
    static constexpr int PipeIdleMs = 5000;

    // False with `error` set when the file cannot be read or is too large.
    static bool read(const QString& fileName, QByteArray& bytes, QString& error);

private:
    static bool readPipe(const QString& fileName, QByteArray& bytes, QString& error);
    static QString tooLarge(const QString& fileName);
};
