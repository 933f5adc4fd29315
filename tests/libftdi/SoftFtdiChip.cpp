/*
 * Emulates an FTDI chip at the USB level for the software bus. It builds the descriptors, answers
 * standard and vendor control requests, holds the EEPROM image and the string identity, and moves
 * bulk data for one or two channels. Each channel wraps a USBVirtualInterface: host bulk-out data
 * is written to it, and a pump thread per channel reads what the device side sends into that
 * channel's inFifo and then calls the data listener. bulkIn hands the FIFO out as packets, each
 * led by two status bytes. m_mutex guards the strings, the EEPROM, channel flags, FIFOs and the
 * listener, and the destructor stops the pumps by unplugging each interface.
 */
#include "SoftFtdiChip.h"

#include "SoftFtdiEeprom.h"
#include "usb/USBFtdiIDriver.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualInterface.h"

#include <algorithm>
#include <chrono>

namespace {

// Chip type numbers as the backend reports them; productId and releaseNumber treat every other
// type as the single-channel default.
constexpr quint32 Dual = 6;
constexpr quint32 HighSpeed = 8;
constexpr quint32 XSeries = 9;

// Vendor requests of the chip.
enum Request : quint8 {
    Reset = 0x00,
    ModemControl = 0x01,
    SetFlowControl = 0x02,
    SetBaudRate = 0x03,
    SetData = 0x04,
    PollModemStatus = 0x05,
    SetEventChar = 0x06,
    SetErrorChar = 0x07,
    SetLatency = 0x09,
    GetLatency = 0x0A,
    SetBitMode = 0x0B,
    ReadPins = 0x0C,
    ReadEeprom = 0x90,
    WriteEeprom = 0x91,
    EraseEeprom = 0x92,
};
// wValue of the Reset request: 0 resets the chip, and the other values choose a purge direction.
constexpr quint16 ResetChip = 0;
constexpr quint16 PurgeOutput = 1; // data on its way to the serial line
constexpr quint16 PurgeInput = 2;  // data on its way to the host
constexpr quint8 GetDescriptor = 0x06;
constexpr quint8 ModemStatusByte = 0x31; // CTS and DSR asserted
constexpr quint8 LineStatusByte = 0x60;  // transmitter empty
// Every bulk-in packet starts with the modem and line status bytes before its payload.
constexpr int StatusBytes = 2;
const char* const s_defaultProduct = "USB Serial Converter";

// Appends a 16-bit value low byte first, as USB descriptors require.
void append16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

} // namespace

SoftFtdiChip::SoftFtdiChip(quint32 chipType, const QByteArray& eeprom)
    : m_chipType(chipType)
    , m_eeprom(eeprom)
{
    // The type-6 chip gets two channels; every other type gets one.
    const int count = chipType == Dual ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto pChannel = std::make_shared<Channel>();
        pChannel->pInterface = std::make_shared<USBVirtualInterface>();
        m_channels.append(pChannel);
    }
    // The strings are loaded from the EEPROM before any pump starts.
    reloadIdentity();
    for (int i = 0; i < count; ++i)
        m_channels[i]->pump = std::thread([this, i] { pumpLoop(i); });
}

SoftFtdiChip::~SoftFtdiChip()
{
    // Set before unplugging, so each pump, woken by its failed read, sees the flag and exits
    // instead of retrying.
    m_stopping = true;
    for (const auto& pChannel : m_channels) {
        // Wakes the pump's blocked read.
        pChannel->pInterface->setPlugged(false);
        if (pChannel->pump.joinable())
            pChannel->pump.join();
    }
}

quint16 SoftFtdiChip::productId() const
{
    switch (m_chipType) {
    case Dual:
        return 0x6010;
    case HighSpeed:
        return 0x6014;
    case XSeries:
        return 0x6015;
    default:
        return 0x6001;
    }
}

quint16 SoftFtdiChip::releaseNumber() const
{
    // These release numbers are the ones that the backend's chipType maps back to types 6, 8, 9
    // and 5.
    switch (m_chipType) {
    case Dual:
        return 0x0700;
    case HighSpeed:
        return 0x0900;
    case XSeries:
        return 0x1000;
    default:
        return 0x0600;
    }
}

bool SoftFtdiChip::isHighSpeed() const
{
    // decodeBaudRate uses this to choose its divisor layout and base clock.
    return m_chipType == Dual || m_chipType == HighSpeed;
}

QByteArray SoftFtdiChip::descriptors() const
{
    QByteArray device;
    // Device descriptor, 18 bytes: USB 2.00, class fields 0, a 64-byte control endpoint, vendor
    // 0x0403, string indices 1 to 3, and one configuration.
    device.append(char(18)).append(char(1));
    append16(device, 0x0200);
    device.append(char(0)).append(char(0)).append(char(0)).append(char(64));
    append16(device, 0x0403);
    append16(device, productId());
    append16(device, releaseNumber());
    device.append(char(1)).append(char(2)).append(char(3)).append(char(1));

    const int count = interfaceCount();
    QByteArray config;
    config.append(char(9)).append(char(2));
    // Total length is the 9-byte header plus, per interface, a 9-byte interface descriptor and two
    // 7-byte endpoint descriptors: 32 for one channel, 55 for two.
    append16(config, quint16(9 + count * (9 + 7 + 7)));
    // One configuration numbered 1, with attributes 0xA0 and bMaxPower 45, which is 90 mA at 2 mA
    // per unit.
    config.append(char(count)).append(char(1)).append(char(0)).append(char(0xA0)).append(char(45));
    for (int i = 0; i < count; ++i) {
        config.append(char(9)).append(char(4)).append(char(i)).append(char(0)).append(char(2));
        // Each interface is vendor-specific class 0xFF and is named by string 2, the product.
        config.append(char(0xFF)).append(char(0xFF)).append(char(0xFF)).append(char(2));
        // Channel i uses IN endpoint 0x81 + 2i and OUT endpoint 0x02 + 2i, so channel 1 gets 0x83
        // and 0x04; channelOfEndpoint inverts this mapping.
        for (const quint8 endpoint : {quint8(0x81 + 2 * i), quint8(0x02 + 2 * i)}) {
            config.append(char(7)).append(char(5)).append(char(endpoint)).append(char(2));
            append16(config, quint16(maxPacketSize()));
            config.append(char(0));
        }
    }
    return device + config;
}

QString SoftFtdiChip::manufacturer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strings[0];
}

QString SoftFtdiChip::product() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strings[1];
}

QString SoftFtdiChip::serial() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strings[2];
}

bool SoftFtdiChip::reloadIdentity()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a sealed image supplies strings; otherwise all three slots start empty.
    const bool sound = SoftFtdiEeprom::sealed(m_eeprom, m_chipType);
    bool changed = false;
    for (int slot = 0; slot < 3; ++slot) {
        QString text = sound ? SoftFtdiEeprom::string(m_eeprom, slot) : QString();
        // An unprogrammed chip reports its built-in product string and no serial number.
        if (!sound && slot == 1)
            text = QLatin1String(s_defaultProduct);
        // The result tells whether any of manufacturer, product or serial differs from before.
        changed = changed || text != m_strings[slot];
        m_strings[slot] = text;
    }
    return changed;
}

QByteArray SoftFtdiChip::eeprom() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_eeprom;
}

void SoftFtdiChip::setEeprom(const QByteArray& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_eeprom = image;
}

std::shared_ptr<USBVirtualInterface> SoftFtdiChip::channel(int index) const
{
    // An out-of-range index gives nullptr, which configure and bulkOut check for.
    return index >= 0 && index < m_channels.size() ? m_channels.at(index)->pInterface : nullptr;
}

QStringList SoftFtdiChip::configTexts(int index) const
{
    const auto pInterface = channel(index);
    return pInterface ? pInterface->configTexts() : QStringList();
}

bool SoftFtdiChip::kernelDriverBound(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index >= 0 && index < m_channels.size() && m_channels.at(index)->kernelDriverBound;
}

void SoftFtdiChip::setKernelDriverBound(int index, bool bound)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= 0 && index < m_channels.size())
        m_channels[index]->kernelDriverBound = bound;
}

int SoftFtdiChip::channelOfEndpoint(quint8 endpoint) const
{
    const int number = endpoint & 0x0F;
    // IN endpoints 0x81 and 0x83 give channels 0 and 1, and OUT endpoints 0x02 and 0x04 give 0 and
    // 1; endpoint 0, or an OUT endpoint 1, gives -1.
    const int index = (endpoint & 0x80) ? (number - 1) / 2 : number / 2 - 1;
    return number > 0 && index >= 0 && index < interfaceCount() ? index : -1;
}

bool SoftFtdiChip::claim(int index)
{
    std::shared_ptr<Channel> pChannel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A channel can be claimed only once until it is released; a second claim fails.
        if (index < 0 || index >= m_channels.size() || m_channels.at(index)->claimed)
            return false;
        pChannel = m_channels.at(index);
        pChannel->claimed = true;
        // Claiming drops any data left in the FIFO from before.
        pChannel->inFifo.clear();
    }
    return pChannel->pInterface->open(1) == USBFtdiStatus::Ok;
}

void SoftFtdiChip::release(int index)
{
    std::shared_ptr<Channel> pChannel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= m_channels.size() || !m_channels.at(index)->claimed)
            return;
        pChannel = m_channels.at(index);
        pChannel->claimed = false;
    }
    // The interface is closed outside the lock, as claim opens it outside the lock.
    pChannel->pInterface->close();
}

SoftFtdiChip::ControlReply SoftFtdiChip::control(const quint8 (&setup)[8], const QByteArray& outData)
{
    Q_UNUSED(outData)
    const quint8 requestType = setup[0];
    const quint8 request = setup[1];
    // After the request type and request bytes, the setup fields are little-endian 16-bit words.
    const quint16 value = quint16(setup[2] | (setup[3] << 8));
    const quint16 index = quint16(setup[4] | (setup[5] << 8));
    const quint16 length = quint16(setup[6] | (setup[7] << 8));
    // Bits 5 and 6 of bmRequestType give the type: 0 is standard and 2 is vendor, while class and
    // reserved requests stall.
    const int type = (requestType >> 5) & 0x3;
    if (type == 0)
        return standardRequest(request, value, length);
    if (type == 2)
        return vendorRequest(request, value, index, length);
    return ControlReply{false, {}};
}

SoftFtdiChip::ControlReply SoftFtdiChip::standardRequest(quint8 request, quint16 value, quint16 length) const
{
    // Standard requests other than GET_DESCRIPTOR succeed with no data.
    if (request != GetDescriptor)
        return ControlReply{true, {}};
    QByteArray data;
    // The high byte of wValue is the descriptor type: 1 device, 2 configuration, 3 string. String
    // indexes above 3 and other types stall.
    switch (value >> 8) {
    case 1:
        data = descriptors().left(18);
        break;
    case 2:
        data = descriptors().mid(18);
        break;
    case 3:
        if ((value & 0xFF) > 3)
            return ControlReply{false, {}};
        data = stringDescriptor(value & 0xFF);
        break;
    default:
        return ControlReply{false, {}};
    }
    // Replies are cut to the host's wLength, so a 9-byte configuration read gets only the header.
    return ControlReply{true, data.left(length)};
}

QByteArray SoftFtdiChip::stringDescriptor(int index) const
{
    QByteArray data;
    if (index == 0) {
        // String 0 lists one language, 0x0409, US English.
        data.append(char(4)).append(char(3));
        append16(data, 0x0409);
        return data;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Indexes 1 to 3 map to manufacturer, product and serial; standardRequest keeps the index in
    // that range.
    const QString& text = m_strings[index - 1];
    // bLength counts two header bytes plus two bytes per UTF-16 unit, for example 20 for a
    // nine-character serial.
    data.append(char(2 + 2 * text.size())).append(char(3));
    for (const QChar c : text)
        append16(data, c.unicode());
    return data;
}

int SoftFtdiChip::channelOfIndex(quint16 index) const
{
    // Only a multi-channel chip looks at wIndex: a low byte of 2 selects channel 1, anything else
    // channel 0.
    return interfaceCount() > 1 && (index & 0xFF) == 2 ? 1 : 0;
}

SoftFtdiChip::ControlReply SoftFtdiChip::vendorRequest(quint8 request, quint16 value, quint16 index,
                                                       quint16 length)
{
    const int channelIndex = channelOfIndex(index);
    switch (request) {
    case Reset:
        // A chip reset and a receive purge both empty the FIFO of data waiting for the host.
        if (value == ResetChip || value == PurgeInput) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_channels[channelIndex]->inFifo.clear();
        }
        if (value == ResetChip)
            configure(channelIndex, USBFtdiConfigCall(USBFtdiConfigCall::ResetDevice));
        else
            configure(channelIndex, USBFtdiConfigCall(USBFtdiConfigCall::Purge,
                                                      {value == PurgeInput ? USBFtdiIDriver::PurgeReceive
                                                                           : USBFtdiIDriver::PurgeTransmit}));
        return ControlReply{true, {}};
    case SetBaudRate:
        configure(channelIndex,
                  USBFtdiConfigCall(USBFtdiConfigCall::SetBaudRate, {decodeBaudRate(value, index)}));
        return ControlReply{true, {}};
    case SetData:
        configure(channelIndex, USBFtdiConfigCall(USBFtdiConfigCall::SetDataCharacteristics,
                                                  {quint32(value & 0xFF), quint32((value >> 11) & 0x3),
                                                   quint32((value >> 8) & 0x7)}));
        return ControlReply{true, {}};
    case SetFlowControl:
        configure(channelIndex,
                  USBFtdiConfigCall(USBFtdiConfigCall::SetFlowControl,
                                    {quint32(index & 0xFF00), quint32(value & 0xFF), quint32(value >> 8)}));
        return ControlReply{true, {}};
    case SetLatency: {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stored first, so that GetLatency and latency() can answer; then logged.
            m_channels[channelIndex]->latencyMs = quint8(value & 0xFF);
        }
        configure(channelIndex,
                  USBFtdiConfigCall(USBFtdiConfigCall::SetLatencyTimer, {quint32(value & 0xFF)}));
        return ControlReply{true, {}};
    }
    case GetLatency:
        return ControlReply{true, QByteArray(1, char(latency(channelIndex))).left(length)};
    case SetBitMode:
        configure(channelIndex, USBFtdiConfigCall(USBFtdiConfigCall::SetBitMode,
                                                  {quint32(value & 0xFF), quint32(value >> 8)}));
        return ControlReply{true, {}};
    case PollModemStatus:
        return ControlReply{
            true, QByteArray().append(char(ModemStatusByte)).append(char(LineStatusByte)).left(length)};
    case ReadPins:
        // Every pin reads high.
        return ControlReply{true, QByteArray(1, char(0xFF)).left(length)};
    case ModemControl:
    // Accepted with no effect.
    case SetEventChar:
    case SetErrorChar:
        return ControlReply{true, {}};
    case ReadEeprom: {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int words = m_eeprom.size() / 2;
        // wIndex is a word address, wrapped to the image size: in a 0x80-byte image, word 65 reads
        // bytes 2 and 3.
        const int address = 2 * (index % words);
        return ControlReply{true, m_eeprom.mid(address, 2).left(length)};
    }
    case WriteEeprom: {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int words = m_eeprom.size() / 2;
        const int address = 2 * (index % words);
        // The word is stored low byte first.
        m_eeprom[address] = char(value & 0xFF);
        m_eeprom[address + 1] = char(value >> 8);
        return ControlReply{true, {}};
    }
    case EraseEeprom: {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Erasing sets every byte to 0xFF; the strings stay as they were until reloadIdentity
        // runs.
        m_eeprom.fill(char(0xFF));
        return ControlReply{true, {}};
    }
    default:
        // Unknown vendor requests stall.
        return ControlReply{false, {}};
    }
}

quint32 SoftFtdiChip::decodeBaudRate(quint16 value, quint16 index) const
{
    // Eighths added to the divisor by each sub-integer code.
    static const quint32 s_eighths[8] = {0, 4, 2, 1, 3, 5, 6, 7};
    // The low 14 bits of wValue are the integer divisor; the top two bits plus one bit of wIndex
    // form a 3-bit code for the fraction.
    const quint32 divisor = value & 0x3FFF;
    quint32 code = (value >> 14) & 0x3;
    quint32 base = 3000000;
    if (isHighSpeed()) {
        // High-speed chips take the third code bit from wIndex bit 8 and switch to a 12 MHz base
        // when bit 9 is set; full-speed chips take it from bit 0 and keep a 3 MHz base.
        code |= ((index >> 8) & 0x1) << 2;
        if (index & 0x0200)
            base = 12000000;
    } else {
        code |= (index & 0x1) << 2;
        // On full-speed chips, divisors 0 and 1 with no fraction are special cases for 3 MHz and 2
        // MHz.
        if (divisor == 0 && code == 0)
            return 3000000;
        if (divisor == 1 && code == 0)
            return 2000000;
    }
    // The rate is base divided by divisor plus fraction, computed in eighths and rounded. For
    // example, 3 MHz with divisor 312 and code 1 gives 2500 eighths, and 24000000 / 2500 = 9600
    // baud; 12 MHz with divisor 24 and code 0 gives 500000.
    const quint32 eighths = divisor * 8 + s_eighths[code];
    // Zero eighths, reachable only on a high-speed chip with divisor 0 and code 0, yields the base
    // rate itself.
    return eighths == 0 ? base : quint32((quint64(base) * 8 + eighths / 2) / eighths);
}

void SoftFtdiChip::configure(int index, const USBFtdiConfigCall& call)
{
    if (const auto pInterface = channel(index))
        pInterface->configure(call);
}

void SoftFtdiChip::bulkOut(int index, const QByteArray& data)
{
    // Host bulk-out data goes straight to the channel's interface; data for a missing channel is
    // dropped.
    const auto pInterface = channel(index);
    quint32 written = 0;
    if (pInterface)
        pInterface->write(data.constData(), quint32(data.size()), written);
}

QByteArray SoftFtdiChip::bulkIn(int index, int maxLength, bool idle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= m_channels.size())
        return {};
    QByteArray& fifo = m_channels[index]->inFifo;
    // An empty FIFO answers nothing unless idle is set; in that case one packet with only the two
    // status bytes goes out.
    if (fifo.isEmpty() && !idle)
        return {};
    // The loop emits at least one packet, even when maxLength is smaller, and adds another only
    // while data remains and a full packet still fits. With 64-byte packets, maxLength 512 and 200
    // bytes queued, the payloads are 62, 62, 62 and 14 bytes, 208 bytes in all.
    const int payload = maxPacketSize() - StatusBytes;
    QByteArray packets;
    do {
        const int count = std::min(payload, int(fifo.size()));
        packets.append(char(ModemStatusByte)).append(char(LineStatusByte)).append(fifo.left(count));
        fifo.remove(0, count);
    } while (!fifo.isEmpty() && packets.size() + maxPacketSize() <= maxLength);
    return packets;
}

bool SoftFtdiChip::hasInData(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index >= 0 && index < m_channels.size() && !m_channels.at(index)->inFifo.isEmpty();
}

quint8 SoftFtdiChip::latency(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index >= 0 && index < m_channels.size() ? m_channels.at(index)->latencyMs : 0;
}

void SoftFtdiChip::portReset()
{
    // A port reset logs CyclePort on every channel.
    for (int i = 0; i < interfaceCount(); ++i)
        configure(i, USBFtdiConfigCall(USBFtdiConfigCall::CyclePort));
}

void SoftFtdiChip::setDataListener(std::function<void(int)> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = std::move(listener);
}

void SoftFtdiChip::pumpLoop(int index)
{
    const std::shared_ptr<USBVirtualInterface> pInterface = channel(index);
    while (!m_stopping) {
        char first = 0;
        quint32 got = 0;
        // Blocks for the first byte the device side sends.
        const int status = pInterface->read(&first, 1, got);
        // The destructor ends this read by unplugging the interface; the flag tells that case
        // apart from a real error.
        if (m_stopping)
            break;
        if (status != USBFtdiStatus::Ok || got == 0) {
            // An error backs off for 5 ms so the loop does not spin on a failing interface; an
            // empty read retries at once.
            if (status != USBFtdiStatus::Ok)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        QByteArray data(1, first);
        quint32 more = 0;
        // Then takes everything already queued in one further read, so a burst lands in the FIFO
        // together.
        if (pInterface->queueStatus(more) == USBFtdiStatus::Ok && more > 0) {
            QByteArray rest(int(more), char(0));
            quint32 moved = 0;
            pInterface->read(rest.data(), more, moved);
            data.append(rest.left(int(moved)));
        }
        // The listener is copied under the lock and called after the lock is released, so it can
        // call back into methods that take m_mutex, such as hasInData or bulkIn, without
        // deadlocking.
        std::function<void(int)> listener;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_channels[index]->inFifo.append(data);
            listener = m_listener;
        }
        if (listener)
            listener(index);
    }
}
