#pragma once

#include "device/USBDeviceList.h"

// Keeps the devices the production test runs on: the models with a production test in the
// model table.
class VYRTestFilter : public USBDeviceList::IFilter
{
public:
    bool accept(const std::shared_ptr<Device>& pDevice) override;
};
