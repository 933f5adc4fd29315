/*
 * Accepts a USB device only when the product key of its serial number is (67, 1).
 */
#include "teststation/VYRTestStationFilter.h"

#include "device/DeviceSerialNumber.h"

bool VYRTestStationFilter::accept(const std::shared_ptr<Device>& pDevice)
{
    return DeviceSerialNumber(pDevice->serialNumber()).productKey() == qMakePair(67, 1);
}
