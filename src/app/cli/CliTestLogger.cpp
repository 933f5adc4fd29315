#include "app/cli/CliTestLogger.h"

#include "teststation/VYRTestReport.h"

CliTestLogger::CliTestLogger(QTextStream& out)
    : m_out(out)
{
}

void CliTestLogger::testStarted()
{
    m_warnings.clear();
    m_out << "Testing started" << Qt::endl;
}

void CliTestLogger::testFinished(const DeviceResult& result, qint32 elapsedMs)
{
    const QString time = QString::number(elapsedMs * 0.001, 'f', 3);
    if (result.isError()) {
        m_out << "Testing completed [" << time << " s] : " << result.message() << Qt::endl;
        return;
    }
    m_out << "Testing completed [" << time << " s]: OK" << Qt::endl;
    const QStringList& warnings = m_warnings;
    if (!warnings.isEmpty()) {
        m_out << "Warnings [" << warnings.size() << "]:" << Qt::endl;
        for (const QString& warning : warnings)
            m_out << "  " << warning << Qt::endl;
    }
}

void CliTestLogger::groupStarted(const QString& title)
{
    m_out << Qt::endl << "== " << title << " ==" << Qt::endl;
}

void CliTestLogger::stationStep(const QString& text, const DeviceResult& result)
{
    step(QStringLiteral("Test station"), text, result);
}

void CliTestLogger::dutStep(const QString& text, const DeviceResult& result)
{
    step(QStringLiteral("DUT"), text, result);
}

void CliTestLogger::step(const QString& who, const QString& text, const DeviceResult& result)
{
    m_out << who << ": " << text;
    if (result.isError())
        m_out << " - ERROR: " << result.message();
    m_out << Qt::endl;
}

void CliTestLogger::checkDone(int number, const QString& text, const DeviceResult& result)
{
    if (result.isWarning())
        m_warnings << text;
    m_out << "Test " << number << " " << VYRTestReport::severityText(result) << ": " << text;
    if (!result.isOk())
        m_out << " - " << result.message();
    m_out << Qt::endl;
}

// The command line shows no plots; the run's record keeps their data.
void CliTestLogger::waveformRecorded(int, const VYRTestStationWaveform&)
{
}
void CliTestLogger::rippleRecorded(int, const VYRTestStationRipple&)
{
}
void CliTestLogger::frequencyRecorded(int, const VYRTestStationFrequency&)
{
}
