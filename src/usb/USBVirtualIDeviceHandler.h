#pragma once

#include "usb/USBFtdiConfigCall.h"

#include <QByteArray>

class USBVirtualPort;

// The device side of one virtual interface: the emulated firmware plugs in here. It receives
// what the host writes and the host's configuration calls (open, close, reset, purge, cycle,
// baud rate, ...), and answers through the port it was attached to, at once from within
// received() or later from its own timer or thread.
//
// received() and configured() are called on the host thread that made the call, with no lock
// of the bus held, so a handler may send from inside them.
class USBVirtualIDeviceHandler
{
public:
    virtual ~USBVirtualIDeviceHandler() = default;

    // Called once when the handler is plugged into an interface.
    virtual void attach(const USBVirtualPort& port) = 0;
    virtual void received(const QByteArray& hostBytes) = 0;
    virtual void configured(const USBFtdiConfigCall& call) = 0;
};
