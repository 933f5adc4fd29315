#pragma once

#include "usb/USBVirtualPort.h"

#include <QByteArray>
#include <QMutex>

// Sends a device's delayed stream packet once the device time the measurement takes has passed
// (EmulatedClock's speed-up applies). The packet is handed to the virtual interface at once,
// due at the end of the measurement counted from the request: the host's read takes it in then,
// so no thread of the device's has to wake in time, however loaded the machine is. One packet
// at a time; cancel() drops a packet not sent yet.
class EmulatedStreamSender
{
public:
    void schedule(const USBVirtualPort& port, const QByteArray& bytes, double deviceSeconds);
    void cancel();
    // A packet is waiting to be sent.
    bool isPending() const;

private:
    mutable QMutex m_mutex;
    USBVirtualPort m_port;
    bool m_pending = false;
    qint64 m_dueNs = 0;
};
