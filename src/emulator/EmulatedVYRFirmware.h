#pragma once

#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceConfig.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRTestMode.h"

#include <QJsonObject>
#include <QMutex>
#include <memory>

class EmulatedDeviceMemory;

// The VYR device's own command set, as its firmware answers it over the handshake (framed
// commands; the reply status is 0 success, 1 not recognised, 2 busy):
//   0x14  page size (2 bytes, high first)   0x13  select page (2 bytes, high first)
//   0x11  page data (one page of bytes)     32/33 enter/leave programming mode
//   34    erase the UI table (takes a while)  35  write the selected page of the UI table
//   36    erase the program table (takes a while)  37  write the selected program table page
//   38    select sector (1 byte)  39  erase it  40  clear the session
//   41    read page: 256 bytes of the program table at the selected page (in 256-byte units)
//   42-45 test mode: enter, instruction (8 bytes), status record (24 bytes), leave
//
// Memory: the flash has 256-page sectors; the program table starts at sector 13 and runs to
// the end of the flash, its page 0 being the first page of sector 13. The UI table has a
// memory of its own, from its page 0. Writes program flash (bits only go from 1 to 0), so a
// page written without an erase before keeps old zero bits. Commands 34 to 40 need
// programming mode, 43 and 44 test mode; anything else is answered "not recognised". While an
// erase runs every command is answered "busy". Leaving programming mode, closing the port and
// destroying the device save the memories that were changed (bench directory).
class EmulatedVYRFirmware
{
public:
    enum Code : quint8 {
        PageData = 0x11,
        SelectPage = 0x13,
        PageSize = 0x14,
        EnterProgrammingMode = 32,
        LeaveProgrammingMode = 33,
        EraseUiTable = 34,
        WriteUiPage = 35,
        EraseProgramTable = 36,
        WriteProgramPage = 37,
        SelectSector = 38,
        EraseSector = 39,
        ClearSession = 40,
        ReadPage = 41,
        EnterTestMode = 42,
        TestInstruction = 43,
        GetTestInfo = 44,
        LeaveTestMode = 45,
    };

    static constexpr int FirstProgramSector = 13;
    static constexpr int ReadPageSize = 256;

    EmulatedVYRFirmware(const EmulatedDeviceConfig& config, std::shared_ptr<EmulatedDeviceMemory> flash,
                        std::shared_ptr<EmulatedDeviceMemory> uiMemory);
    ~EmulatedVYRFirmware();
    EmulatedVYRFirmware(const EmulatedVYRFirmware&) = delete;
    EmulatedVYRFirmware& operator=(const EmulatedVYRFirmware&) = delete;

    // Puts the command set into the device's command table.
    void install(EmulatedVYRDevice& device);

    // An erase is still running.
    bool isBusy() const;
    // The host closed the port: the changed memories are saved.
    void portClosed();

    bool isInProgrammingMode() const;
    EmulatedVYRTestMode& testMode() { return m_testMode; }
    // How the device departs from a healthy one (EmulatedDutDeviations); from the bench model
    // at first, replaced when the live bench changes it.
    QJsonObject deviations() const;
    void setDeviations(const QJsonObject& deviations);
    std::shared_ptr<EmulatedDeviceMemory> flash() const { return m_pFlash; }
    std::shared_ptr<EmulatedDeviceMemory> uiMemory() const { return m_pUiMemory; }
    // Where the program table starts in the flash, in bytes.
    qint64 programTableOffset() const;

private:
    using Reply = EmulatedVYRDevice::Reply;

    // The handlers run under the firmware's lock; each takes the command's payload.
    using Handler = Reply (EmulatedVYRFirmware::*)(const QByteArray& payload);
    EmulatedVYRDevice::Command command(int payloadLength, Handler handler);

    Reply pageSize(const QByteArray&);
    Reply selectPage(const QByteArray& payload);
    Reply loadPageData(const QByteArray& payload);
    Reply enterProgrammingMode(const QByteArray&);
    Reply leaveProgrammingMode(const QByteArray&);
    Reply eraseUiTable(const QByteArray&);
    Reply writeUiPage(const QByteArray&);
    Reply eraseProgramTable(const QByteArray&);
    Reply writeProgramPage(const QByteArray&);
    Reply selectSector(const QByteArray& payload);
    Reply eraseSector(const QByteArray&);
    Reply clearSession(const QByteArray&);
    Reply readPage(const QByteArray&);
    Reply enterTestMode(const QByteArray&);
    Reply testInstruction(const QByteArray& payload);
    Reply getTestInfo(const QByteArray&);
    Reply leaveTestMode(const QByteArray&);

    // Programs the loaded page data at `offset` of `memory`; the data is used up.
    Reply writeLoadedPage(EmulatedDeviceMemory& memory, qint64 offset);
    void startErase(int durationMs);
    qint64 sectorBytes() const;
    int sectorCount() const;
    void saveMemories();
    void resetSession();

    static Reply ok(const QByteArray& answer = QByteArray());
    static Reply refused();

    const EmulatedDeviceConfig m_config;
    std::shared_ptr<EmulatedDeviceMemory> m_pFlash;
    std::shared_ptr<EmulatedDeviceMemory> m_pUiMemory;
    EmulatedVYRTestMode m_testMode;

    mutable QMutex m_mutex;
    bool m_programming = false;
    int m_selectedPage = -1;
    int m_selectedSector = -1;
    QByteArray m_pageData;
    bool m_pageDataLoaded = false;
    EmulatedClock m_eraseClock;
    int m_eraseMs = 0;
    QJsonObject m_deviations;
};
