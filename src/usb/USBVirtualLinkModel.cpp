#include "usb/USBVirtualLinkModel.h"

#include <QElapsedTimer>
#include <chrono>

USBVirtualLinkModel::USBVirtualLinkModel(int packetPayload)
    : m_packetPayload(qMax(1, packetPayload))
{
}

void USBVirtualLinkModel::reset()
{
    m_upFreeNs = 0;
    m_downFreeNs = 0;
}

qint64 USBVirtualLinkModel::lineNs(int count) const
{
    return m_baudRate == 0 ? 0 : qint64(count) * BitsPerByte * 1000000000LL / m_baudRate;
}

qint64 USBVirtualLinkModel::nextFrame(qint64 ns)
{
    return (ns + FrameNs - 1) / FrameNs * FrameNs;
}

qint64 USBVirtualLinkModel::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 USBVirtualLinkModel::hostBytesArrive(qint64 nowNs, int count)
{
    // The OUT transfer goes in the next frame, then the bytes leave the chip one by one.
    const qint64 start = qMax(nextFrame(nowNs), m_upFreeNs);
    m_upFreeNs = start + lineNs(count);
    return m_upFreeNs;
}

qint64 USBVirtualLinkModel::replyReady(qint64 nowNs, int count)
{
    const qint64 lineEnd = qMax(nowNs, m_downFreeNs) + lineNs(count);
    m_downFreeNs = lineEnd;
    // Full packets go as they fill; a short rest waits for the latency timer.
    const bool shortRest = count % m_packetPayload != 0;
    return nextFrame(lineEnd + (shortRest ? qint64(m_latencyMs) * 1000000 : 0));
}
