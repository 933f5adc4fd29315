#pragma once

#include "bootloader/BootloaderDeviceInfo.h"
#include "device/DeviceIBootloaderService.h"

#include <memory>

class BootloaderCommRequest;

// Reads the information page through bootloader command set 0 on socket 0: the page size
// (GetBootloaderInfo), the prepare step, then the page itself, checked and parsed.
class BootloaderService : public DeviceIBootloaderService
{
public:
    std::shared_ptr<DeviceIBootloaderService> create() const override;
    DeviceResult readDeviceInfo(DeviceDriver& driver) override;
    bool isCapable() const override;
    QString serialText() const override;
    DeviceSerialNumber serialNumber() const override;
    QPair<int, int> productKey() const override;
    QString bootloaderText() const override;
    FirmwareVersion firmwareVersion() const override;
    QDate manufactureDate() const override;

    // Layout details the program stores but does not use here.
    const BootloaderDeviceInfo& deviceInfo() const { return m_info; }

private:
    static DeviceResult run(DeviceDriver& driver, const std::shared_ptr<BootloaderCommRequest>& request);

    BootloaderDeviceInfo m_info;
};
