/*
 * Fetches a list file's raw bytes before decoding. read sorts by file type: Qt resources (names
 * beginning with ':') and regular files are read whole through QFile once their size is checked.
 * FIFOs go to readPipe, and any other type is refused with a message naming it. readPipe polls a
 * non-blocking descriptor and appends chunks until the writer closes, an idle timeout passes, a
 * read fails or the size limit is passed. tooLarge builds the size message shared by both paths.
 */
#include "programs/VYRListFileReader.h"

#include "programs/VYRProgramListFormat.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

bool VYRListFileReader::read(const QString& fileName, QByteArray& bytes, QString& error)
{
    // Resource paths are unknown to stat, so they skip the type checks and go straight to QFile.
    const bool resource = fileName.startsWith(QLatin1Char(':'));
    struct stat status = {};
    if (!resource && ::stat(QFile::encodeName(fileName).constData(), &status) != 0) {
        error = QStringLiteral("Unable to open \"%1\". (%2)")
                    .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // stat follows symlinks, so a link to a FIFO is also read as a pipe.
    if (!resource && S_ISFIFO(status.st_mode))
        return readPipe(fileName, bytes, error);
    if (!resource && !S_ISREG(status.st_mode)) {
        error = QStringLiteral("\"%1\" is not a list file (%2).")
                    .arg(fileName, S_ISDIR(status.st_mode) ? QStringLiteral("a folder")
                                                           : QStringLiteral("neither a file nor a pipe"));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Unable to open \"%1\". (%2)").arg(fileName, file.errorString());
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > VYRProgramListFormat::MaximumFileSize) {
        error = tooLarge(fileName);
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Non-blocking, so that a FIFO nobody writes to cannot hold the program forever.
bool VYRListFileReader::readPipe(const QString& fileName, QByteArray& bytes, QString& error)
{
    // Without O_NONBLOCK, opening a FIFO read-only would wait until some writer opened it.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("Unable to open \"%1\". (%2)")
                    .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    bytes.clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        pollfd request{fd, POLLIN, 0};
        // Each wait is bounded by PipeIdleMs; EINTR restarts the wait with a fresh timeout.
        const int ready = ::poll(&request, 1, PipeIdleMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // A timeout (0) and any poll error other than EINTR both end with the "sent nothing"
        // message.
        if (ready <= 0) {
            error = QStringLiteral("\"%1\" is a pipe that sent nothing for %2 s; nothing was read.")
                        .arg(fileName)
                        .arg(PipeIdleMs / 1000);
            ok = false;
            break;
        }
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A read of zero bytes means every writer has closed the pipe, which is the normal end.
        if (count == 0)
            break;
        // EAGAIN can follow a ready poll on a non-blocking descriptor; the loop simply polls
        // again.
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count < 0) {
            error = QStringLiteral("Unable to read \"%1\". (%2)")
                        .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)));
            ok = false;
            break;
        }
        bytes.append(buffer, int(count));
        // The check runs after each chunk, so at most MaximumFileSize plus one 64 KiB chunk is
        // held before giving up.
        if (bytes.size() > VYRProgramListFormat::MaximumFileSize) {
            error = tooLarge(fileName);
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

QString VYRListFileReader::tooLarge(const QString& fileName)
{
    return QStringLiteral("\"%1\" is larger than %2 MB, too large for a program list.")
        .arg(fileName)
        .arg(VYRProgramListFormat::MaximumFileSize / (1024 * 1024));
}
