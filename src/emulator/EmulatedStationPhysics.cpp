/*
 * Computes each station input from the device state and the switch settings. terminal() works out
 * what an output drives, level() turns that drive into a value at time t, and value() applies the
 * station's wiring and adds Gaussian noise from a seeded generator. Supply current is the sum of
 * the backlight, continuity, program and dynamic-load draws. Every noisy reading advances the one
 * generator, so readings depend on both the seed and the order of calls.
 */
#include "emulator/EmulatedStationPhysics.h"

#include <QtMath>
#include <cmath>

namespace {
const double BrightMa = 210;
const double DimMa = 80;
const double DarkMa = 40;
const double ContinuityMa = 31;
const double RippleAmplitudeMa = 5;
const double SenseOhms = 1.0;
const double ComplianceV = 12.0;
const double ClipV = 12.0;
const double ContactOhms = 0.02;
const double CurrentLimitMa = 1500;
// The dynamic load sits across output 1; the output's own resistance and the converter's
// efficiency decide what it costs the supply.
const double OutputOhms = 2.0;
const double ConverterEfficiency = 0.85;
// A little below the nominal 1.65 V per step: 27.45 V at step 14, inside 27.8 +/- 0.7 V and
// 27.1 +/- 0.7 V alike.
const double UnipolarVoltsPerStep = 1.625;

int outputOf(int input)
{
    // Only CH1's voltage belongs to output 1. CH2's voltage and current, and every other input,
    // map to output 2.
    return input == EmulatedStationPhysics::CH1Voltage ? 1 : 2;
}
} // namespace

EmulatedStationPhysics::EmulatedStationPhysics(const Dut& dut, const Switches& switches, quint32 seed)
    : m_dut(dut)
    , m_switches(switches)
    , m_random(seed)
{
    // A random ripple phase drawn once per instance, so successive ripple samples stay coherent.
    m_phase = m_random.generateDouble() * 2 * M_PI;
}

double EmulatedStationPhysics::noise(double sigma)
{
    // Box-Muller: one normal deviate from two uniform ones.
    const double u1 = qMax(1e-12, m_random.generateDouble());
    const double u2 = m_random.generateDouble();
    return sigma * std::sqrt(-2.0 * std::log(u1)) * std::cos(2 * M_PI * u2);
}

EmulatedStationPhysics::Drive EmulatedStationPhysics::terminal(int output) const
{
    Drive drive;
    const EmulatedVYRTestMode::Output& out = m_dut.output;
    if (!m_dut.present || !m_dut.testMode || !m_switches.supplyOn)
        return drive;
    // On a single-output device, any dead channel silences its only output.
    if (m_dut.deviations.deadChannel == output || (!m_dut.twoOutputs && m_dut.deviations.deadChannel != 0))
        return drive;
    // For output 1 of a two-output device, kind stays NoDrive, so level() gives 0 despite the high
    // and low values set below.
    if (out.testState == EmulatedVYRTestMode::TestingContinuity) {
        if (output == 2 || !m_dut.twoOutputs)
            drive.kind = ContinuityDrive;
        drive.high = drive.low = ShortedCurrentMa + m_dut.deviations.channelCurrentMa;
        return drive;
    }
    if (!out.playing || out.frequency <= 0)
        return drive;
    const int mode = out.outputMode;
    // With two outputs, output 1 carries voltage in modes 0 and 1 and output 2 only in mode 0. A
    // single output carries voltage only in mode 0.
    const bool voltage = m_dut.twoOutputs ? (output == 1 ? mode <= 1 : mode == 0) : mode == 0;
    const bool bipolar = out.flags & 1;
    drive.modulated = out.flags & 2;
    // For example, 1000 Hz with a 50 ppm error becomes 1000.05 Hz.
    drive.frequency = out.frequency * (1 + m_dut.deviations.frequencyErrorPpm * 1e-6);
    if (voltage) {
        drive.kind = VoltageDrive;
        // At step 4, unipolar gives 4.7 + 1.625 x 4 = 11.2 V and bipolar gives 8.7 V, before any
        // amplitude error.
        const double peak = (bipolar ? 4.7 + out.amplitude : 4.7 + UnipolarVoltsPerStep * out.amplitude) +
                            m_dut.deviations.amplitudeError(out.amplitude);
        // A voltage divider with the output resistance. An 8 ohm load gives 8 / 10 = 0.8, so 11.2
        // V sags to 8.96 V.
        const double sag = loaded(output) ? m_switches.loadOhms / (m_switches.loadOhms + OutputOhms) : 1.0;
        drive.high = peak * sag;
        drive.low = bipolar ? -drive.high : 0;
    } else if (output == 2 || !m_dut.twoOutputs) {
        drive.kind = CurrentDrive;
        drive.high = ShortedCurrentMa + m_dut.deviations.channelCurrentMa;
    }
    return drive;
}

bool EmulatedStationPhysics::outputShorted(int output) const
{
    // The sense resistor shorts output 2, or the only output of a single-output device.
    return m_switches.ch2Resistor && (output == 2 || !m_dut.twoOutputs);
}

double EmulatedStationPhysics::cleanSupplyCurrentMa() const
{
    if (!m_switches.supplyOn || !m_dut.present)
        return 0;
    // Outside test mode the device charges, giving a negative supply current.
    if (!m_dut.testMode)
        return ChargeCurrentMa;
    const EmulatedVYRTestMode::Output& out = m_dut.output;
    double current = out.backlight == EmulatedVYRTestMode::BacklightBright
                         ? BrightMa
                         : (out.backlight == EmulatedVYRTestMode::BacklightDim ? DimMa : DarkMa);
    if (out.testState == EmulatedVYRTestMode::TestingContinuity)
        current += ContinuityMa;
    if (out.playing) {
        const int mode = out.outputMode;
        const int step = out.amplitude;
        // Voltage-output draw grows with step: at step 10, unipolar adds 39 mA and bipolar adds 27
        // mA. The current output adds 10 + 1.2 x step when shorted and 3 mA when open.
        if (mode <= 1)
            current += (out.flags & 1) ? 5 + 2.2 * step : 5 + 3.4 * step;
        if (mode >= 1)
            current += outputShorted(2) ? 10 + 1.2 * step : 3;
    }
    return current + loadCurrentMa() + m_dut.deviations.supplyCurrentMa;
}

bool EmulatedStationPhysics::loaded(int output) const
{
    return m_switches.loadOhms > 0 && (output == 1 || !m_dut.twoOutputs);
}

double EmulatedStationPhysics::loadCurrentMa() const
{
    const Drive drive = terminal(1);
    if (drive.kind != VoltageDrive || !loaded(1))
        return 0;
    // A square wave: half the time at each level.
    const double watts = 0.5 * (drive.high * drive.high + drive.low * drive.low) / m_switches.loadOhms;
    // The supply voltage is floored at 1 V so that a low or zero setting cannot blow up the
    // current.
    const double supplyVolts = qMax(1.0, m_switches.supplyMillivolts * 0.001);
    return watts / ConverterEfficiency / supplyVolts * 1000;
}

double EmulatedStationPhysics::supplyCurrentMa()
{
    // A powered supply reads with more noise than an idle one.
    return cleanSupplyCurrentMa() + (m_switches.supplyOn ? noise(1.5) : noise(0.2));
}

double EmulatedStationPhysics::supplyVoltage()
{
    if (!m_switches.supplyOn)
        return noise(0.001);
    // The drop over the contact resistance: 1000 mA through 0.02 ohm costs 20 mV.
    return m_switches.supplyMillivolts * 0.001 - cleanSupplyCurrentMa() * 0.001 * ContactOhms + noise(0.001);
}

double EmulatedStationPhysics::external5V()
{
    if (!m_switches.external5VConnected)
        return noise(0.002);
    return 5.02 + noise(0.002);
}

bool EmulatedStationPhysics::currentLimitActive()
{
    // The magnitude is compared, so the -440 mA charge current does not trip the 1500 mA limit.
    return std::abs(cleanSupplyCurrentMa()) > CurrentLimitMa;
}

double EmulatedStationPhysics::level(const Drive& drive, double t)
{
    if (drive.kind == NoDrive)
        return 0;
    // A continuity drive, or a drive without a frequency, is a steady level.
    if (drive.kind == ContinuityDrive || drive.frequency <= 0)
        return drive.high;
    const double carrier = 1.0 / drive.frequency;
    double tau = t;
    if (drive.modulated) {
        // Ten carrier periods plus the gap. The last pulse's high half ends at 10.5 periods, after
        // which the output is silent. At 1 kHz the cycle is 0.1187 s and is silent from 10.5 ms
        // on.
        const double cycle = (BurstPulses - 1) * carrier + ModulationGapS;
        tau = std::fmod(t, cycle);
        if (tau >= (BurstPulses - 0.5) * carrier)
            return 0;
    }
    // The first half of each carrier period is high and the second half is low.
    return std::fmod(tau, carrier) < carrier / 2 ? drive.high : drive.low;
}

double EmulatedStationPhysics::value(int input, double t)
{
    switch (input) {
    case CH1Voltage:
    case CH2Voltage: {
        const int output = outputOf(input);
        const Drive drive = terminal(output);
        double volts = level(drive, t);
        if (drive.kind == CurrentDrive || drive.kind == ContinuityDrive) {
            // A current source shows its compliance voltage when open, the sense voltage
            // when shorted.
            volts = outputShorted(output) ? volts * 0.001 * SenseOhms : (volts > 0 ? ComplianceV : 0);
        } else if (outputShorted(output)) {
            // A voltage output into the short reads 0 V.
            volts = 0;
        }
        if (input == CH2Voltage && !m_switches.ch2Divider)
            volts = qBound(-ClipV, volts, ClipV);
        return volts + noise(0.006);
    }
    case CH2Current: {
        // Without the sense resistor, no current flows and only noise is read.
        if (!outputShorted(2))
            return noise(0.6);
        const Drive drive = terminal(2);
        double current =
            drive.kind == VoltageDrive ? (level(drive, t) != 0 ? ShortedCurrentMa : 0) : level(drive, t);
        if (drive.kind == ContinuityDrive)
            current += RippleAmplitudeMa * std::sin(2 * M_PI * RippleHz * t + m_phase);
        return current + noise(0.6);
    }
    case DUTVoltage:
        return supplyVoltage();
    case DUTCurrent:
        // DUTCurrent is reported in amps rather than milliamps.
        return supplyCurrentMa() * 0.001;
    case ChargeVoltage:
        // The charge connector shows 5 V only while a present device charges with the supply on.
        return m_dut.present && !m_dut.testMode && m_switches.supplyOn ? 5.0 + noise(0.005) : noise(0.002);
    case External5V:
        return external5V();
    default:
        return 0;
    }
}

QVector<double> EmulatedStationPhysics::waveform(int input, double samplePeriod, int count)
{
    QVector<double> samples;
    samples.reserve(count);
    // Sampling starts at t = 0, the first rising edge as level() defines it.
    for (int i = 0; i < count; ++i)
        samples.append(value(input, i * samplePeriod));
    return samples;
}

double EmulatedStationPhysics::average(int input)
{
    // 64 samples at 0.1 ms span 6.4 ms, so a slow signal's mean depends on where that window
    // falls.
    const QVector<double> samples = waveform(input, 0.0001, 64);
    double sum = 0;
    for (double sample : samples)
        sum += sample;
    return sum / samples.size();
}

QVector<double> EmulatedStationPhysics::periods(int input, int count)
{
    QVector<double> list;
    // Only CH1 voltage, CH2 voltage and CH2 current carry signal periods.
    if (input > CH2Current)
        return list;
    const Drive drive = terminal(outputOf(input));
    // Continuity and idle drives are steady, so they have no periods.
    if ((drive.kind != VoltageDrive && drive.kind != CurrentDrive) || drive.frequency <= 0)
        return list;
    const double carrier = 1.0 / drive.frequency;
    // Starts at a random pulse of the burst. When modulated, the last position of each cycle of 11
    // reports the gap instead of a carrier period.
    int position = int(m_random.bounded(BurstPulses));
    for (int i = 0; i < count; ++i) {
        const bool gap = drive.modulated && position == BurstPulses - 1;
        const double period = gap ? ModulationGapS : carrier;
        // Each period gets 2e-5 relative jitter.
        list.append(period * (1 + noise(2e-5)));
        position = (position + 1) % BurstPulses;
    }
    return list;
}

QVector<double> EmulatedStationPhysics::ripplePeriods(int count)
{
    QVector<double> list;
    // The ripple is measurable only in the continuity state with output 2 shorted.
    if (terminal(2).kind != ContinuityDrive || !outputShorted(2))
        return list;
    for (int i = 0; i < count; ++i)
        list.append(1.0 / (RippleHz * (1 + noise(0.004))));
    return list;
}
