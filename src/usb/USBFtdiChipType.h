#pragma once

#include <QtGlobal>

// Chip-type values of the driver's chip-type field that the program tells apart, and the
// EEPROM program-record version the driver expects for each.
class USBFtdiChipType
{
public:
    enum Type : quint32 {
        RSeries = 5,       // single-channel UART chip with CBUS pins
        DualHighSpeed = 6, // dual-channel high-speed chip: interfaces "A" and "B"
        HighSpeedFifo = 8, // single-channel high-speed chip with FIFO mode
        XSeries = 9,
    };

    // The device id (vendor << 16 | product) that marks the dual-channel chip in enumeration.
    static constexpr quint32 DualChannelDeviceId = 0x04036010;

    // Record version for the program record of types 5, 8 and 6; 0 for types without one.
    static quint32 programRecordVersion(quint32 type)
    {
        switch (type) {
        case RSeries:
            return 2;
        case HighSpeedFifo:
            return 5;
        case DualHighSpeed:
            return 3;
        default:
            return 0;
        }
    }
};
