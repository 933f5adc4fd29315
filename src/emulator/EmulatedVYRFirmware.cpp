/*
 * Emulates the VYR firmware's side of the command protocol. install puts one handler per command
 * code into the device's table, each wrapped so it runs under the firmware mutex with a payload of
 * fixed length. The handlers share session state: the programming flag, the selected page and
 * sector, and one loaded page of data. A host writes by selecting a page, loading its data, then
 * sending a UI or program write, which uses the data up. Whole-table erases start a timer that
 * isBusy reports, and changed memories are saved on leaving programming mode, on port close and on
 * destruction.
 */
#include "emulator/EmulatedVYRFirmware.h"

#include "emulator/EmulatedDeviceMemory.h"
#include "emulator/EmulatedDutDeviations.h"

#include <QMutexLocker>

namespace {
// Payload sizes in bytes: a page number is 16 bits, sent high byte first, and a sector number is
// one byte.
const int SelectPagePayload = 2;
const int SelectSectorPayload = 1;
} // namespace

// The memories are shared with the caller, who can reach them through flash() and uiMemory(). The
// deviations start as the config's copy and setDeviations can replace them later.
EmulatedVYRFirmware::EmulatedVYRFirmware(const EmulatedDeviceConfig& config,
                                         std::shared_ptr<EmulatedDeviceMemory> flash,
                                         std::shared_ptr<EmulatedDeviceMemory> uiMemory)
    : m_config(config)
    , m_pFlash(std::move(flash))
    , m_pUiMemory(std::move(uiMemory))
    , m_deviations(config.deviations)
{
}

QJsonObject EmulatedVYRFirmware::deviations() const
{
    // Locked because the deviations can be replaced while getTestInfo reads them under the same
    // mutex.
    QMutexLocker lock(&m_mutex);
    return m_deviations;
}

void EmulatedVYRFirmware::setDeviations(const QJsonObject& deviations)
{
    QMutexLocker lock(&m_mutex);
    m_deviations = deviations;
}

EmulatedVYRFirmware::~EmulatedVYRFirmware()
{
    saveMemories();
}

void EmulatedVYRFirmware::install(EmulatedVYRDevice& device)
{
    // One page of data, as the page size command reports it.
    const int pageBytes = qMax(m_config.pageSize, 0);
    // The length given with each command is its declared payload size. PageData takes exactly one
    // configured page, for example 256 bytes when pageSize is 256, and a negative configured size
    // becomes 0.
    device.setCommand(PageSize, command(0, &EmulatedVYRFirmware::pageSize));
    device.setCommand(SelectPage, command(SelectPagePayload, &EmulatedVYRFirmware::selectPage));
    device.setCommand(PageData, command(pageBytes, &EmulatedVYRFirmware::loadPageData));
    device.setCommand(EnterProgrammingMode, command(0, &EmulatedVYRFirmware::enterProgrammingMode));
    device.setCommand(LeaveProgrammingMode, command(0, &EmulatedVYRFirmware::leaveProgrammingMode));
    device.setCommand(EraseUiTable, command(0, &EmulatedVYRFirmware::eraseUiTable));
    device.setCommand(WriteUiPage, command(0, &EmulatedVYRFirmware::writeUiPage));
    device.setCommand(EraseProgramTable, command(0, &EmulatedVYRFirmware::eraseProgramTable));
    device.setCommand(WriteProgramPage, command(0, &EmulatedVYRFirmware::writeProgramPage));
    device.setCommand(SelectSector, command(SelectSectorPayload, &EmulatedVYRFirmware::selectSector));
    device.setCommand(EraseSector, command(0, &EmulatedVYRFirmware::eraseSector));
    device.setCommand(ClearSession, command(0, &EmulatedVYRFirmware::clearSession));
    device.setCommand(ReadPage, command(0, &EmulatedVYRFirmware::readPage));
    device.setCommand(EnterTestMode, command(0, &EmulatedVYRFirmware::enterTestMode));
    device.setCommand(TestInstruction,
                      command(EmulatedVYRTestMode::InstructionSize, &EmulatedVYRFirmware::testInstruction));
    device.setCommand(GetTestInfo, command(0, &EmulatedVYRFirmware::getTestInfo));
    device.setCommand(LeaveTestMode, command(0, &EmulatedVYRFirmware::leaveTestMode));
}

// The call lambda takes m_mutex and then calls the handler, so a handler must not call isBusy,
// isInProgrammingMode or deviations: the default QMutex is not recursive. The lambda captures
// this, so the firmware must outlive the device's command table.
EmulatedVYRDevice::Command EmulatedVYRFirmware::command(int payloadLength, Handler handler)
{
    return EmulatedVYRDevice::Command{true, [payloadLength] { return payloadLength; },
                                      [this, handler](const QByteArray& payload) {
                                          QMutexLocker lock(&m_mutex);
                                          return (this->*handler)(payload);
                                      }};
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::ok(const QByteArray& answer)
{
    return Reply{EmulatedVYRDevice::Ok, answer};
}

// Every rejection in this file uses the not-recognised status with an empty answer.
EmulatedVYRFirmware::Reply EmulatedVYRFirmware::refused()
{
    return Reply{EmulatedVYRDevice::NotRecognised, QByteArray()};
}

// Busy for m_eraseMs after the last startErase. For example, with uiEraseMs 1500 a UI table erase
// keeps this true for 1.5 s. A duration of 0 never makes the device busy.
bool EmulatedVYRFirmware::isBusy() const
{
    QMutexLocker lock(&m_mutex);
    return m_eraseMs > 0 && m_eraseClock.elapsedMs() < m_eraseMs;
}

// Called only from handlers, which already hold the mutex. A new erase restarts the window instead
// of adding to it.
void EmulatedVYRFirmware::startErase(int durationMs)
{
    m_eraseMs = durationMs;
    m_eraseClock.restart();
}

bool EmulatedVYRFirmware::isInProgrammingMode() const
{
    QMutexLocker lock(&m_mutex);
    return m_programming;
}

void EmulatedVYRFirmware::portClosed()
{
    // Locked so the save cannot overlap a handler that is programming or erasing the same
    // memories.
    QMutexLocker lock(&m_mutex);
    saveMemories();
}

void EmulatedVYRFirmware::saveMemories()
{
    for (EmulatedDeviceMemory* pMemory : {m_pFlash.get(), m_pUiMemory.get()}) {
        if (!pMemory->saveIfModified())
            qWarning("Cannot write the device memory file %s", qPrintable(pMemory->filePath()));
    }
}

qint64 EmulatedVYRFirmware::sectorBytes() const
{
    // Uses the flash's own page size, not the configured one. If PagesPerSector is 256 and pages
    // are 256 bytes, a sector is 65536 bytes and the program table starts at 13 × 65536 = 851968.
    return qint64(EmulatedDeviceConfig::PagesPerSector) * m_pFlash->pageSize();
}

int EmulatedVYRFirmware::sectorCount() const
{
    // Integer division, so a trailing partial sector is not counted and can never be selected or
    // erased.
    return static_cast<int>(m_pFlash->size() / sectorBytes());
}

qint64 EmulatedVYRFirmware::programTableOffset() const
{
    return FirstProgramSector * sectorBytes();
}

// Clears the selection and the loaded data only; the programming flag and the erase timer are left
// as they are.
void EmulatedVYRFirmware::resetSession()
{
    m_selectedPage = -1;
    m_selectedSector = -1;
    m_pageData.clear();
    m_pageDataLoaded = false;
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::pageSize(const QByteArray&)
{
    const int size = m_config.pageSize;
    // The configured size, high byte first: 256 is answered as 0x01 0x00.
    const char answer[2] = {static_cast<char>((size >> 8) & 0xFF), static_cast<char>(size & 0xFF)};
    return ok(QByteArray(answer, 2));
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::selectPage(const QByteArray& payload)
{
    // Page numbers run from 0 to 65535; for example, payload 0x01 0x02 selects page 258. No mode
    // is required here; the write and read handlers check the selection when they use it.
    m_selectedPage = (static_cast<quint8>(payload.at(0)) << 8) | static_cast<quint8>(payload.at(1));
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::loadPageData(const QByteArray& payload)
{
    // Data of any length is stored; its size is checked against the target memory only when a
    // write uses it.
    m_pageData = payload;
    m_pageDataLoaded = true;
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::enterProgrammingMode(const QByteArray&)
{
    // Each entry starts a fresh session, so a selection or data from an earlier session cannot be
    // written by mistake.
    m_programming = true;
    resetSession();
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::leaveProgrammingMode(const QByteArray&)
{
    m_programming = false;
    resetSession();
    saveMemories();
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::eraseUiTable(const QByteArray&)
{
    if (!m_programming)
        return refused();
    // The whole UI memory is erased at once, then the busy window opens.
    m_pUiMemory->erase(0, m_pUiMemory->size());
    startErase(m_config.uiEraseMs);
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::writeLoadedPage(EmulatedDeviceMemory& memory, qint64 offset)
{
    // Refused unless the device is in programming mode with a page selected and exactly one page
    // loaded for this memory. A refused or failed write leaves the data loaded, so it can be
    // retried. A successful write clears the flag, so each load is written at most once.
    if (!m_programming || m_selectedPage < 0 || !m_pageDataLoaded || m_pageData.size() != memory.pageSize())
        return refused();
    if (!memory.program(offset, m_pageData))
        return refused();
    m_pageDataLoaded = false;
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::writeUiPage(const QByteArray&)
{
    // UI page n lies at n × UI page size from the start of the UI memory.
    return writeLoadedPage(*m_pUiMemory, qint64(m_selectedPage) * m_pUiMemory->pageSize());
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::eraseProgramTable(const QByteArray&)
{
    const qint64 start = programTableOffset();
    // Refused when the flash is too small to reach the program table.
    if (!m_programming || start >= m_pFlash->size())
        return refused();
    // Erases whole sectors only, from the table start. For example, a flash of 20.5 sectors gets
    // sectors 13 to 19 erased and keeps its trailing half sector.
    m_pFlash->erase(start, sectorCount() * sectorBytes() - start);
    startErase(m_config.tableEraseMs);
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::writeProgramPage(const QByteArray&)
{
    // Program page n lies at the table offset plus n × flash page size, so page 0 is the first
    // page of sector 13.
    return writeLoadedPage(*m_pFlash, programTableOffset() + qint64(m_selectedPage) * m_pFlash->pageSize());
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::selectSector(const QByteArray& payload)
{
    // One byte gives 0 to 255, but only 13 up to sectorCount − 1 is accepted. A refused select
    // keeps the earlier selection.
    const int sector = static_cast<quint8>(payload.at(0));
    // The sectors below the program table hold the bootloader and the firmware itself.
    if (!m_programming || sector < FirstProgramSector || sector >= sectorCount())
        return refused();
    m_selectedSector = sector;
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::eraseSector(const QByteArray&)
{
    if (!m_programming || m_selectedSector < 0)
        return refused();
    // A sector erase is quick: the firmware answers once it is done.
    m_pFlash->erase(m_selectedSector * sectorBytes(), sectorBytes());
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::clearSession(const QByteArray&)
{
    if (!m_programming)
        return refused();
    resetSession();
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::readPage(const QByteArray&)
{
    // Not gated on programming mode. Units are ReadPageSize bytes whatever the flash page size:
    // page 3 reads from the table offset plus 768. An empty result from read is refused.
    if (m_selectedPage < 0)
        return refused();
    const QByteArray page =
        m_pFlash->read(programTableOffset() + qint64(m_selectedPage) * ReadPageSize, ReadPageSize);
    return page.isEmpty() ? refused() : ok(page);
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::enterTestMode(const QByteArray&)
{
    // Availability depends only on the configured product, revision and firmware version.
    if (!EmulatedVYRTestMode::isAvailable(m_config))
        return refused();
    m_testMode.enter();
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::testInstruction(const QByteArray& payload)
{
    if (!m_testMode.isActive() || !m_testMode.execute(payload))
        return refused();
    return ok();
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::getTestInfo(const QByteArray&)
{
    if (!m_testMode.isActive())
        return refused();
    // A faulty device accepts the request and never sends its record.
    if (EmulatedDutDeviations::fromJson(m_deviations).noStatusRecord)
        return ok();
    return ok(m_testMode.statusRecord());
}

EmulatedVYRFirmware::Reply EmulatedVYRFirmware::leaveTestMode(const QByteArray&)
{
    // Not gated on the test mode being active; it is always answered ok.
    m_testMode.leave();
    return ok();
}
