#pragma once

#include "device/USBDeviceList.h"

// Keeps the devices the production test runs on: the VYR-D HW2 (51, 2) and the VYR-C-S (16, 2).
class VYRTestFilter : public USBDeviceList::IFilter
{
public:
    bool accept(const std::shared_ptr<Device>& pDevice) override;
};
