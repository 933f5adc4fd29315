#pragma once

#include "device/USBDeviceList.h"

// Keeps the test stations: product key (67, 1).
class VYRTestStationFilter : public USBDeviceList::IFilter
{
public:
    bool accept(const std::shared_ptr<Device>& pDevice) override;
};
