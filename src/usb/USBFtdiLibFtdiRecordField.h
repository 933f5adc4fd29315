#pragma once

#include "usb/USBFtdiProgramRecord.h"

#include <vector>

// One setting of the program record as the libftdi1 EEPROM holds it: the library's value
// name, the chip type that has it (0: every chip with a program record, -1: the dual-channel
// chip, the default branch) and how the record's field turns into the library's value and
// back. Reading and writing a record walk the same table, so the two directions cannot drift.
struct USBFtdiLibFtdiRecordField
{
    using ToLibrary = int (*)(const USBFtdiProgramRecord& record, int index);
    using FromLibrary = void (*)(USBFtdiProgramRecord& record, int index, int value);

    int name = 0;
    int index = 0; // added to the name: the CBUS pins are consecutive values
    qint64 chipType = 0;
    ToLibrary toLibrary = nullptr;
    FromLibrary fromLibrary = nullptr;

    bool appliesTo(quint32 type) const;

    static const std::vector<USBFtdiLibFtdiRecordField>& table();
};
