/*
 * Accepts a device only if it is present, its serial number starts with the case-sensitive "ZV"
 * prefix, and the traits classify that serial as supported.
 */
#include "vyr/VYRDeviceFilter.h"

#include "device/DeviceSerialNumber.h"

namespace {
const QString s_serialPrefix = QStringLiteral("ZV");
}

VYRDeviceFilter::VYRDeviceFilter(const VYRApplicationTraits& traits)
    : m_traits(traits)
{
}

bool VYRDeviceFilter::accept(const std::shared_ptr<Device>& pDevice)
{
    // A null device is rejected before any serial number is read.
    return pDevice && accept(pDevice->serialNumber());
}

bool VYRDeviceFilter::accept(const QString& serialNumber) const
{
    return serialNumber.startsWith(s_serialPrefix, Qt::CaseSensitive) &&
           m_traits.classify(DeviceSerialNumber(serialNumber)) == DeviceITraits::Supported;
}
