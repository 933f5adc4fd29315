#include "results/ResultsRecorder.h"

ResultsRecorder::ResultsRecorder(const ResultsLocation& where, const QString& spoolFolder)
    : m_location(where)
    , m_spoolFolder(spoolFolder)
{
}

QString ResultsRecorder::defaultSpoolFolder()
{
    return ResultsLocation::dataFolder() + QStringLiteral("/spool");
}

QString ResultsRecorder::record(const QJsonObject&)
{
    return QString();
}

QString ResultsRecorder::recordCalibration(const QString&, const QDateTime&)
{
    return QString();
}

QString ResultsRecorder::deliverSpool()
{
    return QString();
}

QDateTime ResultsRecorder::calibratedAt(const QString&)
{
    return {};
}

int ResultsRecorder::spooled() const
{
    return 0;
}

QString ResultsRecorder::spoolNote(const QString&) const
{
    return QString();
}
