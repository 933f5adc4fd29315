/*
 * Each constructor copies its arguments and stores the Kind as the event type, so the receiver
 * tells the logger's calls apart by type(). The kinds start above QEvent::User (1000). The three
 * recording constructors reuse m_number for the plot index and leave text and result at their
 * defaults.
 */
#include "gui/VYRTestLogEvent.h"

VYRTestLogEvent::VYRTestLogEvent(Kind kind, const QString& text, const DeviceResult& result, int number)
    : QEvent(QEvent::Type(kind))
    , m_text(text)
    , m_result(result)
    , m_number(number)
{
}

VYRTestLogEvent::VYRTestLogEvent(int plotIndex, const VYRTestStationWaveform& waveform)
    : QEvent(QEvent::Type(WaveformRecorded))
    , m_number(plotIndex)
    , m_waveform(waveform)
{
}

VYRTestLogEvent::VYRTestLogEvent(int plotIndex, const VYRTestStationRipple& ripple)
    : QEvent(QEvent::Type(RippleRecorded))
    , m_number(plotIndex)
    , m_ripple(ripple)
{
}

VYRTestLogEvent::VYRTestLogEvent(int plotIndex, const VYRTestStationFrequency& frequency)
    : QEvent(QEvent::Type(FrequencyRecorded))
    , m_number(plotIndex)
    , m_frequency(frequency)
{
}
