/*
 * Decides whether a serial number may start a test in a slot. It returns the attached device, or
 * null with a translated reason, and `refusal` is written only on the null path.
 */
#include "gui/VYRAutoTestPairing.h"

#include "device/Device.h"
#include "device/DeviceSerialNumber.h"
#include "styling/VYRModelTable.h"
#include "teststation/VYRDeviceModelName.h"

DeviceDescriptor VYRAutoTestPairing::descriptorOf(const QString& serialNumber)
{
    const DeviceSerialNumber serial(serialNumber);
    // A serial number that does not parse maps to descriptor (0, 0), which finds no model.
    if (!serial.isValid())
        return DeviceDescriptor(0, 0);
    return DeviceDescriptor(serial.productKey().first, serial.productKey().second);
}

std::shared_ptr<Device> VYRAutoTestPairing::find(const QString& serialNumber,
                                                 const USBDeviceList::DeviceList& attached,
                                                 const QHash<QString, QString>& unitsInTest, QString* refusal)
{
    // The checks run in this order: a model with a production test, not already in another slot,
    // then attached. The first check that fails names the refusal.
    const VYRModel* pModel = VYRModelTable::find(descriptorOf(serialNumber));
    if (!pModel || !pModel->hasProductionTest()) {
        // When the model name is known, the message says which model lacks the test.
        const QString model = VYRDeviceModelName::of(serialNumber);
        *refusal =
            model.isEmpty()
                ? tr("%1 is not the serial number of a unit with a production test.").arg(serialNumber)
                : tr("%1 is a %2: there is no production test for this model.").arg(serialNumber, model);
        return nullptr;
    }
    if (unitsInTest.contains(serialNumber)) {
        *refusal = tr("%1 is already being tested at test station %2.")
                       .arg(serialNumber, unitsInTest.value(serialNumber));
        return nullptr;
    }
    for (const std::shared_ptr<Device>& pDevice : attached) {
        if (pDevice->serialNumber() == serialNumber)
            return pDevice;
    }
    *refusal = tr("%1 is not attached: plug the unit in, then scan it again.").arg(serialNumber);
    return nullptr;
}
