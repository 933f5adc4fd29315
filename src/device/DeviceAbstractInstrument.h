#pragma once

#include "device/DeviceDriver.h"
#include "device/DeviceIInstrument.h"

#include <QMutex>

class DeviceIProtocol;
class DeviceIBootloaderService;

// The instrument base: a driver built with the instrument's protocol, the connect sequence
// (open, identify through the bootloader service, check model and firmware) and the link test.
class DeviceAbstractInstrument : public DeviceIInstrument
{
public:
    static const int DefaultBaudRate = 500000;

    void connect(const std::shared_ptr<Device>& device, DeviceConnector::StartFlag startFlag) override;
    void disconnect() override;
    bool isConnected() const override;
    std::shared_ptr<Device> device() const override;
    DeviceSerialNumber serialNumber() const override;
    QPair<int, int> productKey() const override;
    QString bootloaderText() const override;
    FirmwareVersion firmwareVersion() const override;
    QDate manufactureDate() const override;
    void setBaudRate(int baudRate) override;

    // Asked before each action: false once the device has gone (the driver is then closed,
    // and later calls answer false without touching it).
    bool testLink();

protected:
    // With the instrument's protocol (the VYR device speaks the handshake protocol).
    explicit DeviceAbstractInstrument(std::shared_ptr<DeviceIProtocol> protocol);
    // With a packet protocol (the test station).
    DeviceAbstractInstrument();

    DeviceDriver& driver() { return m_driver; }
    std::shared_ptr<DeviceIProtocol> protocol() const { return m_pProtocol; }

private:
    void identify(DeviceIBootloaderService& service, Device& device, const SupportedDevices& supported);
    [[noreturn]] void fail(const DeviceResult& result);
    QString message(const QString& text) const;
    int baudRate() const;

    mutable QMutex m_mutex;
    bool m_lost = false;
    std::shared_ptr<DeviceIProtocol> m_pProtocol;
    DeviceDriver m_driver;
    FirmwareVersion m_firmwareVersion;
    QPair<int, int> m_productKey{0, 0};
    QString m_bootloaderText;
    DeviceSerialNumber m_serialNumber;
    QDate m_manufactureDate;
    int m_baudRate = DefaultBaudRate;
};
