#pragma once

#include "usb/USBFtdiConfigCall.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class USBVirtualInterface;

// A software FTDI chip of type 5, 6, 8 or 9 as the USB bus sees it: descriptors, the vendor
// control requests (reset and purge, baud rate, data characteristics, flow control, latency,
// bit mode, modem status, EEPROM word read/write/erase), and bulk endpoints whose IN packets
// start with the two status bytes.
//
// Behind each channel sits a USBVirtualInterface, the same device side as on the virtual bus:
// the emulated VYR device or a test's own handler plugs into it, receives what the host
// writes and sees the chip's configuration as USBFtdiConfigCall records, decoded from the
// control requests (e.g. the baud-rate divisor back into a rate), so tests can compare the
// two backends' sequences. A pump thread per channel moves the device's replies into the
// chip's IN FIFO.
//
// Thread-safe: the USB emulation, the pump threads and the test call in concurrently.
class SoftFtdiChip
{
public:
    struct ControlReply
    {
        bool ok = true; // false: the chip stalls the request
        QByteArray data;
    };

    SoftFtdiChip(quint32 chipType, const QByteArray& eeprom);
    SoftFtdiChip(const SoftFtdiChip&) = delete;
    SoftFtdiChip& operator=(const SoftFtdiChip&) = delete;
    ~SoftFtdiChip();

    quint32 chipType() const { return m_chipType; }
    quint16 productId() const;
    quint16 releaseNumber() const;
    bool isHighSpeed() const;
    int interfaceCount() const { return m_channels.size(); }
    int maxPacketSize() const { return isHighSpeed() ? 512 : 64; }
    // Device and configuration descriptors, as sysfs keeps them.
    QByteArray descriptors() const;

    // The strings the chip reports: loaded from its EEPROM at power-up and at each
    // re-enumeration (reloadIdentity), not at an EEPROM write.
    QString manufacturer() const;
    QString product() const;
    QString serial() const;
    // True when the EEPROM now holds other strings than the chip reports.
    bool reloadIdentity();

    QByteArray eeprom() const;
    void setEeprom(const QByteArray& image);
    // The device side of a channel (0 = "A").
    std::shared_ptr<USBVirtualInterface> channel(int index) const;
    // The configuration records of a channel, without the pump's own time-out setting.
    QStringList configTexts(int index) const;
    // Whether the kernel's serial driver is bound to a channel.
    bool kernelDriverBound(int index) const;
    void setKernelDriverBound(int index, bool bound);

    // --- the host side, called by the USB emulation ---
    // Interface of an endpoint address, or -1.
    int channelOfEndpoint(quint8 endpoint) const;
    bool claim(int index);
    void release(int index);
    ControlReply control(const quint8 (&setup)[8], const QByteArray& outData);
    void bulkOut(int index, const QByteArray& data);
    // Packets for an IN transfer of up to `maxLength` bytes: as much waiting data as fits,
    // or, when none waits and `idle` is set, one packet of status bytes only.
    QByteArray bulkIn(int index, int maxLength, bool idle);
    bool hasInData(int index) const;
    quint8 latency(int index) const;
    // A USB port reset: every channel sees a cyclePort call.
    void portReset();
    // Called from a pump thread when device data for a channel arrived.
    void setDataListener(std::function<void(int)> listener);

private:
    struct Channel
    {
        std::shared_ptr<USBVirtualInterface> pInterface;
        QByteArray inFifo;
        quint8 latencyMs = 16;
        bool claimed = false;
        bool kernelDriverBound = true;
        std::thread pump;
    };

    ControlReply standardRequest(quint8 request, quint16 value, quint16 length) const;
    ControlReply vendorRequest(quint8 request, quint16 value, quint16 index, quint16 length);
    QByteArray stringDescriptor(int index) const;
    void configure(int index, const USBFtdiConfigCall& call);
    quint32 decodeBaudRate(quint16 value, quint16 index) const;
    int channelOfIndex(quint16 index) const;
    void pumpLoop(int index);

    const quint32 m_chipType;
    // A standard mutex: ThreadSanitizer sees its hand-overs, which Qt's contended mutex hides.
    mutable std::mutex m_mutex;
    QByteArray m_eeprom;
    QString m_strings[3];
    QVector<std::shared_ptr<Channel>> m_channels;
    std::function<void(int)> m_listener;
    std::atomic<bool> m_stopping{false};
};
