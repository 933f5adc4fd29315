/*
 * Turns a measurement's device time into a real-time deadline and queues the packet on the port at
 * once, due then. One mutex guards port, deadline and flag, and a new schedule first cancels what
 * the previous port still had queued.
 */
#include "emulator/EmulatedStreamSender.h"

#include "emulator/EmulatedClock.h"
#include "usb/USBVirtualLinkModel.h"

#include <QMutexLocker>
#include <cmath>

void EmulatedStreamSender::schedule(const USBVirtualPort& port, const QByteArray& bytes, double deviceSeconds)
{
    // Negative device times count as zero; e.g. 0.1 s at a speed-up of 10 is due 10 ms from now.
    const double realSeconds = qMax(0.0, deviceSeconds) / EmulatedClock::testSpeedUp();
    const qint64 dueNs = USBVirtualLinkModel::nowNs() + std::llround(realSeconds * 1e9);
    QMutexLocker lock(&m_mutex);
    m_port.cancelScheduled();
    m_port = port;
    m_dueNs = dueNs;
    m_pending = port.sendAt(bytes, dueNs);
}

void EmulatedStreamSender::cancel()
{
    QMutexLocker lock(&m_mutex);
    m_port.cancelScheduled();
    m_pending = false;
}

bool EmulatedStreamSender::isPending() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending && USBVirtualLinkModel::nowNs() < m_dueNs;
}
