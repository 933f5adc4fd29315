#pragma once

#include "device/DeviceResult.h"
#include "device/DeviceUsbIdentity.h"
#include "usb/USBFtdiIDriver.h"

#include <memory>

// Writes a USB identity (strings, power, options) into a chip's configuration EEPROM as a
// read-modify-write of the record of its chip type, then resets the port. The chip is
// opened directly by its driver list index; its socket must be closed.
class USBFtdiIdentityWriter
{
public:
    explicit USBFtdiIdentityWriter(std::shared_ptr<USBFtdiIDriver> pDriver);

    DeviceResult write(int listIndex, const DeviceUsbIdentity& identity);

private:
    void writeProgramRecord(USBFtdiHandle handle, quint32 chipType, const DeviceUsbIdentity& identity);
    void writeXSeries(USBFtdiHandle handle, const DeviceUsbIdentity& identity);
    static USBFtdiProgramRecord blankDefaults(quint32 version);
    static void setFixedOptions(USBFtdiProgramRecord& record, quint32 chipType, const DeviceUsbIdentity& identity);
    static void setStrings(USBFtdiEepromStrings& strings, const DeviceUsbIdentity& identity);

    std::shared_ptr<USBFtdiIDriver> m_pDriver;
};
