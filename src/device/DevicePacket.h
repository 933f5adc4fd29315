#pragma once

#include <QByteArray>
#include <QtGlobal>

// One packet as the packet reader assembles it. Stream packets of types 7 and 8 carry no id or
// status; both read as 0.
struct DevicePacket
{
    enum Type : quint8 { Response = 0x05, ShortStream = 0x07, CheckedStream = 0x08, LongResponse = 0x0A };

    quint8 type = 0;
    quint32 id = 0;
    quint8 status = 0;
    quint32 length = 0;
    QByteArray payload;
};
