#pragma once

#include <QString>

// Status codes of the FTDI driver library. Every driver operation answers one of them; 0 is
// success. Codes 18 and above are not defined by the library and read as "Unknown error".
class USBFtdiStatus
{
public:
    enum Code {
        Ok = 0,
        InvalidHandle = 1,
        DeviceNotFound = 2,
        DeviceNotOpened = 3,
        IoError = 4,
        InsufficientResources = 5,
        InvalidParameter = 6,
        InvalidBaudRate = 7,
        DeviceNotOpenedForErase = 8,
        DeviceNotOpenedForWrite = 9,
        FailedToWriteDevice = 10,
        EepromReadFailed = 11,
        EepromWriteFailed = 12,
        EepromEraseFailed = 13,
        EepromNotPresent = 14,
        EepromNotProgrammed = 15,
        InvalidArgs = 16,
        NotSupported = 17,
        // The hardware backend's own, outside the library's range: the operating system
        // refused access to the device node (missing udev rule).
        AccessDenied = 100,
    };

    // The operator-facing text of a status ("Valid" for 0).
    static QString text(int status);
};
