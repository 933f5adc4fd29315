#pragma once

#include "device/DeviceResult.h"

#include <QCoreApplication>
#include <QString>

// The process's one record of who holds which device, keyed by serial number. Every holder
// registers here before it opens a device, so that a second user of a held device is told who
// holds it instead of meeting the driver's bare "Device not opened". Thread-safe: the batch
// workers and the test run claim from their own threads.
class DeviceOwnership
{
    Q_DECLARE_TR_FUNCTIONS(DeviceOwnership)

public:
    // Registers `owner` (any address unique to the holder) under its `name` ("Manual Test tab").
    // The same owner may claim again; another owner is refused with heldElsewhere().
    static DeviceResult claim(const QString& serialNumber, const void* owner, const QString& name);
    // Only the owner's own claim is dropped.
    static void release(const QString& serialNumber, const void* owner);
    // The name of the device's holder; empty when nobody in this process holds it.
    static QString holderName(const QString& serialNumber);

    // "ZV... is connected in the Manual Test tab. Disconnect it there first."
    static DeviceResult heldElsewhere(const QString& serialNumber, const QString& holderName);
    // A device another program has open: the driver only says "Device not opened".
    static DeviceResult inUseByAnotherProgram(const QString& serialNumber);
    // The driver's refusal to open a device that is open elsewhere, told as such; every other
    // result unchanged.
    static DeviceResult explainOpenFailure(const DeviceResult& result, const QString& serialNumber);
};
