/*
 * Builds, once, a table that maps each program-record setting to a libftdi1 EEPROM value. Three
 * macros turn a record member expression into a getter and setter pair, and two helpers translate
 * channel modes in each direction. The CBUS function entries are appended one per pin, with the
 * pin kept in the entry's index. appliesTo filters entries by chip type, so a caller walking
 * table() can pick out the settings of the chip at hand, using each entry for both reading and
 * writing.
 */
#include "usb/USBFtdiLibFtdiRecordField.h"

#include "usb/USBFtdiChipType.h"

#include <ftdi.h>

namespace {

// These values are what the driver and high-current flag getters return for a set flag, in place
// of 1; a cleared flag always reads as 0.
constexpr int DriverVcp = 0x08;
constexpr int HighCurrentR = 0x04;
// Chip-type markers that appliesTo treats specially: 0 matches every type, and -1 matches every
// type except the single-channel UART and high-speed chips.
constexpr qint64 AnyChip = 0;
constexpr qint64 DualChip = -1;

// Channel modes of the program record and the library's channel types.
int channelType(quint8 mode)
{
    // Any mode not listed, Uart included, becomes CHANNEL_IS_UART; for example, FastSerial (3)
    // becomes CHANNEL_IS_OPTO.
    switch (mode) {
    case USBFtdiHighSpeedOptions::Fifo245:
        return CHANNEL_IS_FIFO;
    case USBFtdiHighSpeedOptions::Cpu245:
        return CHANNEL_IS_CPU;
    case USBFtdiHighSpeedOptions::FastSerial:
        return CHANNEL_IS_OPTO;
    default:
        return CHANNEL_IS_UART;
    }
}

quint8 channelMode(int type)
{
    // Only the low four bits select the type, so bits above them are ignored. Any value other than
    // FIFO, CPU or OPTO reads back as Uart.
    switch (type & 0x0F) {
    case CHANNEL_IS_FIFO:
        return USBFtdiHighSpeedOptions::Fifo245;
    case CHANNEL_IS_CPU:
        return USBFtdiHighSpeedOptions::Cpu245;
    case CHANNEL_IS_OPTO:
        return USBFtdiHighSpeedOptions::FastSerial;
    default:
        return USBFtdiHighSpeedOptions::Uart;
    }
}

// Entries for a field reached through ACCESS (an expression of `r`, the record, and `i`).
#define TARVO_NUMBER(NAME, CHIP, ACCESS)                                                                     \
    USBFtdiLibFtdiRecordField                                                                                \
    {                                                                                                        \
        NAME, 0, CHIP, [](const USBFtdiProgramRecord& r, int i) { return (void)i, int(ACCESS); },            \
            [](USBFtdiProgramRecord& r, int i, int v) { (void)i, ACCESS = decltype(ACCESS)(v); }             \
    }
// The getter returns ON for a true member and 0 otherwise, and the setter treats any nonzero value
// as true. For example, a driver flag stored as DriverVcp (0x08) reads back as vcpDriver = true.
#define TARVO_FLAG(NAME, CHIP, ACCESS, ON)                                                                   \
    USBFtdiLibFtdiRecordField                                                                                \
    {                                                                                                        \
        NAME, 0, CHIP, [](const USBFtdiProgramRecord& r, int i) { return (void)i, (ACCESS) ? (ON) : 0; },    \
            [](USBFtdiProgramRecord& r, int i, int v) { (void)i, ACCESS = v != 0; }                          \
    }
// The mode goes out through channelType and comes back through channelMode, so a record mode of
// Cpu245 becomes CHANNEL_IS_CPU and returns as Cpu245.
#define TARVO_CHANNEL(NAME, CHIP, ACCESS)                                                                    \
    USBFtdiLibFtdiRecordField                                                                                \
    {                                                                                                        \
        NAME, 0, CHIP, [](const USBFtdiProgramRecord& r, int i) { return (void)i, channelType(ACCESS); },    \
            [](USBFtdiProgramRecord& r, int i, int v) { (void)i, ACCESS = channelMode(v); }                  \
    }

std::vector<USBFtdiLibFtdiRecordField> buildTable()
{
    // Repeated names such as SUSPEND_PULL_DOWNS, USE_SERIAL and CHANNEL_A_TYPE carry chip types
    // that exclude each other under appliesTo, so at most one of each passes for a given type.
    std::vector<USBFtdiLibFtdiRecordField> table{
        TARVO_NUMBER(VENDOR_ID, AnyChip, r.vendorId),
        TARVO_NUMBER(PRODUCT_ID, AnyChip, r.productId),
        TARVO_NUMBER(MAX_POWER, AnyChip, r.maxPower),
        // The library stores the opposite: "is not plug and play".
        {IS_NOT_PNP, 0, AnyChip, [](const USBFtdiProgramRecord& r, int) { return r.plugAndPlay ? 0 : 1; },
         [](USBFtdiProgramRecord& r, int, int v) { r.plugAndPlay = v == 0; }},
        TARVO_FLAG(SELF_POWERED, AnyChip, r.selfPowered, 1),
        TARVO_FLAG(REMOTE_WAKEUP, AnyChip, r.remoteWakeup, 1),

        TARVO_FLAG(HIGH_CURRENT, USBFtdiChipType::RSeries, r.rSeries.highDriveIo, HighCurrentR),
        TARVO_FLAG(SUSPEND_PULL_DOWNS, USBFtdiChipType::RSeries, r.rSeries.pullDownEnable, 1),
        TARVO_FLAG(USE_SERIAL, USBFtdiChipType::RSeries, r.rSeries.serialNumberEnable, 1),

        TARVO_CHANNEL(CHANNEL_A_TYPE, USBFtdiChipType::HighSpeedFifo, r.highSpeed.channelMode),
        TARVO_FLAG(CHANNEL_A_DRIVER, USBFtdiChipType::HighSpeedFifo, r.highSpeed.vcpDriver, DriverVcp),
        TARVO_FLAG(SUSPEND_PULL_DOWNS, USBFtdiChipType::HighSpeedFifo, r.highSpeed.pullDownEnable, 1),
        TARVO_FLAG(USE_SERIAL, USBFtdiChipType::HighSpeedFifo, r.highSpeed.serialNumberEnable, 1),

        TARVO_CHANNEL(CHANNEL_A_TYPE, DualChip, r.dual.channelModeA),
        TARVO_CHANNEL(CHANNEL_B_TYPE, DualChip, r.dual.channelModeB),
        TARVO_FLAG(CHANNEL_A_DRIVER, DualChip, r.dual.vcpDriverA, DriverVcp),
        TARVO_FLAG(CHANNEL_B_DRIVER, DualChip, r.dual.vcpDriverB, DriverVcp),
        TARVO_FLAG(SUSPEND_PULL_DOWNS, DualChip, r.dual.pullDownEnable, 1),
        TARVO_FLAG(USE_SERIAL, DualChip, r.dual.serialNumberEnable, 1),
    };
    // Every CBUS entry uses the name CBUS_FUNCTION_0 and stores its pin in index. The lambdas use
    // their i argument as the array slot, so the R-series chip gets five entries (pins 0 to 4) and
    // the high-speed chip gets ten (pins 0 to 9).
    for (int pin = 0; pin < USBFtdiRSeriesOptions::CbusPins; ++pin) {
        USBFtdiLibFtdiRecordField field =
            TARVO_NUMBER(CBUS_FUNCTION_0, USBFtdiChipType::RSeries, r.rSeries.cbusFunction[i]);
        field.index = pin;
        table.push_back(field);
    }
    for (int pin = 0; pin < USBFtdiHighSpeedOptions::CbusPins; ++pin) {
        USBFtdiLibFtdiRecordField field =
            TARVO_NUMBER(CBUS_FUNCTION_0, USBFtdiChipType::HighSpeedFifo, r.highSpeed.cbusFunction[i]);
        field.index = pin;
        table.push_back(field);
    }
    return table;
}

#undef TARVO_NUMBER
#undef TARVO_FLAG
#undef TARVO_CHANNEL

} // namespace

// DualChip acts as the default branch: it matches any type other than RSeries and HighSpeedFifo,
// including types that have no dual options. Every other marker must equal the type exactly.
bool USBFtdiLibFtdiRecordField::appliesTo(quint32 type) const
{
    if (chipType == AnyChip)
        return true;
    if (chipType == DualChip)
        return type != USBFtdiChipType::RSeries && type != USBFtdiChipType::HighSpeedFifo;
    return type == quint32(chipType);
}

const std::vector<USBFtdiLibFtdiRecordField>& USBFtdiLibFtdiRecordField::table()
{
    // A function-local static is initialized once, even when several threads make the first call
    // together; every later call returns the same vector.
    static const std::vector<USBFtdiLibFtdiRecordField> s_table = buildTable();
    return s_table;
}
