/*
 * Writes each test report as its own JSON file in one folder. prepare creates the folder first.
 * write then picks a path that no existing file takes and hands it to the report's own writer,
 * passing any failure back through the error argument.
 */
#include "app/cli/CliReportFolder.h"

#include "teststation/VYRTestReport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

CliReportFolder::CliReportFolder(const QString& path)
    : m_path(path)
{
}

bool CliReportFolder::prepare(QString& error) const
{
    // mkpath also succeeds when the folder already exists, so a folder from an earlier run is
    // reused.
    if (QDir().mkpath(m_path) && QFileInfo(m_path).isDir())
        return true;
    error = QStringLiteral("cannot create the report folder %1").arg(QDir::toNativeSeparators(m_path));
    return false;
}

QString CliReportFolder::fileName(const VYRTestReport& report)
{
    static const QRegularExpression s_unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString serial = report.deviceSerial;
    serial.replace(s_unsafe, QStringLiteral("_"));
    // A report without a valid start time is named after the current UTC time instead.
    const QDateTime when = report.started.isValid() ? report.started : QDateTime::currentDateTimeUtc();
    return QStringLiteral("%1-%2-%3.json")
        .arg(serial.isEmpty() ? QStringLiteral("unknown") : serial,
             when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
             VYRTestOutcome::text(report.outcome));
}

QString CliReportFolder::freePath(const VYRTestReport& report) const
{
    const QDir folder(m_path);
    const QString name = fileName(report);
    QString path = folder.filePath(name);
    // chopped(5) drops ".json", so when NAME.json is taken the loop tries NAME-2.json, then
    // NAME-3.json, and so on until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(name.chopped(5) + QStringLiteral("-%1.json").arg(n));
    return path;
}

QString CliReportFolder::write(const VYRTestReport& report, QString& error) const
{
    const QString path = freePath(report);
    QString why;
    // why carries the writer's own reason into the error message.
    if (report.writeJson(path, &why))
        return path;
    error = QStringLiteral("cannot write the report %1: %2").arg(QDir::toNativeSeparators(path), why);
    return QString();
}
