/*
 * Holds the registry and the classification, and hands out device filters built from the traits.
 * It connects a device by creating a VYRDevice on the shared registry and running the connector;
 * connector wraps that step in a callback for DeviceHolder.
 */
#include "vyr/VYRSession.h"

#include "device/DeviceConnector.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRDeviceFilter.h"

VYRSession::VYRSession(std::shared_ptr<VYRApplicationRegistry> registry, bool superUser)
    : m_pRegistry(std::move(registry))
    , m_traits(superUser)
{
}

std::shared_ptr<USBDeviceList::IFilter> VYRSession::deviceFilter() const
{
    return std::make_shared<VYRDeviceFilter>(m_traits);
}

bool VYRSession::accepts(const QString& serialNumber) const
{
    return VYRDeviceFilter(m_traits).accept(serialNumber);
}

DeviceResult VYRSession::connectDevice(const std::shared_ptr<Device>& device,
                                       DeviceConnector::StartFlag startFlag,
                                       std::shared_ptr<VYRDevice>& connected) const
{
    // Cleared first so that a failed connection leaves the caller's pointer empty.
    connected.reset();
    auto pDevice = std::make_shared<VYRDevice>(m_pRegistry);
    const DeviceResult result = DeviceConnector::connect(*pDevice, device, startFlag);
    if (result.isOk())
        connected = pDevice;
    return result;
}

DeviceHolder::Connector VYRSession::connector(DeviceConnector::StartFlag startFlag) const
{
    // The lambda captures a copy of the session, which keeps its registry pointer alive for as
    // long as the callback lives.
    return [session = *this, startFlag](const std::shared_ptr<Device>& device,
                                        std::shared_ptr<DeviceAbstractInstrument>& connected) {
        std::shared_ptr<VYRDevice> pDevice;
        const DeviceResult result = session.connectDevice(device, startFlag, pDevice);
        connected = pDevice;
        return result;
    };
}
