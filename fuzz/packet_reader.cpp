// Reads framed packets from the input until the stream fails or ends.
#include "FuzzSocket.h"
#include "device/DevicePacketReader.h"

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    FuzzSocket socket(data, size);
    try {
        while (!socket.atEnd())
            DevicePacketReader::read(socket);
    } catch (const DeviceResult&) {
    }
    return 0;
}
