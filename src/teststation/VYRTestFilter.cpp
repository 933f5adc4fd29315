#include "teststation/VYRTestFilter.h"

#include "device/DeviceSerialNumber.h"

bool VYRTestFilter::accept(const std::shared_ptr<Device>& pDevice)
{
    const QPair<int, int> key = DeviceSerialNumber(pDevice->serialNumber()).productKey();
    return key == qMakePair(51, 2) || key == qMakePair(16, 2);
}
