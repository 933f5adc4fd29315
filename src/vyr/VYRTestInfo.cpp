/*
 * Decodes the fixed-size status record into typed fields at fixed offsets, scaling millivolt and
 * millisecond counts to volts and seconds. It turns the state, output mode, flags and backlight
 * codes into display texts.
 */
#include "vyr/VYRTestInfo.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {
quint16 u16(const QByteArray& d, int at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

quint32 u32(const QByteArray& d, int at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}
} // namespace

VYRTestInfo::VYRTestInfo(const QByteArray& data)
{
    Q_ASSERT(data.count() == RecordSize);
    // In release builds a record of the wrong size leaves every field at its default, with output
    // mode 1, and nothing is read from the data.
    if (data.count() != RecordSize)
        return;
    const auto byte = [&data](int at) { return static_cast<quint8>(data.at(at)); };
    m_testState = u16(data, 0);
    // Millivolts to volts: 3700 gives 3.7.
    m_batteryVoltage = u16(data, 2) * 0.001;
    m_playing = u16(data, 4) != 0;
    m_targetFrequency = u16(data, 6);
    m_targetVoltage = u16(data, 8) * 0.001;
    // The 16-bit value is taken as signed: 0xFFFF reads as -1.
    m_measuredCurrent = static_cast<qint16>(u16(data, 10));
    // Milliseconds to seconds: 90000 gives 90.0.
    m_remainingTime = u32(data, 12) * 0.001;
    m_shorted = u32(data, 16) != 0;
    m_outputMode = byte(20);
    m_outputFlags = byte(21);
    m_backlight = byte(22);
}

QString VYRTestInfo::testStateText() const
{
    switch (m_testState) {
    case 0:
        return tr("Idle");
    case 1:
        return tr("Running program");
    case 2:
        return tr("Testing continuity");
    default:
        return tr("Undefined");
    }
}

QString VYRTestInfo::outputModeText() const
{
    // While output is stopped this reads Off, whatever mode the record holds.
    if (!m_playing)
        return tr("Off");
    switch (m_outputMode) {
    case 0:
        return QStringLiteral("I-X");
    case 1:
        return QStringLiteral("V-V");
    case 2:
        return QStringLiteral("I-V");
    default:
        return tr("Undefined");
    }
}

QString VYRTestInfo::outputFlagsText() const
{
    if (!m_playing)
        return tr("Off");
    // Bit 1 shows M, bit 2 shows D, and bit 0 shows B or else U: flags 5 give "-DB".
    return QStringLiteral("%1%2%3")
        .arg(m_outputFlags & 2 ? QLatin1Char('M') : QLatin1Char('-'))
        .arg(m_outputFlags & 4 ? QLatin1Char('D') : QLatin1Char('-'))
        .arg(m_outputFlags & 1 ? QLatin1Char('B') : QLatin1Char('U'));
}

QString VYRTestInfo::backlightText() const
{
    switch (m_backlight) {
    case 0:
        return tr("Off");
    case 1:
        return tr("Dim");
    case 2:
        return tr("Bright");
    default:
        return tr("Undefined");
    }
}
