#pragma once

#include "emulator/EmulatedClock.h"

#include <QByteArray>
#include <QMutex>

struct EmulatedDeviceConfig;

// The production-test mode of a VYR device's firmware: the output the test instructions drive
// and the 24-byte status record that reports it (little-endian: test state, battery mV,
// playing, target Hz, target mV, current mA (signed), remaining ms (32 bits), shorted
// (32 bits), output mode, output flags, backlight, one reserved byte).
//
// Instructions are 8 bytes: the kind, its arguments, zero bytes. 0 stop; 1 run a program
// (output mode, flags (bit 0 bipolar, 1 modulated, 2 dwell), a zero byte, duration in s and
// frequency in Hz as 16 bits each); 2 continuity; 3 amplitude step (0 to 14); 4 bright and
// 5 dim backlight. A running program counts its remaining time down and stops at zero.
// Thread-safe: the host drives it while a test station model or a test reads the output.
class EmulatedVYRTestMode
{
public:
    enum TestState { Idle = 0, RunningProgram = 1, TestingContinuity = 2 };
    enum Backlight { BacklightOff = 0, BacklightDim = 1, BacklightBright = 2 };

    static constexpr int InstructionSize = 8;
    static constexpr int RecordSize = 24;
    static constexpr int MaximumAmplitude = 14;
    static constexpr int MaximumOutputMode = 2;

    // What the output does now, as an instrument wired to it sees it.
    struct Output
    {
        int testState = Idle;
        bool playing = false;
        int outputMode = 1;
        int flags = 0;
        int frequency = 0;
        int amplitude = 9;
        int targetMillivolts = 0;
        int currentMilliamps = 0;
        qint64 remainingMs = 0;
        bool shorted = false;
        int backlight = BacklightBright;
        int batteryMillivolts = 0;
    };

    // The models with a test mode: VYR-D HW2 and VYR-C-S, each from firmware 1.1 on.
    static bool isAvailable(const EmulatedDeviceConfig& config);

    bool isActive() const;
    // Starts idle, with the output off and the backlight bright.
    void enter();
    void leave();
    // False when the firmware refuses the instruction (wrong length, unknown kind, argument
    // out of range); nothing changes then.
    bool execute(const QByteArray& instruction);

    QByteArray statusRecord() const;
    Output output() const;
    // The load on the output: shorted (a sense resistor across it) or open.
    void setOutputShorted(bool shorted);
    // What powers the battery terminals: the battery voltage reported is the supply's less the
    // contacts' drop, 0 while the supply is off. 4 V and on without a station.
    void setSupply(bool on, int millivolts);
    // The current the device's sense reports while its driven output is shorted (195 mA without
    // a station).
    void setShortedCurrent(double milliamps);

private:
    bool runProgram(const QByteArray& instruction);
    // A program whose time is up has stopped.
    void finishExpiredProgram() const;
    Output currentOutput() const;

    mutable QMutex m_mutex;
    bool m_active = false;
    // Time passes while the state is read: a program that ran out stops then.
    mutable int m_testState = Idle;
    int m_outputMode = 1;
    int m_flags = 0;
    int m_frequency = 0;
    int m_durationS = 0;
    int m_amplitude = 9;
    int m_backlight = BacklightBright;
    bool m_loadShorted = false;
    bool m_supplyOn = true;
    int m_supplyMillivolts = 4000;
    double m_shortedCurrentMa = 195;
    EmulatedClock m_programClock;
};
