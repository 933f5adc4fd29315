/*
 * Models the firmware's production-test mode. Instructions passed to execute change the output
 * settings under one mutex, while the bench side sets the load, the supply and the shorted
 * current. Each read through output or statusRecord first stops a program whose duration has run
 * out. It then derives what an instrument would see: a target voltage from the amplitude step,
 * current only while a shorted output is driven, and a battery voltage equal to the supply less
 * the backlight and drive loads. statusRecord packs this into the 24-byte little-endian record.
 */
#include "emulator/EmulatedVYRTestMode.h"

#include "emulator/EmulatedDeviceConfig.h"

#include <QMutexLocker>
#include <QtEndian>
#include <cmath>

namespace {
enum Kind {
    Stop = 0,
    RunProgram = 1,
    Continuity = 2,
    SetAmplitude = 3,
    BrightBacklight = 4,
    DimBacklight = 5
};

// The target voltage is BaseMillivolts plus one step per amplitude unit. The default 9 gives 4700
// + 9 × 1650 = 19550 mV, and the maximum 14 gives 27800 mV.
const int BaseMillivolts = 4700;
const int MillivoltsPerStep = 1650;
const int DefaultAmplitude = 9;

// Both helpers write at a byte offset, so offset plus field size must stay within RecordSize.
void put16(QByteArray& record, int offset, quint16 value)
{
    qToLittleEndian(value, record.data() + offset);
}

void put32(QByteArray& record, int offset, quint32 value)
{
    qToLittleEndian(value, record.data() + offset);
}
} // namespace

bool EmulatedVYRTestMode::isAvailable(const EmulatedDeviceConfig& config)
{
    const bool model = (config.productNumber == 51 && config.revisionNumber == 2) ||
                       (config.productNumber == 16 && config.revisionNumber == 2);
    // Firmware 1.1 or later: 1.0 is refused, while 1.1 and 2.0 are accepted.
    const bool firmware =
        config.firmwareMajor > 1 || (config.firmwareMajor == 1 && config.firmwareMinor >= 1);
    return model && firmware;
}

bool EmulatedVYRTestMode::isActive() const
{
    QMutexLocker lock(&m_mutex);
    return m_active;
}

void EmulatedVYRTestMode::enter()
{
    QMutexLocker lock(&m_mutex);
    m_active = true;
    // Entering resets the state, amplitude and backlight but keeps the last output mode, flags,
    // frequency and duration.
    m_testState = Idle;
    m_amplitude = DefaultAmplitude;
    m_backlight = BacklightBright;
}

void EmulatedVYRTestMode::leave()
{
    QMutexLocker lock(&m_mutex);
    m_active = false;
    m_testState = Idle;
}

bool EmulatedVYRTestMode::execute(const QByteArray& instruction)
{
    // Checked before the lock is taken; an instruction of the wrong length changes nothing.
    if (instruction.size() != InstructionSize)
        return false;
    QMutexLocker lock(&m_mutex);
    switch (static_cast<quint8>(instruction.at(0))) {
    case Stop:
        m_testState = Idle;
        return true;
    case RunProgram:
        return runProgram(instruction);
    case Continuity:
        m_testState = TestingContinuity;
        return true;
    case SetAmplitude: {
        const int amplitude = static_cast<quint8>(instruction.at(1));
        // Amplitude steps run from 0 to 14; 15 or more is refused and the old step kept.
        if (amplitude > MaximumAmplitude)
            return false;
        m_amplitude = amplitude;
        return true;
    }
    case BrightBacklight:
        m_backlight = BacklightBright;
        return true;
    case DimBacklight:
        m_backlight = BacklightDim;
        return true;
    default:
        return false;
    }
}

// Called from execute with the mutex held.
bool EmulatedVYRTestMode::runProgram(const QByteArray& instruction)
{
    const int mode = static_cast<quint8>(instruction.at(1));
    if (mode > MaximumOutputMode)
        return false;
    m_outputMode = mode;
    // Only bits 0 to 2 are kept, so 0xFF stores 7. Byte 3 is never read.
    m_flags = static_cast<quint8>(instruction.at(2)) & 0x07;
    // Bytes 4–5 and 6–7 are little-endian. For example, 01 02 07 00 3C 00 E8 03 runs mode 2 with
    // flags 7 for 60 s at 1000 Hz.
    m_durationS = qFromLittleEndian<quint16>(instruction.constData() + 4);
    m_frequency = qFromLittleEndian<quint16>(instruction.constData() + 6);
    m_testState = RunningProgram;
    m_programClock.restart();
    return true;
}

void EmulatedVYRTestMode::finishExpiredProgram() const
{
    // The caller holds the mutex. With a duration of 0, the program stops at the first read after
    // it starts.
    if (m_testState == RunningProgram && m_programClock.elapsedMs() >= qint64(m_durationS) * 1000)
        m_testState = Idle;
}

EmulatedVYRTestMode::Output EmulatedVYRTestMode::currentOutput() const
{
    Output output;
    output.testState = m_testState;
    output.playing = m_testState == RunningProgram;
    output.outputMode = m_outputMode;
    output.flags = m_flags;
    output.amplitude = m_amplitude;
    output.backlight = m_backlight;
    // Frequency, target voltage and remaining time stay 0 unless a program is playing.
    if (output.playing) {
        output.frequency = m_frequency;
        output.targetMillivolts = BaseMillivolts + MillivoltsPerStep * m_amplitude;
        output.remainingMs = qMax<qint64>(0, qint64(m_durationS) * 1000 - m_programClock.elapsedMs());
    }
    // A short shows only while the output is driven; voltage mode measures no current.
    const bool driven = m_testState == TestingContinuity || output.playing;
    output.shorted = driven && m_loadShorted;
    // Output mode 0 is the voltage mode, so a program playing in it reports no current even when
    // shorted.
    const bool measuresCurrent = m_testState == TestingContinuity || (output.playing && m_outputMode != 0);
    output.currentMilliamps = output.shorted && measuresCurrent ? int(std::lround(m_shortedCurrentMa)) : 0;
    // The supply less the drop across the contacts, which grows with the load.
    const int backlightLoad = m_backlight == BacklightBright ? 20 : (m_backlight == BacklightDim ? 8 : 0);
    // For example, a 4000 mV supply with a bright backlight and a driven output gives 4000 − 20 −
    // 10 = 3970 mV, and a dim, idle device gives 3992 mV.
    output.batteryMillivolts =
        m_supplyOn ? qMax(0, m_supplyMillivolts - backlightLoad - (driven ? 10 : 0)) : 0;
    return output;
}

EmulatedVYRTestMode::Output EmulatedVYRTestMode::output() const
{
    // Expiry and computation happen under one lock, so the record never shows a program that has
    // already run out.
    QMutexLocker lock(&m_mutex);
    finishExpiredProgram();
    return currentOutput();
}

QByteArray EmulatedVYRTestMode::statusRecord() const
{
    // The lock is taken inside output(), so this must not be called with m_mutex held. Byte 23
    // stays zero.
    const Output now = output();
    QByteArray record(RecordSize, '\0');
    put16(record, 0, quint16(now.testState));
    put16(record, 2, quint16(now.batteryMillivolts));
    put16(record, 4, now.playing ? 1 : 0);
    put16(record, 6, quint16(now.frequency));
    put16(record, 8, quint16(now.targetMillivolts));
    // Cast through qint16 so a negative current keeps its two's-complement bits; −5 mA is written
    // as 0xFFFB.
    put16(record, 10, quint16(qint16(now.currentMilliamps)));
    put32(record, 12, quint32(now.remainingMs));
    put32(record, 16, now.shorted ? 1 : 0);
    record[20] = char(now.outputMode);
    record[21] = char(now.flags);
    record[22] = char(now.backlight);
    return record;
}

void EmulatedVYRTestMode::setOutputShorted(bool shorted)
{
    QMutexLocker lock(&m_mutex);
    m_loadShorted = shorted;
}

void EmulatedVYRTestMode::setSupply(bool on, int millivolts)
{
    QMutexLocker lock(&m_mutex);
    m_supplyOn = on;
    m_supplyMillivolts = millivolts;
}

void EmulatedVYRTestMode::setShortedCurrent(double milliamps)
{
    QMutexLocker lock(&m_mutex);
    // Clamped to the signed 16-bit range of the record's current field.
    m_shortedCurrentMa = qBound(-32768.0, milliamps, 32767.0);
}
