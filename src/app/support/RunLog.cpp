/*
 * Writes each run's support log through one shared file guarded by a mutex. open installs the Qt
 * message handler, creates the folder, rotates an oversized log and opens the file for appending.
 * write then adds time-stamped single lines until close writes the end line and drops the file.
 * handleMessage routes Qt's messages into the same log.
 */
#include "app/support/RunLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#ifndef TARVO_VERSION
#define TARVO_VERSION "unknown"
#endif

namespace {
QMutex s_mutex;
std::unique_ptr<QFile> s_pFile;
} // namespace

QString RunLog::directory()
{
    // The generic folder: both programs log side by side, whatever their application names.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tarvo-programmer/logs");
}

QString RunLog::path(const QString& program)
{
    return directory() + QLatin1Char('/') + program + QStringLiteral(".log");
}

void RunLog::rotate(const QString& file)
{
    // Only a log larger than RotateBytes moves, and the shifts start from the oldest. With
    // KeptLogs 3, .3 is removed, .2 becomes .3, .1 becomes .2, and then the log becomes .1, so no
    // rename lands on an existing file.
    if (QFileInfo(file).size() <= RotateBytes)
        return;
    QFile::remove(QStringLiteral("%1.%2").arg(file).arg(KeptLogs));
    for (int i = KeptLogs - 1; i >= 1; --i)
        QFile::rename(QStringLiteral("%1.%2").arg(file).arg(i), QStringLiteral("%1.%2").arg(file).arg(i + 1));
    QFile::rename(file, file + QStringLiteral(".1"));
}

bool RunLog::open(const QString& program, const QStringList& arguments)
{
    // Installed before any check, so Qt's messages leave the error stream even when the log cannot
    // be opened.
    qInstallMessageHandler(&RunLog::handleMessage);
    const QString file = path(program);
    if (!QDir().mkpath(directory()))
        return false;
    rotate(file);
    {
        QMutexLocker lock(&s_mutex);
        s_pFile = std::make_unique<QFile>(file);
        if (!s_pFile->open(QIODevice::Append | QIODevice::Text)) {
            s_pFile.reset();
            return false;
        }
    }
    // Called after the lock scope has ended, since write takes the same mutex and a default QMutex
    // is not recursive.
    write(QStringLiteral("start %1 %2: %3")
              .arg(program, QLatin1String(TARVO_VERSION), arguments.join(QLatin1Char(' '))));
    return true;
}

void RunLog::write(const QString& line)
{
    QMutexLocker lock(&s_mutex);
    if (!s_pFile)
        return;
    // One line per entry, whatever the text holds.
    QString text = line;
    text.replace(QLatin1Char('\n'), QLatin1String(" | "));
    s_pFile->write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + text +
                    QLatin1Char('\n'))
                       .toUtf8());
    s_pFile->flush();
}

void RunLog::close(int exitCode)
{
    write(QStringLiteral("end, exit code %1").arg(exitCode));
    QMutexLocker lock(&s_mutex);
    s_pFile.reset();
}

void RunLog::handleMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    static const char* const names[] = {"debug", "warning", "critical", "fatal", "info"};
    // A type beyond QtInfoMsg is labelled as a warning instead of indexing past the names table.
    write(QStringLiteral("qt %1: %2")
              .arg(QLatin1String(names[type <= QtInfoMsg ? type : QtWarningMsg]), message));
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
    }
    if (type == QtFatalMsg)
        std::abort();
}
