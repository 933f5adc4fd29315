#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// One attached FTDI USB device as the hardware backend enumerates it: where it sits on the
// bus, its USB ids and release number, and its strings. One device may carry several
// interfaces (channels); the driver's list has a row per interface.
struct USBFtdiUsbDevice
{
    // Interfaces beyond this (four-channel chips) are not listed.
    static constexpr int MaxInterfaces = 4;

    quint8 bus = 0;
    quint8 address = 0;
    // Hub port numbers from the root hub down to the device.
    QVector<quint8> ports;
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 releaseNumber = 0; // bcdDevice: tells the chip family apart
    int interfaceCount = 1;
    QString manufacturer;
    QString description;
    QString serial;
    // The device node could not be opened for lack of permission.
    bool accessDenied = false;

    quint32 deviceId() const { return quint32(vendorId) << 16 | productId; }
    // The driver's chip-type value for the release number (3 for a family it does not know).
    quint32 chipType() const;
    // The backend's own location id: bus in bits 24..31, up to five hub ports of 4 bits each
    // in bits 4..23, and the 1-based interface number in bits 0..3 on multi-interface
    // devices. Deeper or wider topologies fall back to the bus address in bits 4..11.
    quint32 locationId(int interfaceIndex) const;
    // "A", "B", ... for multi-interface devices, else empty.
    QString interfaceLetter(int interfaceIndex) const;
    // The interface's own serial number and description as the list shows them.
    QString interfaceSerial(int interfaceIndex) const;
    QString interfaceDescription(int interfaceIndex) const;
    // Same place on the bus (bus and port path); the address changes when a device
    // re-enumerates, the place does not.
    bool samePlace(const USBFtdiUsbDevice& other) const { return bus == other.bus && ports == other.ports; }
    // The sysfs name of the device, e.g. "1-4.2".
    QString sysfsName() const;
};
