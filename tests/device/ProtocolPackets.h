#pragma once

#include <QByteArray>
#include <QtEndian>

// Device-side packet builders for the packet protocol tests, written from the wire format.
namespace ProtocolPackets {

inline QByteArray u16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray u32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray response(quint32 id, quint8 status, const QByteArray& payload)
{
    return QByteArray(1, 0x05) + u32(id) + QByteArray(1, char(status)) + u16(quint16(payload.size())) +
           payload;
}

inline QByteArray longResponse(quint32 id, quint8 status, const QByteArray& payload)
{
    return QByteArray(1, 0x0A) + u32(id) + QByteArray(1, char(status)) + u32(quint32(payload.size())) +
           payload;
}

inline QByteArray shortStream(const QByteArray& payload)
{
    return QByteArray(1, 0x07) + QByteArray(1, char(payload.size())) + payload;
}

// Type 8: offsets 4-7 repeat 0-3; `flip` is XORed into the repeat to break the check.
inline QByteArray checkedStream(const QByteArray& payload, quint32 flip = 0)
{
    const QByteArray head = QByteArray(1, 0x08) + QByteArray(1, 0x00) + u16(quint16(payload.size()));
    const quint32 word = qFromLittleEndian<quint32>(head.constData());
    return head + u32(word ^ flip) + payload;
}

// The request packet the host sends for (id, opcode, payload).
inline QByteArray request(quint32 id, quint8 opcode, const QByteArray& payload)
{
    return QByteArray(1, 0x05) + u32(id) + QByteArray(1, char(opcode)) + u16(quint16(payload.size())) +
           payload;
}

} // namespace ProtocolPackets
