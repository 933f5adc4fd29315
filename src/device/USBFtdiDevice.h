/*
 * Declares the device type that owns the FTDI sockets grouped for one device and forwards device
 * operations to them, keeping the driver for EEPROM identity writes.
 */
#pragma once

#include "device/Device.h"

#include <memory>

class USBFtdiIDriver;

// A device built from the FTDI interfaces that enumeration grouped together.
class USBFtdiDevice : public Device
{
public:
    USBFtdiDevice(std::shared_ptr<USBFtdiIDriver> pDriver, quint32 deviceId, const QString& serialNumber,
                  const QString& description);

    // Order matters: the first socket added becomes the primary socket.
    void addSocket(std::shared_ptr<DeviceISocket> pSocket);

    void resetAndCloseAllSockets() override;
    void purgeAllSockets() override;
    void purgeSecondarySockets() override;
    void closeAllSockets() override;
    QList<std::shared_ptr<DeviceISocket>> sockets() const override;
    std::shared_ptr<DeviceISocket> socket(int index) const override;
    std::shared_ptr<DeviceISocket> primarySocket() const override;
    QList<std::shared_ptr<DeviceISocket>> secondarySockets() const override;
    DeviceResult applyEepromProfileA() override;
    DeviceResult applyEepromProfileB() override;
    void flushAllSockets() override;
    void setTimeouts() override;
    void setTimeouts(int readTimeoutMs, int writeTimeoutMs) override;
    DeviceResult writeUsbIdentity(const DeviceUsbIdentity& identity) override;

    // A new device with the same identity sharing the same socket objects.
    std::shared_ptr<USBFtdiDevice> clone() const;

private:
    // Handed on to USBFtdiIdentityWriter and to clones.
    std::shared_ptr<USBFtdiIDriver> m_pDriver;
    // Shared pointers, so clone() can share the sockets instead of copying them.
    QList<std::shared_ptr<DeviceISocket>> m_sockets;
};
