#pragma once

#include "device/USBDeviceList.h"
#include "vyr/VYRApplicationTraits.h"

// Keeps the VYR devices the traits classify as supported: serial number with the "ZV" prefix
// and a supported model (VYR-E only in super-user mode).
class VYRDeviceFilter : public USBDeviceList::IFilter
{
public:
    explicit VYRDeviceFilter(const VYRApplicationTraits& traits);

    bool accept(const std::shared_ptr<Device>& pDevice) override;
    bool accept(const QString& serialNumber) const;

private:
    VYRApplicationTraits m_traits;
};
