#pragma once

#include "emulator/EmulatedDutDeviations.h"
#include "emulator/EmulatedVYRTestMode.h"

#include <QRandomGenerator>
#include <QVector>

// What the test station's inputs see of the device in its fixture: the device's test-mode
// output and the station's own switches turned into supply readings, channel waveforms,
// signal periods and ripple periods, in physical units, with measurement noise.
//
// The device: charging (about -440 mA) while not in test mode; in test mode its backlight
// (dim 80 mA, bright 210 mA), the continuity state and a running program add their load. A
// program drives a square wave at its frequency: unipolar 0 to 4.7 + 1.625 x step volts,
// bipolar +/-(4.7 + step) volts, or a current of 182.5 mA into the sense resistor; modulated
// output comes in bursts of 11 carrier periods with 0.1087 s from the last pulse of a burst
// to the next burst (a burst rate whose long periods read 4.6 Hz). A VYR-D HW2 has two
// outputs (voltage on output 1 in modes 0 and 1, voltage on output 2 in mode 0, current on
// output 2 in modes 1 and 2); a single-output device is wired to both station inputs. In the
// continuity state output 2 drives a steady 182.5 mA with a 107 kHz switching ripple.
//
// The station: CH2's sense resistor shorts output 2 (without it CH2 current reads 0 and the
// terminal is open); without the divider CH2's voltage input clips at 12 V; the dynamic load
// across output 1 pulls its voltage down through the output's 2 ohms and draws its power from
// the supply.
class EmulatedStationPhysics
{
public:
    enum Input {
        CH1Voltage = 0,
        CH2Voltage = 1,
        CH2Current = 2,
        DUTVoltage = 3,
        DUTCurrent = 4,
        ChargeVoltage = 5,
        External5V = 6
    };
    static constexpr int InputCount = 7;

    struct Switches
    {
        bool supplyOn = false;
        int supplyMillivolts = 4000;
        bool ch2Resistor = false;
        bool ch2Divider = true;
        int loadOhms = 0;
        // The external 5 V supply on its connector; an operator unplugs it to calibrate.
        bool external5VConnected = true;
    };

    struct Dut
    {
        bool present = false;
        bool testMode = false;
        bool twoOutputs = false;
        EmulatedVYRTestMode::Output output;
        EmulatedDutDeviations deviations;
    };

    static constexpr double ShortedCurrentMa = 182.5;
    // The device's own current sense reads a shorted output this much higher than the station.
    static constexpr double ReportedCurrentOffsetMa = 12.5;
    static constexpr double ChargeCurrentMa = -440.0;
    static constexpr double RippleHz = 107400.0;
    static constexpr double ModulationGapS = 0.1087;
    static constexpr int BurstPulses = 11;

    EmulatedStationPhysics(const Dut& dut, const Switches& switches, quint32 seed);

    // What a device with these deviations reports for its shorted output: the current the
    // station measures (ShortedCurrentMa with the channel deviation) as its own sense reads it.
    static double reportedShortedCurrentMa(const EmulatedDutDeviations& deviations)
    {
        return ShortedCurrentMa + deviations.channelCurrentMa + ReportedCurrentOffsetMa;
    }

    double supplyCurrentMa();
    double supplyVoltage();
    double external5V();
    bool currentLimitActive();

    // `count` samples from the first rising edge of the input's signal (its start otherwise).
    QVector<double> waveform(int input, double samplePeriod, int count);
    // The mean of an input over a short window.
    double average(int input);
    // `count` consecutive signal periods in seconds; empty when the input carries no signal.
    QVector<double> periods(int input, int count);
    // `count` periods of the supply current's switching ripple; empty when there is none.
    QVector<double> ripplePeriods(int count);

private:
    enum DriveKind { NoDrive, VoltageDrive, CurrentDrive, ContinuityDrive };
    struct Drive
    {
        DriveKind kind = NoDrive;
        double high = 0;
        double low = 0;
        double frequency = 0;
        bool modulated = false;
    };

    Drive terminal(int output) const;
    bool outputShorted(int output) const;
    // The dynamic load across output 1 (0 ohms: off).
    bool loaded(int output) const;
    double loadCurrentMa() const;
    double cleanSupplyCurrentMa() const;
    // The drive's level at time t from its first rising edge.
    static double level(const Drive& drive, double t);
    double value(int input, double t);
    double noise(double sigma);

    Dut m_dut;
    Switches m_switches;
    QRandomGenerator m_random;
    double m_phase = 0;
};
