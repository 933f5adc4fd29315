/*
 * Runs the production test's groups against the device under test and the station. entry() maps
 * each Group to its title, the routine that runs it and the number of checks it makes. run() logs
 * the title through VYRTestSteps before calling that routine. Each routine works only through
 * m_steps: station switching, device instructions, waits, measurements and checks, with limits
 * looked up by name in the steps' limit table. Shared helpers set the CH2 sense resistor and
 * divider, judge channel waveforms and frequencies, and leave a program run.
 */
#include "teststation/VYRTestGroups.h"

#include "teststation/VYRTestCheck.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "teststation/VYRTestSteps.h"
#include "teststation/VYST.h"
#include "vyr/VYRTestInfo.h"
#include "vyr/VYRTestInstruction.h"

namespace {

// The sweep visits every amplitude from 0 to this value inclusive, 15 steps in all. Its first and
// last steps are plotted.
const int s_maxAmplitude = 14;
// Used for the first voltage check of each sweep and for every program in the frequency test.
const int s_defaultAmplitude = 9;

// Channel 0 is CH1. Any other channel is treated as CH2.
QString channelName(int channel)
{
    return channel == 0 ? QStringLiteral("CH1") : QStringLiteral("CH2");
}

// The station measurement type that reads the channel's output voltage.
int voltageType(int channel)
{
    return channel == 0 ? VYST::CH1Voltage : VYST::CH2Voltage;
}

// Looks up a tight/tolerant limit by its name in the limit table.
LimitRange range(const VYRTestSteps& steps, const char* name)
{
    return steps.limits().getRange(QLatin1String(name));
}

} // namespace

VYRTestGroups::VYRTestGroups(VYRTestSteps& steps)
    : m_steps(steps)
{
}

// One row of the group table: its enum value, log title, routine and check count.
struct VYRTestGroups::Entry
{
    Group group;
    const char* title;
    void (*run)(VYRTestGroups&);
    // The checks a whole run of the group makes for a model with `channels` voltage channels.
    int (*checks)(int channels);
};

// The counts follow the routines. For example, the sweep's 6 + 17 × channels gives 17 checks per
// channel: one at the default amplitude, fifteen across the sweep and one frequency check. Two
// channels therefore give 40.
const VYRTestGroups::Entry& VYRTestGroups::entry(Group group)
{
    // Indexed by the group: the checks below keep the order and the count in step with the enum.
    static constexpr Entry s_groups[] = {
        {Group::Charge, "DUT charge test", [](VYRTestGroups& g) { g.chargeTest(); }, [](int) { return 1; }},
        {Group::EnterTestMode, "Enter test mode", [](VYRTestGroups& g) { g.enterTestMode(); },
         [](int) { return 0; }},
        {Group::Supply, "Supply tests", [](VYRTestGroups& g) { g.supplyTests(); }, [](int) { return 8; }},
        {Group::Continuity, "Continuity test", [](VYRTestGroups& g) { g.continuityTest(); },
         [](int) { return 6; }},
        {Group::VoltageUnipolar, "Voltage unipolar test",
         [](VYRTestGroups& g) { g.voltageSweepTest(Polarity::Unipolar); }, [](int c) { return 6 + 17 * c; }},
        {Group::VoltageBipolar, "Voltage bipolar test",
         [](VYRTestGroups& g) { g.voltageSweepTest(Polarity::Bipolar); }, [](int c) { return 6 + 17 * c; }},
        {Group::VoltageModulated, "Voltage modulated/unipolar test",
         [](VYRTestGroups& g) { g.voltageModulatedTest(); }, [](int c) { return 2 + 3 * c; }},
        {Group::BothUnipolar, "Both unipolar test",
         [](VYRTestGroups& g) { g.currentTest(Output::Both, false); }, [](int) { return 10; }},
        {Group::BothModulated, "Both modulated test",
         [](VYRTestGroups& g) { g.currentTest(Output::Both, true); }, [](int) { return 12; }},
        {Group::Current, "Current test", [](VYRTestGroups& g) { g.currentTest(Output::Current, false); },
         [](int) { return 8; }},
        {Group::CurrentModulated, "Current modulated test",
         [](VYRTestGroups& g) { g.currentTest(Output::Current, true); }, [](int) { return 9; }},
        {Group::VoltageFrequency, "Voltage frequency test",
         [](VYRTestGroups& g) { g.frequencyTest(VYROutputMode::Voltage); }, [](int) { return 3; }},
        {Group::CurrentFrequency, "Current frequency test",
         [](VYRTestGroups& g) { g.frequencyTest(VYROutputMode::Current); }, [](int) { return 3; }}};
    // These compile-time checks fail the build when a Group value has no entry or the entries
    // drift from the enum's order, because the table is indexed directly by the enum value.
    static_assert(sizeof(s_groups) / sizeof(s_groups[0]) == size_t(Group::Count), "a group without an entry");
    static_assert(
        [] {
            for (size_t i = 0; i < size_t(Group::Count); ++i) {
                if (s_groups[i].group != Group(i))
                    return false;
            }
            return true;
        }(),
        "the entries are out of the enum's order");
    // Group::Count marks the end of the enum and is not a runnable group.
    Q_ASSERT(group >= Group(0) && group < Group::Count);
    return s_groups[size_t(group)];
}

QString VYRTestGroups::title(Group group)
{
    return QLatin1String(entry(group).title);
}

int VYRTestGroups::checkCount(Group group, int channels)
{
    return entry(group).checks(channels);
}

// The title is logged before the routine runs, so the routine's steps appear under it.
void VYRTestGroups::run(Group group)
{
    const Entry& e = entry(group);
    m_steps.group(QLatin1String(e.title));
    e.run(*this);
}

// One second passes before the station reads the supply current, which is judged against
// "ChargeSupplyCurrent".
void VYRTestGroups::chargeTest()
{
    m_steps.wait(1000);
    const VYRTestStationSystemMeasurements system = m_steps.measureSystem();
    m_steps.check(VYRTestCheck::value(QStringLiteral("Supply current [mA]"), system.supplyCurrent,
                                      range(m_steps, "ChargeSupplyCurrent"), 1));
}

void VYRTestGroups::enterTestMode()
{
    m_steps.dutEnterTestMode();
}

// Switches the sense resistor off and the divider on, then turns the supply on at 4.0 V with a
// second to settle. Each backlight level is then set on the device, given 2 s, and checked four
// times. Two levels make the group's 8 checks.
void VYRTestGroups::supplyTests()
{
    VYRTestStation& station = m_steps.station();
    m_steps.stationStep(QStringLiteral("Disasble CH2 Rsense"), [&] { return station.ch2ResistorOff(); });
    m_steps.stationStep(QStringLiteral("Enable CH2 Divider"), [&] { return station.ch2DividerOn(); });
    m_steps.stationStep(QStringLiteral("Enable supply"), [&] { return station.supplyOn(); });
    m_steps.stationStep(QStringLiteral("Set supply to 4.0 V"), [&] { return station.updateSupply(4.0); });
    m_steps.wait(1000);

    struct Light
    {
        const char* title;
        const char* step;
        int kind;
        const char* currentLimit;
        const char* batteryLimit;
        // The backlight state the device should report: 1 for dim, 2 for bright.
        int state;
    };
    const Light lights[] = {
        {"Supply test: Backlight on dim", "Dim backlight", VYRTestInstruction::DimBacklight,
         "DimSupplyCurrent", "DUTSupplyVoltageLoCurrent", 1},
        {"Supply test: Backlight on bright", "Bright backlight", VYRTestInstruction::BrightBacklight,
         "BrightSupplyCurrent", "DUTSupplyVoltageHiCurrent", 2}};
    for (const Light& light : lights) {
        m_steps.group(QLatin1String(light.title));
        m_steps.dutStep(QLatin1String(light.step), light.kind);
        m_steps.wait(2000);
        const VYRTestInfo info = m_steps.getSystemStates();
        const VYRTestStationSystemMeasurements system = m_steps.measureSystem();
        m_steps.check(VYRTestCheck::value(QStringLiteral("Supply voltage [V]"), system.supplyVoltage,
                                          range(m_steps, "SupplyVoltage"), 3));
        m_steps.check(VYRTestCheck::value(QStringLiteral("Supply current [mA]"), system.supplyCurrent,
                                          range(m_steps, light.currentLimit), 1));
        m_steps.check(VYRTestCheck::value(QStringLiteral("DUT info: battery voltage [V]"),
                                          info.batteryVoltage(), range(m_steps, light.batteryLimit), 3));
        m_steps.check(VYRTestCheck::equality(QStringLiteral("DUT info: backlight state"), info.backlight(),
                                             light.state));
    }
}

// With the sense resistor on and the divider off, the device's continuity state is measured as CH2
// current. The station and device reports should both show a shorted channel. The group ends by
// restoring resistor off and divider on, the switching the supply tests set.
void VYRTestGroups::continuityTest()
{
    VYRTestStation& station = m_steps.station();
    m_steps.dutStep(QStringLiteral("Bright backlight"), VYRTestInstruction::BrightBacklight);
    m_steps.stationStep(QStringLiteral("Enable CH2 Rsense"), [&] { return station.ch2ResistorOn(); });
    m_steps.stationStep(QStringLiteral("Disasble CH2 Divider"), [&] { return station.ch2DividerOff(); });
    m_steps.dutStep(QStringLiteral("Enter continuity state"), VYRTestInstruction::Continuity);
    m_steps.wait(2000);
    const VYRTestInfo info = m_steps.getSystemStates();
    m_steps.checkSupply(m_steps.measureSystem(), QStringLiteral("ConinuityTestBrightSupplyCurrent"));

    const VYRTestStationWaveform current =
        m_steps.measureWaveform(QStringLiteral("Measure CH2 current"), VYST::CH2Current, 500);
    m_steps.logger().waveformRecorded(VYRTestRun::ContinuityCurrent, current);
    // The ripple limit's own key is passed as the name, so the ripple measurement carries that key
    // rather than a name built from the label.
    m_steps.check(VYRTestCheck::averageRipple(
        QStringLiteral("CH2 current [mA]"), current, range(m_steps, "MeasuredShortedChannelCurrent"),
        m_steps.limits().getValue(QStringLiteral("MeasuredChannelRippleCurrent")), 1,
        QStringLiteral("MeasuredChannelRippleCurrent")));
    m_steps.check(VYRTestCheck::value(QStringLiteral("DUT info: CH2 current [mA]"), info.measuredCurrent(),
                                      range(m_steps, "ReportedShortedChannelCurrent"), 1));
    m_steps.check(VYRTestCheck::flag(QStringLiteral("DUT info: CH2 is shorted"), info.isShorted(), true));

    // The ripple frequency's kilohertz range is judged at both ends by range().
    const VYRTestStationRipple ripple =
        m_steps.measureRipple(QStringLiteral("Measure CH2 current ripple frequency"), 1000);
    m_steps.logger().rippleRecorded(VYRTestRun::CurrentRipple, ripple);
    m_steps.check(VYRTestCheck::range(QStringLiteral("CH2 current ripple frequency [kHz]"),
                                      ripple.kilohertzStatistics().range,
                                      range(m_steps, "MeasuredChannelRippleFrequency"), 1));
    m_steps.dutStep(QStringLiteral("Exit continuity state"), VYRTestInstruction::Stop);
    m_steps.stationStep(QStringLiteral("Disable CH2 Rsense"), [&] { return station.ch2ResistorOff(); });
    m_steps.stationStep(QStringLiteral("Enable CH2 Divider"), [&] { return station.ch2DividerOn(); });
}

// Unipolar and bipolar runs differ only in their supply-current limits, plot indices and the
// bipolar flag. The output runs at 100, is checked at the default amplitude, and is then swept
// from 0 to 14 with 200 ms settling per step. Each channel's output frequency is checked before
// the program is stopped.
void VYRTestGroups::voltageSweepTest(Polarity polarity)
{
    const bool bipolar = polarity == Polarity::Bipolar;
    const char* midLimit = bipolar ? "BipolarMidVSupplyCurrent" : "UnipolarMidVSupplyCurrent";
    const char* minLimit = bipolar ? "BipolarMinVSupplyCurrent" : "UnipolarMinVSupplyCurrent";
    const char* maxLimit = bipolar ? "BipolarMaxVSupplyCurrent" : "UnipolarMaxVSupplyCurrent";
    const int minPlot = bipolar ? VYRTestRun::CH1BipolarMin : VYRTestRun::CH1UnipolarMin;
    const int maxPlot = bipolar ? VYRTestRun::CH1BipolarMax : VYRTestRun::CH1UnipolarMax;

    m_steps.setOutputMode(VYROutputMode::Voltage);
    prepareChannels(false, true);
    m_steps.runProgram(100, bipolar, false);
    m_steps.wait(1000);
    m_steps.setAmplitude(QStringLiteral("Set amplitude to default"), s_defaultAmplitude);
    m_steps.wait(1000);
    m_steps.checkSupply(m_steps.measureSystem(), QLatin1String(midLimit));
    for (int channel : m_steps.channels())
        checkVoltage(channel, polarity, s_defaultAmplitude, 500, -1);

    m_steps.setAmplitude(QStringLiteral("Set amplitude to minimum"), 0);
    m_steps.wait(1000);
    m_steps.checkSupply(m_steps.measureSystem(), QLatin1String(minLimit));
    for (int amplitude = 0; amplitude <= s_maxAmplitude; ++amplitude) {
        m_steps.setAmplitude(QStringLiteral("Set amplitude to %1").arg(amplitude), amplitude);
        m_steps.wait(200);
        for (int channel : m_steps.channels()) {
            // Amplitudes 0 and 14 are plotted, offset from the CH1 plot by the channel. Any
            // amplitude in between gets -1, which checkVoltage does not record.
            const int plot = amplitude == 0                ? minPlot + channel
                             : amplitude == s_maxAmplitude ? maxPlot + channel
                                                           : -1;
            checkVoltage(channel, polarity, amplitude, 500, plot);
        }
        // The supply at full amplitude is checked once, after the last step's voltages.
        if (amplitude == s_maxAmplitude)
            m_steps.checkSupply(m_steps.measureSystem(), QLatin1String(maxLimit));
    }
    for (int channel : m_steps.channels())
        checkOutputFrequency(channel, voltageType(channel), 100, QString());
    exitProgram();
}

// At maximum amplitude, each channel's voltage is plotted with a 2000 ms timeout. Each channel's
// low and high modulation frequencies are then checked.
void VYRTestGroups::voltageModulatedTest()
{
    m_steps.setOutputMode(VYROutputMode::Voltage);
    prepareChannels(false, true);
    m_steps.runProgram(100, false, true);
    m_steps.wait(1000);
    m_steps.setAmplitude(QStringLiteral("Set amplitude to maximum"), s_maxAmplitude);
    m_steps.wait(1000);
    m_steps.checkSupply(m_steps.measureSystem(), QStringLiteral("UnipolarMaxVSupplyCurrent"));
    for (int channel : m_steps.channels())
        checkVoltage(channel, Polarity::Unipolar, s_maxAmplitude, 2000, VYRTestRun::CH1Modulated + channel);
    for (int channel : m_steps.channels())
        checkModulationFrequencies(channel, voltageType(channel));
    exitProgram();
}

// Turns the sense resistor on and the divider off, so CH2 current flows through the sense path.
// The device's reported current is checked as shorted with the resistor on, then as open one
// second after it is switched off. The amplitude and a CH1 voltage check apply only when both
// outputs run.
void VYRTestGroups::currentTest(Output output, bool modulated)
{
    const bool both = output == Output::Both;
    m_steps.setOutputMode(both ? VYROutputMode::Both : VYROutputMode::Current);
    prepareChannels(true, false);
    // The "Current" argument is passed only in current-only mode. Both-output runs pass an empty
    // string.
    m_steps.runProgram(100, false, modulated, both ? QString() : QStringLiteral("Current"));
    m_steps.wait(1000);
    if (both) {
        m_steps.setAmplitude(QStringLiteral("Set amplitude to maximum"), s_maxAmplitude);
        m_steps.wait(1000);
    }
    m_steps.checkSupply(m_steps.measureSystem(), both ? QStringLiteral("UnipolarMaxBothSupplyCurrent")
                                                      : QStringLiteral("CurrentTestBrightSupplyCurrent"));
    if (both)
        checkVoltage(0, Polarity::Unipolar, s_maxAmplitude, 2000, -1);
    checkCurrentWaveform(modulated ? VYRTestRun::CH2CurrentModulated : VYRTestRun::CH2CurrentNormal);
    checkReportedCurrent(true);
    m_steps.stationStep(QStringLiteral("Disable CH2 Rsense"),
                        [this] { return m_steps.station().ch2ResistorOff(); });
    m_steps.wait(1000);
    checkReportedCurrent(false);

    // CH2 current is always timed, and CH1 voltage comes first when both outputs run. Modulated
    // runs check the modulation frequencies instead of the output frequency.
    QList<int> channels = {1};
    if (both)
        channels.prepend(0);
    for (int channel : channels) {
        const int type = channel == 0 ? VYST::CH1Voltage : VYST::CH2Current;
        if (modulated)
            checkModulationFrequencies(channel, type);
        else
            checkOutputFrequency(channel, type, 100, QString());
    }
    exitProgram();
}

// Each of the 100, 1000 and 10000 programs is started, measured once and stopped before the next
// begins. That gives the group's three checks. The divider is on only when voltage is timed.
void VYRTestGroups::frequencyTest(VYROutputMode outputMode)
{
    const bool voltage = outputMode == VYROutputMode::Voltage;
    m_steps.setOutputMode(outputMode);
    prepareChannels(false, voltage);
    for (int frequency : {100, 1000, 10000}) {
        m_steps.runProgram(frequency, false, false);
        m_steps.wait(500);
        m_steps.setAmplitude(QStringLiteral("Set amplitude to maximum"), s_defaultAmplitude);
        m_steps.wait(1000);
        // Both read "CH1" in the log, whichever signal is timed.
        checkOutputFrequency(0, voltage ? VYST::CH1Voltage : VYST::CH2Current, frequency,
                             QStringLiteral("CH1"));
        exitProgram();
    }
}

// Both switches are set explicitly on every call, so a group's channel setup never depends on what
// an earlier group left. The bright backlight instruction always comes first.
void VYRTestGroups::prepareChannels(bool rsense, bool divider)
{
    VYRTestStation& station = m_steps.station();
    m_steps.dutStep(QStringLiteral("Bright backlight"), VYRTestInstruction::BrightBacklight);
    if (rsense)
        m_steps.stationStep(QStringLiteral("Enable CH2 Rsense"), [&] { return station.ch2ResistorOn(); });
    else
        m_steps.stationStep(QStringLiteral("Disable CH2 Rsense"), [&] { return station.ch2ResistorOff(); });
    if (divider)
        m_steps.stationStep(QStringLiteral("Enable CH2 Divider"), [&] { return station.ch2DividerOn(); });
    else
        m_steps.stationStep(QStringLiteral("Disable CH2 Divider"), [&] { return station.ch2DividerOff(); });
}

// Stops the device's program and allows 500 ms before the next step.
void VYRTestGroups::exitProgram()
{
    m_steps.dutStep(QStringLiteral("Exit program run state"), VYRTestInstruction::Stop);
    m_steps.wait(500);
}

// A negative plotIndex skips recording the waveform. A unipolar output's low end is judged against
// the zero-voltage limit, while a bipolar output's low end is judged by the amplitude's negative
// range.
void VYRTestGroups::checkVoltage(int channel, Polarity polarity, int amplitude, int timeoutMs, int plotIndex)
{
    const QString name = channelName(channel);
    const VYRTestStationWaveform waveform = m_steps.measureWaveform(
        QStringLiteral("Measure %1 voltage").arg(name), voltageType(channel), timeoutMs);
    if (plotIndex >= 0)
        m_steps.logger().waveformRecorded(plotIndex, waveform);
    const VYRTestLimits& limits = m_steps.limits();
    const bool bipolar = polarity == Polarity::Bipolar;
    const LimitRange low =
        bipolar ? limits.getBipolarNegVoltageRange(amplitude) : range(m_steps, "MeasuredZeroChannelVoltage");
    const LimitRange high =
        bipolar ? limits.getBipolarPosVoltageRange(amplitude) : limits.getUnipolarVoltageRange(amplitude);
    m_steps.check(VYRTestCheck::minMax(QStringLiteral("%1 voltage [V]").arg(name), waveform, low, high, 3));
}

// The current's lowest value must sit in the zero-current limit and its highest in the
// shorted-channel limit.
void VYRTestGroups::checkCurrentWaveform(int plotIndex)
{
    const VYRTestStationWaveform waveform =
        m_steps.measureWaveform(QStringLiteral("Measure CH2 current"), VYST::CH2Current, 2000);
    m_steps.logger().waveformRecorded(plotIndex, waveform);
    m_steps.check(VYRTestCheck::minMax(QStringLiteral("CH2 current [mA]"), waveform,
                                       range(m_steps, "MeasuredZeroChannelCurrent"),
                                       range(m_steps, "MeasuredShortedChannelCurrent"), 1));
}

// Both the reported current's limit and the expected shorted flag follow `shorted`, and each call
// makes two checks.
void VYRTestGroups::checkReportedCurrent(bool shorted)
{
    const VYRTestInfo info = m_steps.getSystemStates();
    m_steps.check(VYRTestCheck::value(QStringLiteral("DUT info: CH2 current [mA]"), info.measuredCurrent(),
                                      shorted ? range(m_steps, "ReportedShortedChannelCurrent")
                                              : range(m_steps, "ReportedOpenChannelCurrent"),
                                      1));
    m_steps.check(VYRTestCheck::flag(QStringLiteral("DUT info: CH2 is shorted"), info.isShorted(), shorted));
}

// A non-empty `text` replaces the channel name in the log. The limit is named after the frequency,
// e.g. 1000 gives "OutputFrequency1000Hz" and rangeFor(1000) gives 0.
void VYRTestGroups::checkOutputFrequency(int channel, int measurementType, int frequency, const QString& text)
{
    const QString name = text.isEmpty() ? channelName(channel) : text;
    const VYRTestStationFrequency measured = m_steps.measureFrequency(
        QStringLiteral("Measure %1 frequency").arg(name), measurementType, rangeFor(frequency), 2000);
    const LimitRange limit = m_steps.limits().getRange(QStringLiteral("OutputFrequency%1Hz").arg(frequency));
    m_steps.check(VYRTestCheck::range(QStringLiteral("%1 frequency [Hz]").arg(name),
                                      measured.frequencyRange(), limit, 2));
}

// Measures with the 100 setting and a 5000 ms timeout. The modulation frequency is judged as the
// low frequency and the median as the high one.
void VYRTestGroups::checkModulationFrequencies(int channel, int measurementType)
{
    const QString name = channelName(channel);
    const VYRTestStationFrequency measured = m_steps.measureFrequency(
        QStringLiteral("Measure %1 frequency").arg(name), measurementType, rangeFor(100), 5000);
    m_steps.check(VYRTestCheck::value(QStringLiteral("%1 mod low frequency [Hz]").arg(name),
                                      measured.modulationFrequency(),
                                      range(m_steps, "MeasuredChannelLoModFrequency"), 2));
    m_steps.check(VYRTestCheck::value(QStringLiteral("%1 mod high frequency [Hz]").arg(name),
                                      measured.medianFrequency(),
                                      range(m_steps, "MeasuredChannelHiModFrequency"), 2));
}

// Exactly 100 still counts as the low setting: 100 gives 3, while 1000 and 10000 give 0.
int VYRTestGroups::rangeFor(int frequency)
{
    // "> 50 Hz" for the 100 Hz programs, "> 400 Hz" above.
    return frequency <= 100 ? 3 : 0;
}
