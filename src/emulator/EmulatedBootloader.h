#pragma once

#include "emulator/EmulatedDeviceConfig.h"
#include "emulator/EmulatedDeviceMemory.h"

#include <QMutex>
#include <memory>

// The bootloader side a device answers with, whatever link carries it: the page size query,
// the prepare step that selects the information page, and the page read (the selected page
// followed by the two trailer bytes, 0xFF 0xFF on a sound device). The information page is
// the last page of the bootloader's sector (sector 0, 256 pages), or of a smaller memory,
// written from the bench entry at construction.
class EmulatedBootloader
{
public:
    EmulatedBootloader(const EmulatedDeviceConfig& config, std::shared_ptr<EmulatedDeviceMemory> memory);

    // 2 bytes (page size, high byte first) or, extended, 0xFF, the size and the flags byte.
    QByteArray bootloaderInfo() const;
    void prepareInfoRead();
    // False for a page outside the memory.
    bool selectPage(int index);
    QByteArray readSelectedPage() const;

    int infoPageIndex() const;
    std::shared_ptr<EmulatedDeviceMemory> memory() const { return m_pMemory; }

private:
    const EmulatedDeviceConfig m_config;
    std::shared_ptr<EmulatedDeviceMemory> m_pMemory;
    mutable QMutex m_mutex;
    int m_selectedPage = 0;
};
