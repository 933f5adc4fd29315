/*
 * Buffers host bytes under a mutex, takes complete request frames out one at a time, and runs the
 * command registered for each frame's opcode. The reply goes back framed through the attached
 * port. The lock guards only the buffer, the command table, the port and the counter. Commands and
 * sends run unlocked, so a command can call setCommand or pushStream without deadlocking. Purge,
 * open and close configuration calls drop any partial bytes left in the buffer.
 */
#include "emulator/EmulatedPacketPeer.h"

#include <QMutexLocker>
#include <QtEndian>

namespace {
const char RequestType = 0x05;
const int RequestHeader = 8;

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
} // namespace

void EmulatedPacketPeer::setCommand(quint8 opcode, Command command)
{
    QMutexLocker lock(&m_mutex);
    // Registering the same opcode again replaces the earlier command.
    m_commands.insert(opcode, std::move(command));
}

QByteArray EmulatedPacketPeer::packet(quint8 type, quint32 id, quint8 status, const QByteArray& payload)
{
    const quint32 size = static_cast<quint32>(payload.size());
    switch (type) {
    // Type 5 has an 8-byte header: type, u32 id, status, u16 length.
    case 0x05:
        if (size > 0xFFFF)
            return QByteArray();
        return QByteArray(1, '\x05') + le32(id) + QByteArray(1, char(status)) + le16(quint16(size)) + payload;
    case 0x0A:
        // Type 10 has a u32 length, giving a 10-byte header, so any payload size fits.
        return QByteArray(1, '\x0A') + le32(id) + QByteArray(1, char(status)) + le32(size) + payload;
    case 0x07:
        if (size > 0xFF)
            return QByteArray();
        // Type 7 carries neither id nor status, only a one-byte length.
        return QByteArray(1, '\x07') + QByteArray(1, char(size)) + payload;
    case 0x08: {
        if (size > 0xFFFF)
            return QByteArray();
        // The 4-byte head is written twice. A 3-byte payload gives 08 00 03 00 08 00 03 00
        // followed by the payload.
        const QByteArray head = QByteArray(1, '\x08') + QByteArray(1, '\0') + le16(quint16(size));
        return head + head + payload;
    }
    default:
        return QByteArray();
    }
}

bool EmulatedPacketPeer::pushStream(quint8 type, quint32 id, const QByteArray& payload)
{
    const bool hasId = type == 0x05 || type == 0x0A;
    // Pushed packets always carry status Ok. Types without an id get 0, which packet() ignores for
    // them anyway.
    const QByteArray bytes = packet(type, hasId ? id : 0, Ok, payload);
    return !bytes.isEmpty() && port().send(bytes);
}

int EmulatedPacketPeer::requestsServed() const
{
    QMutexLocker lock(&m_mutex);
    return m_served;
}

void EmulatedPacketPeer::attach(const USBVirtualPort& port)
{
    QMutexLocker lock(&m_mutex);
    m_port = port;
}

USBVirtualPort EmulatedPacketPeer::port() const
{
    QMutexLocker lock(&m_mutex);
    return m_port;
}

void EmulatedPacketPeer::received(const QByteArray& hostBytes)
{
    {
        QMutexLocker lock(&m_mutex);
        m_buffer += hostBytes;
    }
    Request request;
    // One write can complete several requests, and each is answered in order. A trailing partial
    // frame stays buffered for the next write.
    while (takeRequest(request)) {
        const QByteArray reply = answer(request);
        // The result of the send is not checked, so a reply on a gone link is simply lost.
        port().send(reply);
    }
}

void EmulatedPacketPeer::configured(const USBFtdiConfigCall& call)
{
    // Leftover bytes from before a purge or reopen would otherwise be joined to the next request.
    if (call.kind() == USBFtdiConfigCall::Purge || call.kind() == USBFtdiConfigCall::Open ||
        call.kind() == USBFtdiConfigCall::Close) {
        QMutexLocker lock(&m_mutex);
        m_buffer.clear();
    }
}

bool EmulatedPacketPeer::takeRequest(Request& request)
{
    QMutexLocker lock(&m_mutex);
    // A byte that cannot start a request is noise; the firmware skips it.
    while (!m_buffer.isEmpty() && m_buffer.at(0) != RequestType)
        m_buffer.remove(0, 1);
    // Header layout: type at 0, id at 1 to 4, opcode at 5, u16 length at 6 and 7.
    if (m_buffer.size() < RequestHeader)
        return false;
    const int length = qFromLittleEndian<quint16>(m_buffer.constData() + 6);
    // The frame stays in the buffer until its whole payload has arrived.
    if (m_buffer.size() < RequestHeader + length)
        return false;
    request.id = qFromLittleEndian<quint32>(m_buffer.constData() + 1);
    request.opcode = static_cast<quint8>(m_buffer.at(5));
    request.payload = m_buffer.mid(RequestHeader, length);
    m_buffer.remove(0, RequestHeader + length);
    // A request counts as served as soon as it is taken, before its command runs.
    ++m_served;
    return true;
}

QByteArray EmulatedPacketPeer::answer(const Request& request)
{
    Command command;
    {
        QMutexLocker lock(&m_mutex);
        // The command is copied out so it can run without holding the lock.
        command = m_commands.value(request.opcode);
    }
    if (!command)
        return packet(0x05, request.id, NotRecognised, QByteArray());
    const Reply reply = command(request.payload);
    // A type-5 packet with a payload over 65535 bytes would come back empty, so such payloads are
    // switched to type 10 regardless of the command's choice.
    const bool longForm = reply.longForm || reply.payload.size() > 0xFFFF;
    return packet(longForm ? 0x0A : 0x05, request.id, reply.status, reply.payload);
}
