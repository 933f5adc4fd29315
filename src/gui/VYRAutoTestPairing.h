#pragma once

#include "device/DeviceDescriptor.h"
#include "device/USBDeviceList.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <memory>

class Device;

// Pairs a scanned or typed serial number with an attached unit for an Auto Test slot: the
// unit must be attached, be of a model with a production test and not be under test in
// another slot. Otherwise the answer says which of these it is not.
class VYRAutoTestPairing
{
    Q_DECLARE_TR_FUNCTIONS(VYRAutoTestPairing)

public:
    // The product key the serial number names, (0, 0) for none.
    static DeviceDescriptor descriptorOf(const QString& serialNumber);

    // The attached unit of `serialNumber`, or null with `refusal` set. `unitsInTest` maps the
    // units other slots are testing to those slots' stations.
    static std::shared_ptr<Device> find(const QString& serialNumber,
                                        const USBDeviceList::DeviceList& attached,
                                        const QHash<QString, QString>& unitsInTest, QString* refusal);
};
