/*
 * Implements VYRTestRun::ILogger by turning each callback into one or more prefixed lines on a
 * shared CliLineWriter. Warnings from checkDone are kept between testStarted and testFinished and
 * are listed after a successful result. The plot callbacks print nothing.
 */
#include "app/cli/CliTestLogger.h"

#include "app/cli/CliLineWriter.h"
#include "teststation/VYRTestReport.h"

CliTestLogger::CliTestLogger(CliLineWriter& writer, const QString& prefix)
    : m_writer(writer)
    , m_prefix(prefix.isEmpty() ? QString() : prefix + QStringLiteral(": "))
{
}

void CliTestLogger::line(const QString& text)
{
    m_writer.writeLine(m_prefix + text);
}

void CliTestLogger::testStarted()
{
    // Clearing here keeps warnings from an earlier run of the same logger out of this run's list.
    m_warnings.clear();
    line(QStringLiteral("Testing started"));
}

void CliTestLogger::testFinished(const DeviceResult& result, qint32 elapsedMs)
{
    // Milliseconds are shown as seconds with three decimals, so 12345 gives "12.345".
    const QString time = QString::number(elapsedMs * 0.001, 'f', 3);
    // An error result prints only its message; the collected warnings are not listed.
    if (result.isError()) {
        line(QStringLiteral("Testing completed [%1 s] : %2").arg(time, result.message()));
        return;
    }
    line(QStringLiteral("Testing completed [%1 s]: OK").arg(time));
    if (m_warnings.isEmpty())
        return;
    line(QStringLiteral("Warnings [%1]:").arg(m_warnings.size()));
    for (const QString& warning : qAsConst(m_warnings))
        line(QStringLiteral("  ") + warning);
}

void CliTestLogger::groupStarted(const QString& title)
{
    // Between the lines of other runs a blank line would separate nothing.
    if (m_prefix.isEmpty())
        line(QString());
    line(QStringLiteral("== %1 ==").arg(title));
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
    QString shown = who + QStringLiteral(": ") + text;
    if (result.isError())
        shown += QStringLiteral(" - ERROR: ") + result.message();
    line(shown);
}

void CliTestLogger::checkDone(int number, const QString& text, const DeviceResult& result)
{
    // Only warnings are collected, by their check text; errors show on their own line but do not
    // go into the final list.
    if (result.isWarning())
        m_warnings << text;
    QString shown =
        QStringLiteral("Test %1 %2: %3").arg(number).arg(VYRTestReport::severityText(result), text);
    // Any result that is not OK, whether warning or error, gets its message appended after " - ".
    if (!result.isOk())
        shown += QStringLiteral(" - ") + result.message();
    line(shown);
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
