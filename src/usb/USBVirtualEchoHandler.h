#pragma once

#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualPort.h"

#include <QMutex>

// A loop-back device: sends every host write straight back. For wiring checks and
// benchmarks of the virtual bus.
class USBVirtualEchoHandler : public USBVirtualIDeviceHandler
{
public:
    void attach(const USBVirtualPort& port) override;
    void received(const QByteArray& hostBytes) override;
    void configured(const USBFtdiConfigCall& call) override;

private:
    QMutex m_mutex;
    USBVirtualPort m_port;
};
