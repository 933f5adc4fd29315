#include "emulator/EmulatedTestStation.h"

EmulatedTestStation::EmulatedTestStation(const EmulatedDeviceConfig& config,
                                         std::shared_ptr<EmulatedDeviceMemory> memory)
    : m_config(config)
    , m_pBootloader(std::make_shared<EmulatedBootloader>(
          config,
          memory ? memory : std::make_shared<EmulatedDeviceMemory>(config.memorySize, config.pageSize)))
{
    // The commands hold the bootloader, not the station, so they never outlive what they use.
    const std::shared_ptr<EmulatedBootloader> bootloader = m_pBootloader;
    setCommand(0x70, [bootloader](const QByteArray&) {
        return Reply{Ok, bootloader->bootloaderInfo(), false};
    });
    setCommand(0x73, [bootloader](const QByteArray&) {
        bootloader->prepareInfoRead();
        return Reply();
    });
    setCommand(0x64, [bootloader](const QByteArray&) {
        return Reply{Ok, bootloader->readSelectedPage(), false};
    });
}
