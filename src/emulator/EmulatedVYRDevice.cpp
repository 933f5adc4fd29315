/*
 * Runs a VYR device's byte handshake as a small state machine. received() feeds each host byte
 * under the lock through onByte, which either starts a command from the dispatch table or collects
 * its payload until finishCommand runs it. Any reply bytes are sent on the attached port after the
 * lock is released. Port opens stamp a process-wide sequence number that the fixture uses, and
 * opens, closes, resets, cycles and purges drop a half-received command.
 */
#include "emulator/EmulatedVYRDevice.h"

#include "emulator/EmulatedVYRFirmware.h"

#include <QMutexLocker>

namespace {
std::shared_ptr<EmulatedDeviceMemory> memoryFor(int size, int pageSize,
                                                std::shared_ptr<EmulatedDeviceMemory> memory)
{
    return memory ? memory : std::make_shared<EmulatedDeviceMemory>(size, pageSize);
}

// The payload length of the bootloader commands, which take none, so they run on their opcode
// alone.
int noPayload()
{
    return 0;
}
} // namespace

// Shared by every EmulatedVYRDevice, so sequence numbers order opens across all devices.
std::atomic<quint64> EmulatedVYRDevice::s_lastOpenSequence{0};

EmulatedVYRDevice::EmulatedVYRDevice(const EmulatedDeviceConfig& config,
                                     std::shared_ptr<EmulatedDeviceMemory> memory,
                                     std::shared_ptr<EmulatedDeviceMemory> uiMemory)
    : m_config(config)
    , m_bootloader(config, memoryFor(config.memorySize, config.pageSize, std::move(memory)))
    , m_pFirmware(std::make_unique<EmulatedVYRFirmware>(
          config, m_bootloader.memory(),
          memoryFor(config.uiMemorySize, config.pageSize, std::move(uiMemory))))
{
    installBootloaderCommands();
    m_pFirmware->install(*this);
}

EmulatedVYRDevice::~EmulatedVYRDevice() = default;

std::shared_ptr<EmulatedDeviceMemory> EmulatedVYRDevice::uiMemory() const
{
    return m_pFirmware->uiMemory();
}

void EmulatedVYRDevice::installBootloaderCommands()
{
    // Framed with no payload: the opcode gets one status byte, followed by the answer only when
    // that status is Ok.
    setCommand(0x70, {true, noPayload, [this](const QByteArray&) {
                          return Reply{Ok, m_bootloader.bootloaderInfo()};
                      }});
    setCommand(0x73, {true, noPayload, [this](const QByteArray&) {
                          m_bootloader.prepareInfoRead();
                          return Reply{Ok, QByteArray()};
                      }});
    setCommand(0x64, {true, noPayload, [this](const QByteArray&) {
                          return Reply{Ok, m_bootloader.readSelectedPage()};
                      }});
}

void EmulatedVYRDevice::setCommand(quint8 opcode, const Command& command)
{
    QMutexLocker lock(&m_mutex);
    m_commands.insert(opcode, command);
}

void EmulatedVYRDevice::attach(const USBVirtualPort& port)
{
    QMutexLocker lock(&m_mutex);
    m_port = port;
}

void EmulatedVYRDevice::received(const QByteArray& hostBytes)
{
    QByteArray out;
    USBVirtualPort port;
    {
        QMutexLocker lock(&m_mutex);
        // Replies to all bytes of one write are gathered and sent as a single chunk.
        for (char byte : hostBytes)
            onByte(static_cast<quint8>(byte), out);
        port = m_port;
    }
    if (!out.isEmpty())
        port.send(out);
}

void EmulatedVYRDevice::configured(const USBFtdiConfigCall& call)
{
    if (call.kind() == USBFtdiConfigCall::Close)
        m_pFirmware->portClosed();
    // Pre-increment makes the first open 1, keeping 0 for never opened; the atomic gives
    // concurrent opens distinct numbers.
    if (call.kind() == USBFtdiConfigCall::Open)
        m_openSequence = ++s_lastOpenSequence;
    switch (call.kind()) {
    case USBFtdiConfigCall::Open:
    case USBFtdiConfigCall::Close:
    case USBFtdiConfigCall::ResetDevice:
    case USBFtdiConfigCall::CyclePort:
    case USBFtdiConfigCall::Purge: {
        // A command cut off by the host is abandoned; the next byte is an opcode again.
        QMutexLocker lock(&m_mutex);
        reset();
        break;
    }
    default:
        break;
    }
}

void EmulatedVYRDevice::reset()
{
    m_state = AwaitingOpcode;
    m_payload.clear();
    m_payloadLength = 0;
}

void EmulatedVYRDevice::onByte(quint8 byte, QByteArray& out)
{
    if (m_state == AwaitingOpcode) {
        startCommand(byte, out);
        return;
    }
    m_payload.append(static_cast<char>(byte));
    // The command completes on exactly its last payload byte; further bytes in the same write are
    // read as the next opcode.
    if (m_payload.size() == m_payloadLength)
        finishCommand(out);
}

void EmulatedVYRDevice::startCommand(quint8 opcode, QByteArray& out)
{
    // Busy is checked before the lookup, so even an unknown opcode answers Busy during an erase.
    // The state stays AwaitingOpcode, so the next byte is again taken as an opcode.
    if (m_pFirmware->isBusy()) {
        out.append(static_cast<char>(Busy));
        return;
    }
    const auto it = m_commands.constFind(opcode);
    if (it == m_commands.constEnd()) {
        out.append(static_cast<char>(NotRecognised));
        return;
    }
    m_current = it.value();
    // A missing length function or a negative length counts as no payload, so the command runs at
    // once.
    m_payloadLength = m_current.payloadLength ? qMax(0, m_current.payloadLength()) : 0;
    m_payload.clear();
    if (m_payloadLength == 0) {
        finishCommand(out);
        return;
    }
    // Framed commands acknowledge the opcode with Ok before the payload; unframed ones stay silent
    // until done.
    if (m_current.framed)
        out.append(static_cast<char>(Ok));
    m_state = CollectingPayload;
}

void EmulatedVYRDevice::finishCommand(QByteArray& out)
{
    // A command without a run function replies Ok with no answer. m_current survives reset(), so
    // its framed flag is still read below.
    const Reply reply = m_current.run ? m_current.run(m_payload) : Reply();
    reset();
    if (!m_current.framed)
        return;
    // Without a payload the opcode's status is the command's outcome; with one, the opcode was
    // accepted before and the second status carries the outcome.
    out.append(static_cast<char>(reply.status));
    if (reply.status == Ok)
        out.append(reply.answer);
}
