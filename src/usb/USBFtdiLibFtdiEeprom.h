#pragma once

#include "usb/USBFtdiEepromImage.h"
#include "usb/USBFtdiProgramRecord.h"

#include <QtGlobal>

struct ftdi_context;

// The configuration EEPROM of the interface open on a libftdi1 context, read and written
// through the library. Every operation answers a USBFtdiStatus code; without an open interface
// it is InvalidHandle.
class USBFtdiLibFtdiEeprom
{
public:
    // `latencyMs` is the latency timer the interface had, restored after a write.
    USBFtdiLibFtdiEeprom(ftdi_context* pFtdi, quint8 latencyMs);

    int read(USBFtdiEepromImage& image);
    // Chip types 5, 8 and 6.
    int readProgramRecord(quint32 chipType, USBFtdiProgramRecord& record);
    int programRecord(quint32 chipType, const USBFtdiProgramRecord& record);
    // Writes a whole raw image (the X series), with `image` read by read() just before.
    int writeImage(const USBFtdiEepromImage& image);

private:
    // Checks that the chip type has a program record and `record` is of its kind, then reads
    // the image both record operations start from.
    int readForRecord(quint32 chipType, const USBFtdiProgramRecord& record, USBFtdiEepromImage& image);
    void applyRecord(quint32 chipType, const USBFtdiProgramRecord& record);
    void fillRecord(quint32 chipType, USBFtdiProgramRecord& record) const;
    int eepromValue(int name) const;
    void setEepromValue(int name, int value);
    int finishWrite();

    ftdi_context* m_pFtdi;
    quint8 m_latencyMs;
};
