#pragma once

#include "DeviceTestEnvironment.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/VirtualBench.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"
#include "vyr/VYRDevice.h"

#include <QJsonObject>
#include <memory>

// The default bench on a bus of its own, its bench models changed where a test needs it
// (keyed by serial number), with the host's VYRTestStation and VYRDevice connected through the
// real connect paths. Host waits and emulated time run sped up together, by less than other
// device tests: a stream wait's time-out must stay well above the threads' wake-up latency.
class StationBench
{
public:
    static constexpr int SpeedUp = 10;

    static constexpr const char* StationSerial = "ZVBH067010001";
    static constexpr const char* VyrDSerial = "ZVDH051020008";
    static constexpr const char* VyrCSSerial = "ZVCH016020006";

    explicit StationBench(const QHash<QString, QJsonObject>& modelChanges = {},
                          const QString& directory = {});

    std::shared_ptr<USBVirtualBus> bus() const { return m_pBus; }
    std::shared_ptr<EmulatedTestStation> emulatedStation() const;
    std::shared_ptr<EmulatedVYRDevice> emulatedDevice(const QString& serial) const;

    // Connect; a failure is thrown as a DeviceResult.
    std::shared_ptr<VYRTestStation> connectStation();
    std::shared_ptr<VYRDevice> connectDevice(const QString& serial);

private:
    std::shared_ptr<Device> find(const QString& serial) const;

    DeviceTestEnvironment m_environment;
    std::shared_ptr<USBVirtualBus> m_pBus;
};
