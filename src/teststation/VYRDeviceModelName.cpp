/*
 * Turns a serial number into the model name shown in the device lists. An invalid serial number
 * gives an empty name, a test station gets a fixed name, and any other device gets the name of its
 * model-table entry.
 */
#include "teststation/VYRDeviceModelName.h"

#include "device/DeviceSerialNumber.h"
#include "styling/VYRModelTable.h"
#include "teststation/VYRTestStation.h"

QString VYRDeviceModelName::of(const QString& serialNumber)
{
    const DeviceSerialNumber serial(serialNumber);
    if (!serial.isValid())
        return QString();
    if (VYRTestStation::isStation(serialNumber))
        return QStringLiteral("VYR Test Station");
    const VYRModel* pModel =
        VYRModelTable::find(DeviceDescriptor(serial.productKey().first, serial.productKey().second));
    return pModel ? pModel->name : QString();
}

QString VYRDeviceModelName::caption(const QString& serialNumber)
{
    const QString model = of(serialNumber);
    // When of() is empty, which includes an invalid serial number, the caption is the serial
    // number alone.
    return model.isEmpty() ? serialNumber : serialNumber + QStringLiteral(" \u2014 ") + model;
}
