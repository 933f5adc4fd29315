#pragma once

#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualPort.h"

#include <QHash>
#include <QMutex>
#include <functional>

// The device end of the framed packet protocol: takes the host's type-5 request packets
// (0x05, u32 id, opcode, u16 length, payload; little-endian), runs the command registered for
// the opcode and answers with a packet carrying the request's id, the status and the answer
// payload (type 5, or type 10 when asked for or when the payload needs a 32-bit length). An
// unknown opcode is answered with status 0x01 and no payload. Bytes that cannot start a
// request are skipped. Unsolicited stream packets of types 5, 7, 8 and 10 are pushed on demand.
class EmulatedPacketPeer : public USBVirtualIDeviceHandler
{
public:
    enum Status : quint8 { Ok = 0x00, NotRecognised = 0x01 };

    struct Reply
    {
        quint8 status = Ok;
        QByteArray payload;
        bool longForm = false;
    };
    using Command = std::function<Reply(const QByteArray& payload)>;

    // Commands run on the host thread that wrote, outside the peer's lock.
    void setCommand(quint8 opcode, Command command);

    // Sends one unsolicited packet. Types 7 and 8 carry no id. False when the payload does not
    // fit the type's length field, the type is not a device packet type, or the link is gone.
    bool pushStream(quint8 type, quint32 id, const QByteArray& payload);
    // A device packet of the given type; empty when the payload does not fit.
    static QByteArray packet(quint8 type, quint32 id, quint8 status, const QByteArray& payload);

    int requestsServed() const;

    void attach(const USBVirtualPort& port) override;
    void received(const QByteArray& hostBytes) override;
    void configured(const USBFtdiConfigCall& call) override;

private:
    struct Request
    {
        quint32 id = 0;
        quint8 opcode = 0;
        QByteArray payload;
    };

    // Takes the next complete request from the buffer; false when none is complete yet.
    bool takeRequest(Request& request);
    QByteArray answer(const Request& request);
    USBVirtualPort port() const;

    mutable QMutex m_mutex;
    USBVirtualPort m_port;
    QHash<quint8, Command> m_commands;
    QByteArray m_buffer;
    int m_served = 0;
};
