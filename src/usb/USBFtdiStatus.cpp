/*
 * Turns a driver status into operator text. The backend's AccessDenied gets its own set-up hint,
 * library codes index the table in code order, and any other value reads as "Unknown error".
 */
#include "usb/USBFtdiStatus.h"

QString USBFtdiStatus::text(int status)
{
    static const char* const s_texts[] = {
        "Valid",
        "Invalid handle",
        "Device not found",
        "Device not opened",
        "Communication error",
        "Insufficient resources",
        "Invalid parameter",
        "Invalid BAUD rate",
        "Unable to erase",
        "Unable to write",
        "Unable to write",
        "Unable to read EEPROM",
        "Unable to write EEPROM",
        "Unable to erase EEPROM",
        "EEPROM not present",
        "EEPROM not programmed",
        "Invalid arguments",
        "Unsupported devices",
    };
    if (status == AccessDenied)
        return QStringLiteral(
            "No permission to open the USB device: install the udev rule "
            "70-tarvo-programmer.rules (README, \"Hardware set-up\") and plug the device in again");
    // The bound comes from the table itself, so a negative status or one of 18 or more never
    // indexes past its end.
    const int count = int(sizeof(s_texts) / sizeof(s_texts[0]));
    if (status < 0 || status >= count)
        return QStringLiteral("Unknown error");
    return QString::fromLatin1(s_texts[status]);
}
