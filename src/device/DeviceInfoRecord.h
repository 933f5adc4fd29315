#pragma once

#include "usb/USBFtdiDeviceInfoNode.h"

// One row of the driver's device-information list with its index in that list; the index is
// what a socket later opens.
struct DeviceInfoRecord
{
    USBFtdiDeviceInfoNode node;
    int index = 0;
};
