/*
 * Supplies a bootloader service whose identification comes from public fields, and a
 * TestInstrument on a DeviceHandshakeProtocol that lists product key (9, 1) as supported. Together
 * they let connect tests identify a device without talking to one. A test sets readResult to
 * decide what readDeviceInfo returns on an open driver; on a closed driver it returns "closed".
 */
#pragma once

#include "device/DeviceAbstractInstrument.h"
#include "device/DeviceHandshakeProtocol.h"
#include "device/DeviceIBootloaderService.h"

// An instrument of model (9, 1) and the bootloader service that identifies it, for tests that
// connect without a device model behind the chip.
// Answers connect's identification from fixed values, without talking to the device.
class StubBootloaderService : public DeviceIBootloaderService
{
public:
    DeviceResult readResult;
    QString serial = QStringLiteral("ZVAH009010042");
    QPair<int, int> key{9, 1};
    FirmwareVersion firmware{2, 3};

    std::shared_ptr<DeviceIBootloaderService> create() const override
    {
        // create() copies this stub, so fields a test changed carry into every created service.
        return std::make_shared<StubBootloaderService>(*this);
    }
    DeviceResult readDeviceInfo(DeviceDriver& driver) override
    {
        return driver.isOpen() ? readResult : DeviceResult(QStringLiteral("closed"));
    }
    bool isCapable() const override { return true; }
    QString serialText() const override { return serial; }
    DeviceSerialNumber serialNumber() const override { return DeviceSerialNumber(serial); }
    QPair<int, int> productKey() const override { return key; }
    QString bootloaderText() const override { return QStringLiteral("Boot 4"); }
    FirmwareVersion firmwareVersion() const override { return firmware; }
    QDate manufactureDate() const override { return QDate(2021, 3, 15); }
};

class TestInstrument : public DeviceAbstractInstrument
{
public:
    TestInstrument()
        : DeviceAbstractInstrument(std::make_shared<DeviceHandshakeProtocol>())
    {
    }
    void connectionStep() override {}
    void instrumentHook() override {}
    SupportedDevices supportedDevices() const override { return {{qMakePair(9, 1), {1, 2}}}; }
    QString usbDescription() const override { return QStringLiteral("Lumen device"); }
    using DeviceAbstractInstrument::protocol;
};
