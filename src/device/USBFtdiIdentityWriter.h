#pragma once

#include "device/DeviceResult.h"
#include "device/DeviceUsbIdentity.h"
#include "usb/USBFtdiIDriver.h"

#include <memory>

// Writes a USB identity (strings, power, options) into a chip's configuration EEPROM as a
// read-modify-write of the record of its chip type, then resets the port. The chip is
// opened directly by its driver list index; its socket must be closed. With the serial number
// the interface was listed with, the chip opened must carry it; when the list has shifted the
// interface is looked up again, and a chip that is gone fails without touching another one.
class USBFtdiIdentityWriter
{
public:
    explicit USBFtdiIdentityWriter(std::shared_ptr<USBFtdiIDriver> pDriver);

    DeviceResult write(int listIndex, const DeviceUsbIdentity& identity,
                       const QString& listedSerial = QString());

private:
    // Not a driver status: the index holds another chip (or none).
    static constexpr int WrongChip = -1;

    // Opens the index; a driver status, or WrongChip (handle closed).
    int open(int listIndex, const QString& listedSerial, USBFtdiHandle& handle, USBFtdiDeviceInfoNode& info);
    void writeProgramRecord(USBFtdiHandle handle, quint32 chipType, const DeviceUsbIdentity& identity);
    void writeXSeries(USBFtdiHandle handle, const DeviceUsbIdentity& identity);
    static USBFtdiProgramRecord blankDefaults(quint32 version);
    static void setFixedOptions(USBFtdiProgramRecord& record, quint32 chipType,
                                const DeviceUsbIdentity& identity);
    static void setStrings(USBFtdiEepromStrings& strings, const DeviceUsbIdentity& identity);

    std::shared_ptr<USBFtdiIDriver> m_pDriver;
};
