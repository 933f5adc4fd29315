/*
 * Keeps the run's report by applying each logger event to it under a mutex, then forwards the same
 * event to the display logger if one was given. Forwarding happens after the lock is released, so
 * the display logger never runs while the report is locked. groupStarted remembers the group
 * title, and each later check entry is tagged with it. Plots are stored as series of plain
 * numbers. testFinished only forwards the event; the report itself is closed by finish.
 */
#include "teststation/VYRTestRecorder.h"

#include "teststation/VYRTestCheck.h"
#include "teststation/VYRTestMeasurement.h"
#include "teststation/VYRTestStationFrequency.h"
#include "teststation/VYRTestStationRipple.h"
#include "teststation/VYRTestStationWaveform.h"

VYRTestRecorder::VYRTestRecorder(VYRTestRun::ILogger* pShown)
    : m_pShown(pShown)
{
}

VYRTestReport VYRTestRecorder::snapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_report;
}

void VYRTestRecorder::finish(VYRTestOutcome::Value outcome, const DeviceResult& failure)
{
    QMutexLocker lock(&m_mutex);
    // The number of checks already held in the report is passed on as the run's check count.
    m_report.finish(outcome, failure, m_report.checkCount());
}

void VYRTestRecorder::update(const std::function<void(VYRTestReport&)>& change)
{
    QMutexLocker lock(&m_mutex);
    // The lock is held while `change` runs, and QMutex is not recursive, so `change` must not call
    // back into this recorder.
    change(m_report);
}

void VYRTestRecorder::testStarted()
{
    {
        QMutexLocker lock(&m_mutex);
        m_report.start(QDateTime::currentDateTimeUtc());
    }
    if (m_pShown)
        m_pShown->testStarted();
}

void VYRTestRecorder::testFinished(const DeviceResult& result, qint32 elapsedMs)
{
    if (m_pShown)
        m_pShown->testFinished(result, elapsedMs);
}

void VYRTestRecorder::groupStarted(const QString& title)
{
    {
        QMutexLocker lock(&m_mutex);
        m_group = title;
        // The title is kept so that recordCheck can tag later checks; it is never cleared when a
        // group ends.
        m_report.add(VYRTestReport::Kind::Group, title);
    }
    if (m_pShown)
        m_pShown->groupStarted(title);
}

void VYRTestRecorder::stationStep(const QString& text, const DeviceResult& result)
{
    update([&](VYRTestReport& report) { report.add(VYRTestReport::Kind::Station, text, result); });
    if (m_pShown)
        m_pShown->stationStep(text, result);
}

void VYRTestRecorder::dutStep(const QString& text, const DeviceResult& result)
{
    update([&](VYRTestReport& report) { report.add(VYRTestReport::Kind::Dut, text, result); });
    if (m_pShown)
        m_pShown->dutStep(text, result);
}

void VYRTestRecorder::recordCheck(int number, const VYRTestCheck& check)
{
    {
        QMutexLocker lock(&m_mutex);
        // Adding the entry and then filling last() inside one locked block keeps any other writer
        // from slipping an entry in between.
        m_report.add(VYRTestReport::Kind::Check, check.text, check.result, number);
        m_report.entries.last().group = m_group;
        m_report.entries.last().measurements = check.measurements;
    }
    if (m_pShown)
        m_pShown->checkDone(number, check.text, check.result);
}

void VYRTestRecorder::checkDone(int number, const QString& text, const DeviceResult& result)
{
    // A check reported through this path is recorded with an empty measurement list.
    VYRTestCheck check;
    check.text = text;
    check.result = result;
    recordCheck(number, check);
}

void VYRTestRecorder::addSeries(int plotIndex, const QString& kind, double intervalMs,
                                const QVector<double>& values)
{
    const VYRTestRun::PlotInfo info = VYRTestRun::plotInfo(plotIndex);
    VYRTestReport::Series series;
    series.plot = plotIndex;
    series.title = info.title;
    series.kind = kind;
    // The value axis keeps only the unit from the plot's axis label, e.g. "V" from a label ending
    // in "[V]". Ripple and frequency series count in cycles, with intervalMs 0.
    series.valueAxis = VYRTestMeasurement::unitOf(info.valueAxis);
    series.timeAxis = kind == QLatin1String("waveform") ? QStringLiteral("ms") : QStringLiteral("cycle");
    series.intervalMs = intervalMs;
    series.values = values;
    update([&](VYRTestReport& report) { report.waveforms << series; });
}

void VYRTestRecorder::waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform)
{
    QVector<double> values;
    values.reserve(waveform.points().size());
    // Only the y values are kept; the x spacing is stored once as intervalMs, the sample period
    // times 1000.
    for (const QPointF& point : waveform.points())
        values << point.y();
    addSeries(plotIndex, QStringLiteral("waveform"), waveform.samplePeriod() * 1000.0, values);
    if (m_pShown)
        m_pShown->waveformRecorded(plotIndex, waveform);
}

void VYRTestRecorder::rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple)
{
    addSeries(plotIndex, QStringLiteral("ripple"), 0, ripple.kilohertz());
    if (m_pShown)
        m_pShown->rippleRecorded(plotIndex, ripple);
}

void VYRTestRecorder::frequencyRecorded(int plotIndex, const VYRTestStationFrequency& frequency)
{
    addSeries(plotIndex, QStringLiteral("frequency"), 0, frequency.frequencies());
    if (m_pShown)
        m_pShown->frequencyRecorded(plotIndex, frequency);
}
