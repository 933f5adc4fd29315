#pragma once

// Keys of the test instruction a device under test runs in its test mode.
class VYRTestInstructionTraits
{
public:
    enum Key {
        OutputMode = 0,
        Bipolar = 1,
        Modulated = 2,
        Dwell = 3,
        Duration = 4,
        Frequency = 5,
        Amplitude = 6
    };

    // The instruction kinds, the first byte of the 8-byte payload.
    enum Kind {
        Stop = 0,
        RunProgram = 1,
        Continuity = 2,
        SetAmplitude = 3,
        BrightBacklight = 4,
        DimBacklight = 5
    };
};
