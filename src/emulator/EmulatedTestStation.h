#pragma once

#include "emulator/EmulatedBootloader.h"
#include "emulator/EmulatedPacketPeer.h"

#include <memory>

// The test station's firmware on its command channel: a packet peer whose bootloader answers
// the information commands over packets (0x70 page size, 0x73 prepare, 0x64 page read). The
// station's measurement commands and streams plug in with setCommand and pushStream.
class EmulatedTestStation : public EmulatedPacketPeer
{
public:
    explicit EmulatedTestStation(const EmulatedDeviceConfig& config,
                                 std::shared_ptr<EmulatedDeviceMemory> memory = nullptr);

    const EmulatedDeviceConfig& config() const { return m_config; }
    EmulatedBootloader& bootloader() { return *m_pBootloader; }

private:
    const EmulatedDeviceConfig m_config;
    std::shared_ptr<EmulatedBootloader> m_pBootloader;
};
