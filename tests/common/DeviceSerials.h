#pragma once

#include "device/USBDeviceList.h"

#include <QStringList>

// The serial numbers of a device list, in its order: what tests compare lists by.
inline QStringList serials(const USBDeviceList::DeviceList& devices)
{
    QStringList texts;
    for (const auto& pDevice : devices)
        texts << pDevice->serialNumber();
    return texts;
}
