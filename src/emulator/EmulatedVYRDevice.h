#pragma once

#include "emulator/EmulatedBootloader.h"
#include "emulator/EmulatedDeviceConfig.h"
#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualPort.h"

#include <QHash>
#include <QMutex>
#include <atomic>
#include <functional>
#include <memory>

// The firmware side of a VYR device on a virtual interface, speaking the byte handshake:
// the host sends an opcode; for a framed command the device answers a status byte, takes the
// command's payload (a fixed length per command), answers a second status byte when there was
// a payload, then the command's answer bytes. Unframed commands take their payload silently.
// An unknown opcode is answered with status 0x01 ("not recognised").
//
// Commands are a dispatch table (setCommand replaces an entry, e.g. to make a test device
// misbehave). Built in: the bootloader's information commands of set 0 — 0x70
// GetBootloaderInfo, 0x73 prepare, 0x64 page read — and the firmware's own command set
// (EmulatedVYRFirmware). While the firmware is busy erasing, every opcode is answered with
// status 0x02 ("busy") and the command is dropped.
//
// The device keeps running across the host's port cycles and reopens: they only abandon a
// command half received.
class EmulatedVYRFirmware;

class EmulatedVYRDevice : public USBVirtualIDeviceHandler
{
public:
    enum Status : quint8 { Ok = 0x00, NotRecognised = 0x01, Busy = 0x02, NotUnlocked = 0x03 };

    struct Reply
    {
        quint8 status = Ok;
        QByteArray answer;
    };

    struct Command
    {
        bool framed = true;
        // Payload bytes the command takes after its opcode (asked when the opcode arrives).
        std::function<int()> payloadLength;
        std::function<Reply(const QByteArray& payload)> run;
    };

    // Without memories, ones of config.memorySize and config.uiMemorySize bytes are made.
    explicit EmulatedVYRDevice(const EmulatedDeviceConfig& config,
                               std::shared_ptr<EmulatedDeviceMemory> memory = nullptr,
                               std::shared_ptr<EmulatedDeviceMemory> uiMemory = nullptr);
    ~EmulatedVYRDevice() override;

    // Commands run on the host thread that wrote, under the device's lock: they must not call
    // back into the device.
    void setCommand(quint8 opcode, const Command& command);

    const EmulatedDeviceConfig& config() const { return m_config; }
    EmulatedBootloader& bootloader() { return m_bootloader; }
    EmulatedVYRFirmware& firmware() { return *m_pFirmware; }
    // The flash: information page, firmware, program table.
    std::shared_ptr<EmulatedDeviceMemory> memory() const { return m_bootloader.memory(); }
    // The memory of the UI table.
    std::shared_ptr<EmulatedDeviceMemory> uiMemory() const;

    // Grows with every open of any emulated device's port: the last opened has the largest
    // (0: never opened). A test station's fixture holds the device the host opened last.
    quint64 openSequence() const { return m_openSequence.load(); }

    void attach(const USBVirtualPort& port) override;
    void received(const QByteArray& hostBytes) override;
    void configured(const USBFtdiConfigCall& call) override;

private:
    enum State { AwaitingOpcode, CollectingPayload };

    void installBootloaderCommands();
    void onByte(quint8 byte, QByteArray& out);
    void startCommand(quint8 opcode, QByteArray& out);
    void finishCommand(QByteArray& out);
    void reset();

    const EmulatedDeviceConfig m_config;
    EmulatedBootloader m_bootloader;
    std::unique_ptr<EmulatedVYRFirmware> m_pFirmware;

    mutable QMutex m_mutex;
    USBVirtualPort m_port;
    QHash<quint8, Command> m_commands;
    State m_state = AwaitingOpcode;
    Command m_current;
    int m_payloadLength = 0;
    QByteArray m_payload;
    std::atomic<quint64> m_openSequence{0};

    static std::atomic<quint64> s_lastOpenSequence;
};
