#pragma once

#include <QString>
#include <QtGlobal>

// The USB identity written into a chip's configuration EEPROM (Device::writeUsbIdentity).
struct DeviceUsbIdentity
{
    QString serialNumber; // at most 16 characters are stored
    QString description;  // at most 63 characters are stored
    bool selfPowered = false;
    quint16 maxPower = 100; // mA
    // UART chip (type 5): CBUS3 becomes an I/O pin (the board-D pin the program drives) instead
    // of its power-enable function.
    bool cbusIoPin = false;
    // X-series chip (type 9): the pin functions of the device's test mode instead of those of
    // normal operation.
    bool testModePins = false;
};
