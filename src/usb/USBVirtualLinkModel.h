#pragma once

#include <QtGlobal>

// The timing of one chip interface's link, for the virtual bus's optional link model: the
// serial line at the host's baud rate with 8E1 framing (11 bits a byte), the chip's latency
// timer that sends a reply shorter than a USB packet only when it expires, and 1 ms USB frames
// for both directions. Without a baud rate set (FIFO chips) the line takes no time. Times are
// nanoseconds of the monotonic clock; not thread-safe (the interface locks).
class USBVirtualLinkModel
{
public:
    static constexpr int BitsPerByte = 11;
    static constexpr qint64 FrameNs = 1000000;
    // The chip's latency timer until the host sets one.
    static constexpr int DefaultLatencyMs = 16;

    // `packetPayload`: data bytes in one USB packet (62 on full-speed, 510 on high-speed chips).
    explicit USBVirtualLinkModel(int packetPayload = 62);

    void setBaudRate(quint32 baudRate) { m_baudRate = baudRate; }
    void setLatencyMs(int ms) { m_latencyMs = qMax(1, ms); }
    void setPacketPayload(int bytes) { m_packetPayload = qMax(1, bytes); }
    void reset();

    // When `count` bytes the host writes at `nowNs` have reached the device.
    qint64 hostBytesArrive(qint64 nowNs, int count);
    // When `count` bytes the device sends at `nowNs` are in the host's receive queue.
    qint64 replyReady(qint64 nowNs, int count);

    // The line time of `count` bytes.
    qint64 lineNs(int count) const;
    static qint64 nextFrame(qint64 ns);
    static qint64 nowNs();

private:
    int m_packetPayload;
    quint32 m_baudRate = 0;
    int m_latencyMs = DefaultLatencyMs;
    qint64 m_upFreeNs = 0;
    qint64 m_downFreeNs = 0;
};
