#pragma once

#include "device/DeviceResult.h"
#include "device/DeviceSerialNumber.h"
#include "device/FirmwareVersion.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <memory>

class DeviceDriver;

// Reads a device's identity (product key, firmware version, manufacture date, serial number,
// free text) from the information page in its memory, through its bootloader. The start-up
// code installs a prototype of the concrete service; each use takes a fresh, empty service
// made from it.
class DeviceIBootloaderService
{
public:
    virtual ~DeviceIBootloaderService() = default;

    virtual std::shared_ptr<DeviceIBootloaderService> create() const = 0;
    // Reads the information page of the device open on `driver`; a failure leaves the
    // service's earlier record unchanged.
    virtual DeviceResult readDeviceInfo(DeviceDriver& driver) = 0;
    virtual bool isCapable() const = 0;
    virtual QString serialText() const = 0;
    virtual DeviceSerialNumber serialNumber() const = 0;
    virtual QPair<int, int> productKey() const = 0;
    virtual QString bootloaderText() const = 0;
    virtual FirmwareVersion firmwareVersion() const = 0;
    virtual QDate manufactureDate() const = 0;

    // Replaces the installed prototype.
    static void setConcreteService(std::shared_ptr<DeviceIBootloaderService> service);
    // A fresh service made from the installed prototype; null when none is installed.
    static std::shared_ptr<DeviceIBootloaderService> service();

private:
    static std::shared_ptr<DeviceIBootloaderService> s_pConcreteService;
};
