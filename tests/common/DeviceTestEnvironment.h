#pragma once

#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRApplicationRegistry.h"

#include <memory>

// What a test of VYRDevice against the emulator needs for its lifetime: the bootloader service,
// a document, the application descriptor registry built from it (on first use: it renders
// fonts), and host waits and emulated erase times sped up together so that their order holds.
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
        m_pRegistry.reset();
        m_pDocument.reset();
        DeviceIBootloaderService::setConcreteService(nullptr);
    }

    VYRDocument& document() { return *m_pDocument; }
    std::shared_ptr<VYRApplicationRegistry> registry()
    {
        if (!m_pRegistry)
            m_pRegistry = std::make_shared<VYRApplicationRegistry>(*m_pDocument);
        return m_pRegistry;
    }

private:
    std::unique_ptr<VYRDocument> m_pDocument;
    std::shared_ptr<VYRApplicationRegistry> m_pRegistry;
};
