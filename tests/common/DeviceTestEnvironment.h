#pragma once

#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "programs/VYRDocument.h"

#include <memory>

// What a test of VYRDevice against the emulator needs for its lifetime: the bootloader service,
// a document (it fills the application descriptor registry), and host waits and emulated erase
// times sped up together so that their order holds.
class DeviceTestEnvironment
{
public:
    static const int SpeedUp = 1000;

    DeviceTestEnvironment()
    {
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
        m_pDocument = std::make_unique<VYRDocument>();
        Idler::setTestSpeedUp(SpeedUp);
        EmulatedClock::setTestSpeedUp(SpeedUp);
    }

    ~DeviceTestEnvironment()
    {
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
        m_pDocument.reset();
        DeviceIBootloaderService::setConcreteService(nullptr);
    }

    VYRDocument& document() { return *m_pDocument; }

private:
    std::unique_ptr<VYRDocument> m_pDocument;
};
