#pragma once

#include "device/DeviceConnector.h"
#include "device/DeviceHolder.h"
#include "device/DeviceResult.h"
#include "device/USBDeviceList.h"
#include "vyr/VYRApplicationTraits.h"

#include <memory>

class Device;
class VYRApplicationRegistry;
class VYRDevice;

// What every tab and command that talks to VYR devices shares, made once at start-up: the
// application descriptor registry, the classification (super-user mode or not), the filter of
// the device lists, and the one way to connect a VYR device.
class VYRSession
{
public:
    // Without a registry, connected devices transfer programs but have no UI description.
    VYRSession(std::shared_ptr<VYRApplicationRegistry> registry, bool superUser);

    std::shared_ptr<VYRApplicationRegistry> registry() const { return m_pRegistry; }
    bool isSuperUser() const { return m_traits.isSuperUser(); }
    const VYRApplicationTraits& traits() const { return m_traits; }

    // A new filter keeping the supported VYR devices, for a DeviceWatcher or a USBDeviceList.
    std::shared_ptr<USBDeviceList::IFilter> deviceFilter() const;
    // Whether a serial number passes that filter.
    bool accepts(const QString& serialNumber) const;

    // Creates a VYRDevice on the registry and connects it with the start flag of the caller
    // (DeviceConnector::StartFlag), then runs its connection step. On success `connected`
    // holds the device; on failure it is empty and the device closed again.
    DeviceResult connectDevice(const std::shared_ptr<Device>& device, DeviceConnector::StartFlag startFlag,
                               std::shared_ptr<VYRDevice>& connected) const;
    // connectDevice for a DeviceHolder; the connector keeps its own copy of the session.
    DeviceHolder::Connector connector(DeviceConnector::StartFlag startFlag) const;

private:
    std::shared_ptr<VYRApplicationRegistry> m_pRegistry;
    VYRApplicationTraits m_traits;
};
