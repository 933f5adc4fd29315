#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// One non-transfer driver call with its arguments, as the virtual bus records it per
// interface and the tracing decorator writes it. `text()` gives the form tests compare,
// e.g. "setBitMode(0xff, 0x40)".
class USBFtdiConfigCall
{
public:
    enum Kind {
        Open,
        Close,
        GetDeviceInfo,
        ResetDevice,
        CyclePort,
        SetBaudRate,
        SetDataCharacteristics,
        SetFlowControl,
        SetLatencyTimer,
        SetBitMode,
        SetUsbParameters,
        SetTimeouts,
        Purge,
        ReadProgramRecord,
        ProgramRecord,
        ReadXSeriesEeprom,
        WriteXSeriesEeprom,
        // Only traced when a transfer fails: the argument is the byte count asked for.
        Read,
        Write,
    };

    USBFtdiConfigCall() = default;
    USBFtdiConfigCall(Kind kind, QVector<quint32> args = {});

    Kind kind() const { return m_kind; }
    const QVector<quint32>& args() const { return m_args; }
    quint32 arg(int i) const { return i < m_args.size() ? m_args.at(i) : 0; }
    QString text() const;

    bool operator==(const USBFtdiConfigCall& other) const
    {
        return m_kind == other.m_kind && m_args == other.m_args;
    }

private:
    Kind m_kind = Open;
    QVector<quint32> m_args;
};
