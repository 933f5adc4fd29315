#include "app/cli/CliTestLogger.h"

#include <QDateTime>

CliTestLogger::CliTestLogger(QTextStream& out)
    : m_out(out)
{
}

void CliTestLogger::testStarted()
{
    m_report.start(QDateTime::currentDateTime());
    m_out << "Testing started" << Qt::endl;
}

void CliTestLogger::testFinished(const DeviceResult& result, qint32 elapsedMs)
{
    m_report.finish(result, elapsedMs);
    const QString time = QString::number(elapsedMs * 0.001, 'f', 3);
    if (result.isError()) {
        m_out << "Testing completed [" << time << " s] : " << result.message() << Qt::endl;
        return;
    }
    m_out << "Testing completed [" << time << " s]: OK" << Qt::endl;
    const QStringList warnings = m_report.warningTexts();
    if (!warnings.isEmpty()) {
        m_out << "Warnings [" << warnings.size() << "]:" << Qt::endl;
        for (const QString& warning : warnings)
            m_out << "  " << warning << Qt::endl;
    }
}

void CliTestLogger::groupStarted(const QString& title)
{
    m_report.add(VYRTestReport::Kind::Group, title);
    m_out << Qt::endl << "== " << title << " ==" << Qt::endl;
}

void CliTestLogger::stationStep(const QString& text, const DeviceResult& result)
{
    m_report.add(VYRTestReport::Kind::Station, text, result);
    step(QStringLiteral("Test station"), text, result);
}

void CliTestLogger::dutStep(const QString& text, const DeviceResult& result)
{
    m_report.add(VYRTestReport::Kind::Dut, text, result);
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
    m_report.add(VYRTestReport::Kind::Check, text, result, number);
    m_out << "Test " << number << " " << VYRTestReport::severityText(result) << ": " << text;
    if (!result.isOk())
        m_out << " - " << result.message();
    m_out << Qt::endl;
}

// The command line shows no plots.
void CliTestLogger::waveformRecorded(int, const VYRTestStationWaveform&)
{
}
void CliTestLogger::rippleRecorded(int, const VYRTestStationRipple&)
{
}
void CliTestLogger::frequencyRecorded(int, const VYRTestStationFrequency&)
{
}
