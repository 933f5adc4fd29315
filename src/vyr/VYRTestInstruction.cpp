/*
 * Holds the test instruction's arguments as properties with defaults. It packs them into the fixed
 * 8-byte command that a device in test mode takes, and the kind decides which argument bytes
 * follow.
 */
#include "vyr/VYRTestInstruction.h"

#include <QtEndian>

namespace {
const int PayloadSize = 8;

void appendLittleEndian16(QByteArray& out, int value)
{
    char bytes[2];
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}
} // namespace

VYRTestInstruction::VYRTestInstruction()
{
    setValue(OutputMode, 1);
    setValue(Bipolar, false);
    setValue(Modulated, false);
    setValue(Dwell, false);
    setValue(Duration, 600);
    setValue(Frequency, 500);
    setValue(Amplitude, 5);
}

QByteArray VYRTestInstruction::payload(int kind) const
{
    QByteArray out;
    out.append(static_cast<char>(kind));
    if (kind == RunProgram) {
        out.append(static_cast<char>(getValue(OutputMode).toInt()));
        // Uses the same bit layout as the flags VYRTestInfo reports: bipolar 1, modulated 2, dwell
        // 4.
        const int flags = (getValue(Bipolar).toBool() ? 1 : 0) | (getValue(Modulated).toBool() ? 2 : 0) |
                          (getValue(Dwell).toBool() ? 4 : 0);
        out.append(static_cast<char>(flags));
        out.append('\0');
        appendLittleEndian16(out, getValue(Duration).toInt());
        appendLittleEndian16(out, getValue(Frequency).toInt());
    } else if (kind == SetAmplitude) {
        out.append(static_cast<char>(getValue(Amplitude).toInt()));
    }
    // Pads to 8 bytes: Stop becomes its kind byte and seven zeros, while RunProgram already fills
    // all 8.
    out.append(PayloadSize - out.size(), '\0');
    return out;
}
