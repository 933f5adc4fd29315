#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The support log of both programs: <data folder>/tarvo-programmer/logs/PROGRAM.log (data
// folder: $XDG_DATA_HOME, else ~/.local/share). Each run adds its start (arguments, version),
// the device operations and errors it reports, Qt's own warnings (which thus stay off the
// error stream) and its end. A log past RotateBytes is moved to PROGRAM.log.1 (the older ones
// to .2 and .3, the oldest dropped) when the next run starts.
class RunLog
{
public:
    static constexpr qint64 RotateBytes = 1024 * 1024;
    static constexpr int KeptLogs = 3;

    // Opens the log and takes over Qt's messages: debug, info and warnings go to the log only,
    // critical and fatal ones to the error stream too. False when the log cannot be written
    // (the messages are still kept off the error stream then).
    static bool open(const QString& program, const QStringList& arguments);
    // One line with the time; nothing when no log is open.
    static void write(const QString& line);
    // Writes the end of the run and closes the log.
    static void close(int exitCode);

    // The folder of the logs.
    static QString directory();
    // The log file of `program`.
    static QString path(const QString& program);

private:
    static void rotate(const QString& file);
    static void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
};
