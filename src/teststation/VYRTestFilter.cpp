/*
 * Accepts a device only when its serial number's product key finds a model-table entry that has a
 * production test. Unknown models are rejected.
 */
#include "teststation/VYRTestFilter.h"

#include "device/DeviceSerialNumber.h"
#include "styling/VYRModelTable.h"

bool VYRTestFilter::accept(const std::shared_ptr<Device>& pDevice)
{
    const QPair<int, int> key = DeviceSerialNumber(pDevice->serialNumber()).productKey();
    const VYRModel* pModel = VYRModelTable::find(DeviceDescriptor(key.first, key.second));
    return pModel && pModel->hasProductionTest();
}
