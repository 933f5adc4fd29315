/*
 * Turns a recorded driver call into text for comparison and tracing. The kind selects a row in a
 * name table, and each argument is written in decimal unless that row's mask marks its position as
 * hexadecimal.
 */
#include "usb/USBFtdiConfigCall.h"

#include <QStringList>

namespace {

struct KindFormat
{
    const char* name;
    // Bit i set: argument i is a mask or mode, written in hexadecimal.
    unsigned hexArgs;
};

const KindFormat& formatOf(USBFtdiConfigCall::Kind kind)
{
    // The rows follow the Kind enum order and are indexed by the kind's value, so a new kind needs
    // a row at the same position.
    static const KindFormat s_formats[] = {
        {"open", 0},
        {"close", 0},
        {"getDeviceInfo", 0},
        {"resetDevice", 0},
        {"cyclePort", 0},
        {"setBaudRate", 0},
        {"setDataCharacteristics", 0},
        {"setFlowControl", 0x7},
        {"setLatencyTimer", 0},
        {"setBitMode", 0x3},
        {"setUsbParameters", 0},
        {"setTimeouts", 0},
        {"purge", 0},
        {"readProgramRecord", 0},
        {"programRecord", 0},
        {"readXSeriesEeprom", 0},
        {"writeXSeriesEeprom", 0},
        {"read", 0},
        {"write", 0},
    };
    return s_formats[kind];
}

} // namespace

USBFtdiConfigCall::USBFtdiConfigCall(Kind kind, QVector<quint32> args)
    : m_kind(kind)
    , m_args(std::move(args))
{
}

QString USBFtdiConfigCall::text() const
{
    const KindFormat& format = formatOf(m_kind);
    QStringList args;
    for (int i = 0; i < m_args.size(); ++i) {
        const bool hex = (format.hexArgs >> i) & 1u;
        // Hex arguments are padded to at least two digits. For example, setFlowControl with {1, 2,
        // 256} gives "setFlowControl(0x01, 0x02, 0x100)", setBaudRate with {9600} gives
        // "setBaudRate(9600)", and a call with no arguments gives "open()".
        args << (hex ? QStringLiteral("0x%1").arg(m_args.at(i), 2, 16, QLatin1Char('0'))
                     : QString::number(m_args.at(i)));
    }
    return QStringLiteral("%1(%2)").arg(QLatin1String(format.name), args.join(QStringLiteral(", ")));
}
