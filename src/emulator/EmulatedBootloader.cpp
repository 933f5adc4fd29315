/*
 * Answers the bootloader queries of an emulated device from its bench configuration and a memory
 * shared with the device model. The constructor writes the information page, so a later
 * prepareInfoRead followed by readSelectedPage returns it. The selected page index is the only
 * mutable state and is guarded by its own mutex; the memory locks itself.
 */
#include "emulator/EmulatedBootloader.h"

#include "emulator/EmulatedInfoPage.h"

#include <QMutexLocker>

namespace {
const char ExtendedFlags = 0x01;
}

EmulatedBootloader::EmulatedBootloader(const EmulatedDeviceConfig& config,
                                       std::shared_ptr<EmulatedDeviceMemory> memory)
    : m_config(config)
    , m_pMemory(std::move(memory))
{
    // A memory opened with loadOnFirstUse queues this page and writes it over the file's contents
    // once the file is read.
    m_pMemory->writePage(infoPageIndex(), EmulatedInfoPage::build(m_config, m_pMemory->pageSize()));
}

QByteArray EmulatedBootloader::bootloaderInfo() const
{
    // pageSize is clamped to 0..0xFFFF when the config is read, so these two bytes carry it whole;
    // 256 gives 0x01 0x00.
    const char high = static_cast<char>((m_config.pageSize >> 8) & 0xFF);
    const char low = static_cast<char>(m_config.pageSize & 0xFF);
    QByteArray info;
    if (m_config.extendedInfo)
        info.append('\xFF');
    info.append(high).append(low);
    if (m_config.extendedInfo)
        info.append(ExtendedFlags);
    return info;
}

void EmulatedBootloader::prepareInfoRead()
{
    selectPage(infoPageIndex());
}

bool EmulatedBootloader::selectPage(int index)
{
    if (index < 0 || index >= m_pMemory->pageCount())
        return false;
    QMutexLocker lock(&m_mutex);
    m_selectedPage = index;
    return true;
}

QByteArray EmulatedBootloader::readSelectedPage() const
{
    // The lock covers only the index; the memory read below takes the memory's own lock.
    int index = 0;
    {
        QMutexLocker lock(&m_mutex);
        index = m_selectedPage;
    }
    // On a memory with no pages, page(0) is empty and the answer is the trailer alone.
    return m_pMemory->page(index) + m_config.pageTrailer;
}

int EmulatedBootloader::infoPageIndex() const
{
    // qBound(min, value, max): 65536 pages give 255, 10 pages give 9, and an empty memory gives 0
    // rather than -1.
    return qBound(0, m_pMemory->pageCount() - 1, EmulatedDeviceConfig::PagesPerSector - 1);
}
