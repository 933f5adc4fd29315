// The device side of handshake exchanges: each input byte picks the next request, the bytes
// after it are the device's status bytes and answers. The answers are then decoded as the
// device layer decodes them.
#include "FuzzSocket.h"
#include "bootloader/BootloaderCommRequest.h"
#include "bootloader/BootloaderInfo.h"
#include "device/DeviceHandshakeProtocol.h"
#include "vyr/VYRCommRequest.h"
#include "vyr/VYRTestInfo.h"

namespace {

std::shared_ptr<DeviceDefaultCommRequest> requestFor(quint8 choice)
{
    switch (choice % 6) {
    case 0:
        return std::make_shared<BootloaderCommRequest>(0, BootloaderCommRequest::GetBootloaderInfo);
    case 1:
        return std::make_shared<BootloaderCommRequest>(1, BootloaderCommRequest::ReadPage, 256);
    case 2:
        return std::make_shared<BootloaderCommRequest>(1, BootloaderCommRequest::GetSecondaryPageSize);
    case 3:
        return std::make_shared<VYRCommRequest>(VYRCommRequest::ReadPage, QByteArray(2, '\0'));
    case 4:
        return std::make_shared<VYRCommRequest>(VYRCommRequest::GetTestInfo);
    default:
        return std::make_shared<VYRCommRequest>(VYRCommRequest::SelectSector, QByteArray(1, '\x0D'));
    }
}

void decode(const DeviceDefaultCommRequest& request)
{
    if (const auto* pBootloader = dynamic_cast<const BootloaderCommRequest*>(&request)) {
        (void)pBootloader->isPageValid();
        (void)pBootloader->answer16();
        (void)BootloaderInfo(pBootloader->receivedData()).pageSize();
        return;
    }
    const QByteArray answer = request.receivedData();
    if (answer.size() == VYRTestInfo::RecordSize) {
        const VYRTestInfo info(answer);
        (void)(info.testStateText() + info.outputModeText() + info.outputFlagsText() + info.backlightText());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    auto pSocket = std::make_shared<FuzzSocket>(data, size);
    DeviceHandshakeProtocol protocol;
    protocol.setSocket(pSocket);
    // The protocol reads through its own clone of the socket.
    const std::shared_ptr<DeviceISocket> pActive = protocol.socket();
    auto& socket = static_cast<FuzzSocket&>(*pActive);
    while (!socket.atEnd()) {
        const std::shared_ptr<DeviceDefaultCommRequest> pRequest = requestFor(socket.takeByte());
        if (protocol.execute(pRequest).isOk())
            decode(*pRequest);
    }
    protocol.setSocket(nullptr);
    return 0;
}
