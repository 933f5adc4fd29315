/*
 * Turns each logger call of a test run into one VYRTestLogEvent on the heap and posts it to the
 * receiver with QCoreApplication::postEvent, so calls made on the run's thread are handled on the
 * receiver's thread, in posting order. Step and check events carry text and a result. A check's
 * number, or the elapsed milliseconds on finish, rides in the event's number. Recorded
 * measurements carry their plot index instead.
 */
#include "gui/VYRAutoTestRelay.h"

#include "gui/VYRTestLogEvent.h"

#include <QCoreApplication>

VYRAutoTestRelay::VYRAutoTestRelay(QObject* receiver)
    : m_pReceiver(receiver)
{
}

void VYRAutoTestRelay::post(VYRTestLogEvent* pEvent)
{
    // postEvent takes ownership of the event and deletes it after delivery; the relay keeps no
    // pointer to it.
    QCoreApplication::postEvent(m_pReceiver, pEvent);
}

void VYRAutoTestRelay::testStarted()
{
    post(new VYRTestLogEvent(VYRTestLogEvent::TestStarted));
}

void VYRAutoTestRelay::testFinished(const DeviceResult& result, qint32 elapsedMs)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::TestFinished, QString(), result, elapsedMs));
}

void VYRAutoTestRelay::groupStarted(const QString& title)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::GroupStarted, title));
}

void VYRAutoTestRelay::stationStep(const QString& text, const DeviceResult& result)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::StationStep, text, result));
}

void VYRAutoTestRelay::dutStep(const QString& text, const DeviceResult& result)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::DutStep, text, result));
}

void VYRAutoTestRelay::checkDone(int number, const QString& text, const DeviceResult& result)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::CheckDone, text, result, number));
}

void VYRAutoTestRelay::waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform)
{
    post(new VYRTestLogEvent(plotIndex, waveform));
}

void VYRAutoTestRelay::rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple)
{
    post(new VYRTestLogEvent(plotIndex, ripple));
}

void VYRAutoTestRelay::frequencyRecorded(int plotIndex, const VYRTestStationFrequency& frequency)
{
    post(new VYRTestLogEvent(plotIndex, frequency));
}
