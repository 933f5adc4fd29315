/*
 * Reads one packet from the socket, choosing the header layout from its first byte, then reads a
 * payload of the length stated there. Multi-byte fields are little-endian. requestPacket builds
 * the type-5 layout the reader parses, with the opcode in the status slot. Any unknown type or bad
 * header throws a DeviceResult.
 */
#include "device/DevicePacketReader.h"

#include "device/DeviceISocket.h"
#include "device/DeviceResult.h"

#include <QtEndian>

namespace {

QByteArray readBytes(DeviceISocket& socket, int count)
{
    // A count of 0 gives an empty array without touching the socket.
    QByteArray data(count, Qt::Uninitialized);
    if (count > 0)
        socket.read(data.data(), count);
    return data;
}

quint16 u16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 u32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

} // namespace

DevicePacket DevicePacketReader::read(DeviceISocket& socket)
{
    DevicePacket packet;
    readHeader(socket, packet);
    // An oversized length throws before any payload byte is read.
    if (packet.length > MaximumPayload)
        throw DeviceResult(QStringLiteral("Packet length %1 exceeds the limit of %2 bytes.")
                               .arg(packet.length)
                               .arg(MaximumPayload));
    packet.payload = readBytes(socket, static_cast<int>(packet.length));
    return packet;
}

void DevicePacketReader::readHeader(DeviceISocket& socket, DevicePacket& packet)
{
    const QByteArray first = readBytes(socket, 1);
    packet.type = static_cast<quint8>(first.at(0));
    switch (packet.type) {
    case DevicePacket::Response: {
        // Type 5 has an 8-byte header: type, 32-bit id, status, 16-bit length.
        const QByteArray header = first + readBytes(socket, 7);
        packet.id = u32At(header, 1);
        packet.status = static_cast<quint8>(header.at(5));
        packet.length = u16At(header, 6);
        return;
    }
    case DevicePacket::LongResponse: {
        // Type 10 has a 10-byte header, the same as type 5 but with a 32-bit length.
        const QByteArray header = first + readBytes(socket, 9);
        packet.id = u32At(header, 1);
        packet.status = static_cast<quint8>(header.at(5));
        packet.length = u32At(header, 6);
        return;
    }
    case DevicePacket::ShortStream:
        // Type 7 is two bytes: the type and an 8-bit length.
        packet.length = static_cast<quint8>(readBytes(socket, 1).at(0));
        return;
    case DevicePacket::CheckedStream: {
        // Type 8 sends its first four header bytes twice and carries the 16-bit length at offset
        // 2.
        const QByteArray header = first + readBytes(socket, 7);
        checkRepeatedHeader(header);
        packet.length = u16At(header, 2);
        return;
    }
    default:
        throw DeviceResult(QStringLiteral("Communication stream is corrupted."));
    }
}

void DevicePacketReader::checkRepeatedHeader(const QByteArray& header)
{
    // The XOR of the two copies is zero when they match; otherwise the nonzero bits are shown as 8
    // hex digits.
    const quint32 difference = u32At(header, 0) ^ u32At(header, 4);
    if (difference != 0)
        throw DeviceResult(
            QStringLiteral("Header checksum (%1) failed.").arg(difference, 8, 16, QLatin1Char('0')));
}

QByteArray DevicePacketReader::requestPacket(quint32 id, quint8 opcode, const QByteArray& payload)
{
    QByteArray packet(8, Qt::Uninitialized);
    packet[0] = static_cast<char>(DevicePacket::Response);
    qToLittleEndian<quint32>(id, packet.data() + 1);
    packet[5] = static_cast<char>(opcode);
    // For example, id 1, opcode 0x20 and a 3-byte payload give 05 01 00 00 00 20 03 00 followed by
    // the payload.
    qToLittleEndian<quint16>(static_cast<quint16>(payload.size()), packet.data() + 6);
    return packet + payload;
}
