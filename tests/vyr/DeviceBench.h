#pragma once

#include "emulator/EmulatedVYRDevice.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"
#include "vyr/VYRDevice.h"

#include <QJsonObject>
#include <memory>

// One emulated VYR device of the default bench on a bus of its own, its bench model changed
// where a test needs it (firmware, page size, ...), and the host's VYRDevice connected to it
// through the real connect path. The bootloader service must be installed.
class DeviceBench
{
public:
    explicit DeviceBench(const QString& serial, const QJsonObject& modelChanges = QJsonObject());

    std::shared_ptr<EmulatedVYRDevice> emulated() const { return m_pEmulated; }
    std::shared_ptr<USBVirtualChip> chip() const { return m_pChip; }
    // The interface the host talks to the device on.
    std::shared_ptr<USBVirtualInterface> wire() const;

    // The attached device as the bus lists it, for connecting through the session.
    std::shared_ptr<Device> device() const;
    // Connects and runs the connection step; a failure is thrown as a DeviceResult. The
    // device takes its application descriptor from the registry, when one is given.
    std::shared_ptr<VYRDevice> connect(std::shared_ptr<const VYRApplicationRegistry> registry = nullptr);

private:
    QString m_serial;
    std::shared_ptr<USBVirtualBus> m_pBus;
    std::shared_ptr<USBVirtualChip> m_pChip;
    std::shared_ptr<EmulatedVYRDevice> m_pEmulated;
};
