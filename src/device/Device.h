#pragma once

#include "device/DeviceISocket.h"
#include "device/DeviceResult.h"
#include "device/DeviceUsbIdentity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// One physical device attached over USB, with the sockets of its interfaces. Socket 0 is the
// primary socket (command channel); further sockets are secondary (the data stream channel
// of a dual-channel chip).
class Device
{
public:
    Device(quint32 deviceId, const QString& serialNumber, const QString& description);
    virtual ~Device() = default;

    virtual void resetAndCloseAllSockets() = 0;
    virtual void purgeAllSockets() = 0;
    virtual void purgeSecondarySockets() = 0;
    virtual void closeAllSockets() = 0;
    virtual QList<std::shared_ptr<DeviceISocket>> sockets() const = 0;
    // The socket at `index`, which must be below the socket count.
    virtual std::shared_ptr<DeviceISocket> socket(int index) const = 0;
    virtual std::shared_ptr<DeviceISocket> primarySocket() const = 0;
    virtual QList<std::shared_ptr<DeviceISocket>> secondarySockets() const = 0;
    virtual DeviceResult applyEepromProfileA() = 0;
    virtual DeviceResult applyEepromProfileB() = 0;
    virtual void flushAllSockets() = 0;
    virtual void setTimeouts() = 0;
    virtual void setTimeouts(int readTimeoutMs, int writeTimeoutMs) = 0;
    // Writes the identity into the EEPROM of the chip behind the primary socket, which must be
    // closed.
    virtual DeviceResult writeUsbIdentity(const DeviceUsbIdentity& identity) = 0;

    quint32 deviceId() const { return m_deviceId; }
    QString serialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString& serialNumber) { m_serialNumber = serialNumber; }
    QString description() const { return m_description; }
    // (major, minor); zero until the bootloader service stores it.
    QPair<int, int> bootloaderVersion() const { return m_bootloaderVersion; }
    void setBootloaderVersion(int majorVersion, int minorVersion);

    // Same device id, serial number and description: how device lists detect changes.
    bool operator==(const Device& other) const;
    bool operator!=(const Device& other) const { return !(*this == other); }

private:
    quint32 m_deviceId;
    QString m_serialNumber;
    QString m_description;
    QPair<int, int> m_bootloaderVersion{0, 0};
};
