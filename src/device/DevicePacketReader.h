#pragma once

#include "device/DevicePacket.h"

class DeviceISocket;

// Reads one framed packet from a socket: the type byte, the header of that type with its
// checks, then the payload. Everything here comes from the device, so every length is checked
// before anything is allocated. Failures are thrown as DeviceResult.
class DevicePacketReader
{
public:
    // Largest payload accepted from the device. The test station's longest packet is a
    // waveform of 2004 bytes; a length far beyond that is a corrupt header, not data.
    static const quint32 MaximumPayload = 1u << 20;

    static DevicePacket read(DeviceISocket& socket);

    // The request packet the host sends: type 5, id, opcode, u16 payload length, payload.
    static QByteArray requestPacket(quint32 id, quint8 opcode, const QByteArray& payload);

private:
    static void readHeader(DeviceISocket& socket, DevicePacket& packet);
    static void checkRepeatedHeader(const QByteArray& header);
};
