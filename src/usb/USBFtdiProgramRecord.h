#pragma once

#include "usb/USBFtdiEepromStrings.h"

#include <QtGlobal>

// Options of the single-channel UART chip (type 5).
struct USBFtdiRSeriesOptions
{
    static constexpr int CbusPins = 5;
    // CBUS function codes of the chip (e.g. 2 receive LED, 3 transmit LED, 10 I/O mode).
    quint8 cbusFunction[CbusPins] = {3, 2, 0, 1, 5};
    bool highDriveIo = false;
    bool pullDownEnable = false;
    bool serialNumberEnable = true;
};

// Options of the single-channel high-speed chip (type 8).
struct USBFtdiHighSpeedOptions
{
    enum ChannelMode : quint8 { Uart = 0, Fifo245 = 1, Cpu245 = 2, FastSerial = 3 };
    static constexpr int CbusPins = 10;
    quint8 cbusFunction[CbusPins] = {};
    quint8 channelMode = Uart;
    bool vcpDriver = false; // false: the direct driver, which the program needs
    bool pullDownEnable = false;
    bool serialNumberEnable = true;
};

// Options of the dual-channel high-speed chip (type 6), per channel A and B.
struct USBFtdiDualOptions
{
    quint8 channelModeA = USBFtdiHighSpeedOptions::Uart;
    quint8 channelModeB = USBFtdiHighSpeedOptions::Uart;
    bool vcpDriverA = false;
    bool vcpDriverB = false;
    bool pullDownEnable = false;
    bool serialNumberEnable = true;
};

// The EEPROM program record of chip types 5, 8 and 6, our own plain form of what the driver
// reads and programs. The caller sets the signatures and the version for the chip type
// (USBFtdiChipType::programRecordVersion) before reading; the driver fills the rest.
struct USBFtdiProgramRecord
{
    static constexpr quint32 Signature1 = 0x00000000;
    static constexpr quint32 Signature2 = 0xFFFFFFFF;

    quint32 signature1 = Signature1;
    quint32 signature2 = Signature2;
    quint32 version = 0;

    quint16 vendorId = 0x0403;
    quint16 productId = 0x6001;
    USBFtdiEepromStrings strings;
    quint16 maxPower = 100; // mA
    bool plugAndPlay = true;
    bool selfPowered = false;
    bool remoteWakeup = false;

    USBFtdiRSeriesOptions rSeries;
    USBFtdiHighSpeedOptions highSpeed;
    USBFtdiDualOptions dual;

    static USBFtdiProgramRecord forVersion(quint32 version)
    {
        USBFtdiProgramRecord record;
        record.version = version;
        return record;
    }
};
