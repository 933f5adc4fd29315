#pragma once

#include <QtGlobal>
#include <array>

// The 56-byte EEPROM block of the X-series chip (type 9), kept as bytes: the program changes
// only the few bytes named here and writes the rest back as read.
struct USBFtdiXSeriesBlock
{
    static constexpr int Size = 56;
    // Cleared by both EEPROM profiles.
    static constexpr int ModeOffset = 14;
    // Four pin-function bytes (CBUS0..CBUS3).
    static constexpr int PinFunctionOffset = 22;
    static constexpr int PinFunctionCount = 4;
    // Three pin-option bytes.
    static constexpr int PinOptionOffset = 37;
    static constexpr int PinOptionCount = 3;

    using PinFunctions = std::array<quint8, PinFunctionCount>;
    using PinOptions = std::array<quint8, PinOptionCount>;
    // The pin sets of the device's normal operation and of its test mode.
    static constexpr PinFunctions NormalPinFunctions = {0x0E, 0x04, 0x05, 0x04};
    static constexpr PinOptions NormalPinOptions = {1, 0, 1};
    static constexpr PinFunctions TestModePinFunctions = {0x07, 0x07, 0x06, 0x00};
    static constexpr PinOptions TestModePinOptions = {0, 0, 1};

    std::array<quint8, Size> bytes = {};

    void setPinFunctions(const PinFunctions& values)
    {
        for (int i = 0; i < PinFunctionCount; ++i)
            bytes[size_t(PinFunctionOffset + i)] = values[size_t(i)];
    }
    void setPinOptions(const PinOptions& values)
    {
        for (int i = 0; i < PinOptionCount; ++i)
            bytes[size_t(PinOptionOffset + i)] = values[size_t(i)];
    }
};
