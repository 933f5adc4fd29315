#pragma once

#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBenchFault.h"
#include "usb/USBVirtualIDeviceHandler.h"

#include <QMutex>
#include <memory>

class USBVirtualChip;
class USBVirtualInterface;

// Sits between a virtual interface and the device model behind it and makes the chip fail as
// its bench fault says: it counts the host's bytes and the device time from the host's first
// call (the first open, on a bench read from bench.json),
// and unplugs the chip, stalls its replies for a while, or arms the interface's corruption or
// lost reply. Time-based faults take effect at the host's next call after their time.
class EmulatedFaultHandler : public USBVirtualIDeviceHandler
{
public:
    // What the interfaces of one chip share.
    struct Shared
    {
        Shared(const VirtualBenchFault& fault, const std::shared_ptr<USBVirtualChip>& pChip);

        QMutex mutex;
        const VirtualBenchFault fault;
        const std::weak_ptr<USBVirtualChip> pChip;
        bool started = false;
        bool spent = false;
        bool stalling = false;
        qint64 hostBytes = 0;
        qint64 stallStartMs = 0;
        EmulatedClock clock;
    };

    EmulatedFaultHandler(std::shared_ptr<USBVirtualIDeviceHandler> pInner,
                         const std::shared_ptr<USBVirtualInterface>& pInterface,
                         std::shared_ptr<Shared> pShared);

    // The device model behind a handler: the inner one of a fault handler, else the handler.
    static std::shared_ptr<USBVirtualIDeviceHandler>
    modelOf(const std::shared_ptr<USBVirtualIDeviceHandler>& handler);

    void attach(const USBVirtualPort& port) override;
    void received(const QByteArray& hostBytes) override;
    void configured(const USBFtdiConfigCall& call) override;

private:
    // Applies what is due; answers whether the chip still talks.
    bool advance(qint64 newHostBytes);
    void startLocked();
    void setStalled(bool stalled);
    void unplug();

    std::shared_ptr<USBVirtualIDeviceHandler> m_pInner;
    std::weak_ptr<USBVirtualInterface> m_pInterface;
    std::shared_ptr<Shared> m_pShared;
};
