#pragma once

#include "device/DeviceConnector.h"
#include "device/DeviceSerialNumber.h"
#include "device/FirmwareVersion.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <memory>

class Device;

// An instrument the program drives over USB (the VYR device, the test station): it connects to
// a Device, identifies it through its bootloader and checks that model and firmware are
// supported. Failures of connect are thrown as DeviceResult.
class DeviceIInstrument
{
public:
    // Product key (product number, revision number) -> supported firmware major versions.
    using SupportedDevices = QHash<QPair<int, int>, QSet<int>>;

    virtual ~DeviceIInstrument() = default;

    // StartProtocols also starts the protocol threads.
    virtual void connect(const std::shared_ptr<Device>& device, DeviceConnector::StartFlag startFlag) = 0;
    virtual void disconnect() = 0;
    // The instrument's own step after a successful connect.
    virtual void connectionStep() = 0;
    virtual void instrumentHook() = 0;
    virtual bool isConnected() const = 0;
    virtual std::shared_ptr<Device> device() const = 0;
    virtual DeviceSerialNumber serialNumber() const = 0;
    virtual QPair<int, int> productKey() const = 0;
    virtual QString bootloaderText() const = 0;
    virtual FirmwareVersion firmwareVersion() const = 0;
    virtual QDate manufactureDate() const = 0;
    virtual void setBaudRate(int baudRate) = 0;
    virtual SupportedDevices supportedDevices() const = 0;
    virtual QString usbDescription() const = 0;
};
