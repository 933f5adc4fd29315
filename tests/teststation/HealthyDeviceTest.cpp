/*
 * Drives a device and a test station, both taken from a StationBench, through the device's test
 * mode and checks each measurement against the tight band of the model's VYRTestLimits. Fixture
 * owns the bench and both connections, and it keeps one VYRTestInstruction whose output mode,
 * polarity, modulation, frequency and amplitude persist from one instruction to the next. Its
 * measurement helpers start a station stream, wait for it, and return an empty record on failure,
 * so the following limit check fails and shows the value it got. Data rows pick the model by
 * serial, and deviations and statusRecordThatNeverComes pass per-serial changes to the bench to
 * make the device misbehave.
 */
#include "StationBench.h"
#include "TestRegistry.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "vyr/VYRTestInfo.h"
#include "vyr/VYRTestInstruction.h"

#include <QtTest>

namespace {
// Short alias for the instruction kind that ends the running program; continuity and
// amplitudeSteps send it before checking that the outputs have gone quiet.
const int Stop = VYRTestInstruction::Stop;

// A device under test in the station's fixture, driven through its test mode as the
// production test drives it, and measured by the station.
class Fixture
{
public:
    // Members are built in declaration order, bench first, so the station and device connect to an
    // existing bench and m_limits can read the device's product key. changes maps a serial to a
    // JSON object the bench applies to that device, for example {serial: {"deviations": {...}}} in
    // the deviation tests.
    explicit Fixture(const QString& serial, const QHash<QString, QJsonObject>& changes = {})
        : m_bench(changes)
        , m_station(m_bench.connectStation())
        , m_device(m_bench.connectDevice(serial))
        , m_limits(DeviceDescriptor(m_device->productKey().first, m_device->productKey().second))
    {
    }

    VYRTestStation& station() { return *m_station; }
    VYRDevice& device() { return *m_device; }
    const VYRTestLimits& limits() const { return m_limits; }

    // Test mode with the bright backlight, CH2's sense resistor and divider as given.
    void prepare(bool senseResistor, bool divider)
    {
        // QVERIFY inside this helper returns only from prepare; the failure is recorded for the
        // running slot, which then carries on with its own calls.
        QVERIFY(m_device->enterTestMode().isOk());
        instruct(VYRTestInstruction::BrightBacklight);
        // With the resistor on, the device reports CH2 as shorted (as in continuity and
        // currentOutput); with it off, as open.
        QVERIFY((senseResistor ? m_station->ch2ResistorOn() : m_station->ch2ResistorOff()).isOk());
        QVERIFY((divider ? m_station->ch2DividerOn() : m_station->ch2DividerOff()).isOk());
    }
    void instruct(int kind)
    {
        // m_instruction carries the values set by runProgram and setAmplitude into every
        // instruction, including the backlight ones and Stop, and the device's own failure message
        // becomes the assertion text.
        const DeviceResult result = m_device->executeTestInstruction(kind, m_instruction);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
    }
    void runProgram(int mode, bool bipolar, bool modulated, int frequency)
    {
        // These four values stay in m_instruction after the call, so a later SetAmplitude is sent
        // with the same mode, polarity, modulation and frequency.
        m_instruction.setValue(VYRTestInstruction::OutputMode, mode);
        m_instruction.setValue(VYRTestInstruction::Bipolar, bipolar);
        m_instruction.setValue(VYRTestInstruction::Modulated, modulated);
        m_instruction.setValue(VYRTestInstruction::Frequency, frequency);
        instruct(VYRTestInstruction::RunProgram);
    }
    void setAmplitude(int step)
    {
        m_instruction.setValue(VYRTestInstruction::Amplitude, step);
        instruct(VYRTestInstruction::SetAmplitude);
    }
    VYRTestStationSystemMeasurements system()
    {
        // On a failed read the warning is logged and the default-constructed measurements are
        // returned, so the caller's limit check fails and prints the value it received.
        VYRTestStationSystemMeasurements measurements;
        const DeviceResult result = m_station->readSystemMeasurements(measurements);
        if (!result.isOk())
            qWarning("%s", qPrintable(result.message()));
        return measurements;
    }
    VYRTestInfo info()
    {
        VYRTestInfo record;
        const DeviceResult result = m_device->getTestInfo(record);
        if (!result.isOk())
            qWarning("%s", qPrintable(result.message()));
        return record;
    }
    VYRTestStationWaveform waveform(int type)
    {
        // Starts a waveform capture on the given input and waits up to 2 s for its stream; on
        // failure an empty waveform comes back for the caller to check.
        if (!streamed(m_station->measureWaveform(VYRTestStationWaveformSettings(type, 2)), 2000))
            return VYRTestStationWaveform();
        return m_station->waveform();
    }
    VYRTestStationFrequency frequency(int type, int range)
    {
        // Waits up to 5 s, longer than a waveform; range is the counter range the caller asks for,
        // and the station may answer at another one (modulatedOutput expects 3 to come back as 4).
        if (!streamed(m_station->measureFrequency(VYRTestStationFrequencySettings(type, range)), 5000))
            return VYRTestStationFrequency();
        return m_station->frequency();
    }
    // The station inputs the run measures the device's voltage on.
    QList<int> voltageChannels() const
    {
        // Product key 51 drives both outputs, so both CH1 and CH2 voltages are measured; every
        // other product has only CH2 measured.
        return m_device->productKey().first == 51 ? QList<int>{VYST::CH1Voltage, VYST::CH2Voltage}
                                                  : QList<int>{VYST::CH2Voltage};
    }

private:
    bool streamed(DeviceResult result, int timeoutMs)
    {
        // The stream wait runs only if starting the measurement succeeded; either failure is
        // logged once and reported as false.
        if (result.isOk())
            result = m_station->waitForStream(timeoutMs);
        if (!result.isOk())
            qWarning("%s", qPrintable(result.message()));
        return result.isOk();
    }

    // Declared first so it is constructed before, and destroyed after, the station and device
    // connections made from it.
    StationBench m_bench;
    std::shared_ptr<VYRTestStation> m_station;
    std::shared_ptr<VYRDevice> m_device;
    VYRTestLimits m_limits;
    // Shared parameter block for every instruct call; its values persist across calls for the life
    // of one Fixture.
    VYRTestInstruction m_instruction;
};

QString describe(const QString& what, double value, const Interval& interval)
{
    // Builds the assertion text for a value outside a band; for example, "CH2 step 3 max", 10.9
    // and the interval 8.65 .. 10.65 give "CH2 step 3 max = 10.9 not in [8.65 .. 10.65]".
    return QStringLiteral("%1 = %2 not in [%3 .. %4]")
        .arg(what)
        .arg(value)
        .arg(interval.minimum)
        .arg(interval.maximum);
}

// Checks only the tight band of a LimitRange, the one a healthy device must meet; value is
// evaluated twice, once for the check and once for the message.
#define QVERIFY_TIGHT(value, range, what)                                                                    \
    QVERIFY2((range).tight.contains(value), qPrintable(describe(what, value, (range).tight)))

void addModels()
{
    // One row per model, using the VYR-D HW2 and VYR-C-S serials the bench provides.
    QTest::addColumn<QString>("serial");
    QTest::newRow("VYR-D HW2") << QString::fromLatin1(StationBench::VyrDSerial);
    QTest::newRow("VYR-C-S") << QString::fromLatin1(StationBench::VyrCSSerial);
}
} // namespace

// A healthy device in the fixture, driven through its test mode by VYRDevice: the station's
// measurements follow it (backlight, continuity, amplitude steps, output mode) and stay inside
// the tight limits of its model.
class HealthyDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void backlightAndCharging_data() { addModels(); }
    void backlightAndCharging()
    {
        QFETCH(QString, serial);
        Fixture dut(serial);
        const VYRTestLimits& limits = dut.limits();
        // Measured before test mode is entered, against the charging limit.
        QVERIFY_TIGHT(dut.system().supplyCurrent, limits.getRange("ChargeSupplyCurrent"), "charging");
        QVERIFY(dut.device().enterTestMode().isOk());
        // Each row pairs a backlight instruction with its supply-current and battery-voltage limit
        // names and with the backlight level the status record must report: 1 for dim, 2 for
        // bright.
        const struct
        {
            int kind;
            const char* current;
            const char* battery;
            int backlight;
        } states[] = {
            {VYRTestInstruction::DimBacklight, "DimSupplyCurrent", "DUTSupplyVoltageLoCurrent", 1},
            {VYRTestInstruction::BrightBacklight, "BrightSupplyCurrent", "DUTSupplyVoltageHiCurrent", 2}};
        for (const auto& state : states) {
            dut.instruct(state.kind);
            const VYRTestStationSystemMeasurements system = dut.system();
            QVERIFY_TIGHT(system.supplyVoltage, limits.getRange("SupplyVoltage"), "supply voltage");
            QVERIFY_TIGHT(system.supplyCurrent, limits.getRange(state.current), state.current);
            const VYRTestInfo info = dut.info();
            // Battery voltage and backlight level come from the device's own status record,
            // whereas supply voltage and current come from the station.
            QVERIFY_TIGHT(info.batteryVoltage(), limits.getRange(state.battery), state.battery);
            QCOMPARE(info.backlight(), state.backlight);
        }
    }

    void continuity_data() { addModels(); }
    void continuity()
    {
        QFETCH(QString, serial);
        Fixture dut(serial);
        const VYRTestLimits& limits = dut.limits();
        // Sense resistor on and divider off: the load under which continuity is checked.
        dut.prepare(true, false);
        // No ripple before the continuity state: the check fails as it must.
        QVERIFY(dut.station().measureRipple().isOk());
        QVERIFY(dut.station().waitForStream(1000).isOk());
        QCOMPARE(dut.station().ripple().frequencies().first(), 0.0);

        dut.instruct(VYRTestInstruction::Continuity);
        QVERIFY_TIGHT(dut.system().supplyCurrent, limits.getRange("ConinuityTestBrightSupplyCurrent"),
                      "supply");
        const VYRTestStationWaveform current = dut.waveform(VYST::CH2Current);
        // A capture is expected to hold exactly 1000 points.
        QCOMPARE(current.points().size(), 1000);
        QVERIFY_TIGHT(current.average(), limits.getRange("MeasuredShortedChannelCurrent"), "CH2 current");
        const Interval span = current.valueRange();
        // The peak-to-peak spread of the current, maximum minus minimum, must not exceed the
        // single limit value.
        QVERIFY(span.maximum - span.minimum <= limits.getValue("MeasuredChannelRippleCurrent"));
        const VYRTestInfo info = dut.info();
        QVERIFY_TIGHT(double(info.measuredCurrent()), limits.getRange("ReportedShortedChannelCurrent"),
                      "reported");
        QVERIFY(info.isShorted());
        QVERIFY(dut.station().measureRipple().isOk());
        QVERIFY(dut.station().waitForStream(1000).isOk());
        const VYRTestStationRipple ripple = dut.station().ripple();
        // Ripple frequencies are reported in hertz and the limit is in kHz, so 25000 Hz is
        // compared as 25, and every reported frequency must fit.
        for (double hertz : ripple.frequencies())
            QVERIFY_TIGHT(hertz / 1000, limits.getRange("MeasuredChannelRippleFrequency"), "ripple kHz");

        // After Stop, and with the resistor off, the device must no longer report a short.
        dut.instruct(Stop);
        QVERIFY(dut.station().ch2ResistorOff().isOk());
        QVERIFY(!dut.info().isShorted());
    }

    void amplitudeSteps_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("bipolar");
        QTest::newRow("VYR-D HW2 unipolar") << QString::fromLatin1(StationBench::VyrDSerial) << false;
        QTest::newRow("VYR-D HW2 bipolar") << QString::fromLatin1(StationBench::VyrDSerial) << true;
        QTest::newRow("VYR-C-S unipolar") << QString::fromLatin1(StationBench::VyrCSSerial) << false;
        QTest::newRow("VYR-C-S bipolar") << QString::fromLatin1(StationBench::VyrCSSerial) << true;
    }
    void amplitudeSteps()
    {
        QFETCH(QString, serial);
        QFETCH(bool, bipolar);
        Fixture dut(serial);
        const VYRTestLimits& limits = dut.limits();
        // Unlike continuity, the sweep runs with the resistor off and the divider on.
        dut.prepare(false, true);
        // Mode 0, unmodulated, at 100 Hz, with the polarity taken from the row.
        dut.runProgram(0, bipolar, false, 100);
        const QString prefix = bipolar ? "Bipolar" : "Unipolar";
        // Supply current is checked only at steps 0, 9 and 14, against limit names built from the
        // polarity, for example BipolarMidVSupplyCurrent at step 9.
        const QHash<int, QString> currents = {{0, prefix + "MinVSupplyCurrent"},
                                              {9, prefix + "MidVSupplyCurrent"},
                                              {14, prefix + "MaxVSupplyCurrent"}};
        // Steps 0 to 14 inclusive, fifteen amplitudes, each checked on every voltage channel of
        // the model.
        for (int step = 0; step <= 14; ++step) {
            dut.setAmplitude(step);
            if (currents.contains(step))
                QVERIFY_TIGHT(dut.system().supplyCurrent, limits.getRange(currents.value(step)),
                              currents.value(step));
            for (int channel : dut.voltageChannels()) {
                const Interval span = dut.waveform(channel).valueRange();
                // In unipolar mode the low end of the waveform must stay in the zero-voltage band
                // at every step; in bipolar mode both ends follow per-step limits.
                const LimitRange low = bipolar ? limits.getBipolarNegVoltageRange(step)
                                               : limits.getRange("MeasuredZeroChannelVoltage");
                const LimitRange high =
                    bipolar ? limits.getBipolarPosVoltageRange(step) : limits.getUnipolarVoltageRange(step);
                const QString where = QStringLiteral("CH%1 step %2").arg(channel + 1).arg(step);
                QVERIFY_TIGHT(span.minimum, low, where + " min");
                QVERIFY_TIGHT(span.maximum, high, where + " max");
                // Also inside 27.1 +/- 0.7 V, the other reading of the step-14 limit.
                if (step == 14 && !bipolar)
                    QVERIFY(span.maximum >= 26.4 && span.maximum <= 27.8);
            }
        }
        // After the sweep the output is still at step 14 and 100 Hz; the measured frequency must
        // be valid and lie within 99 to 101 Hz, one percent either side.
        for (int channel : dut.voltageChannels()) {
            const Interval range = dut.frequency(channel, 3).frequencyRange();
            QVERIFY(range.valid && range.minimum >= 99 && range.maximum <= 101);
        }
        dut.instruct(Stop);
        // After Stop, the peak on the first voltage channel must fall below 0.1.
        QCOMPARE(dut.waveform(dut.voltageChannels().first()).valueRange().maximum < 0.1, true);
    }

    // Bursts that a 16-bit counter at range 3 cannot time: the station answers at range 4.
    void modulatedOutput_data() { addModels(); }
    void modulatedOutput()
    {
        QFETCH(QString, serial);
        Fixture dut(serial);
        const VYRTestLimits& limits = dut.limits();
        // Only test mode is entered here, with no backlight, resistor or divider setting, unlike
        // prepare.
        QVERIFY(dut.device().enterTestMode().isOk());
        dut.runProgram(0, false, true, 100);
        dut.setAmplitude(14);
        for (int channel : dut.voltageChannels()) {
            const Interval span = dut.waveform(channel).valueRange();
            QVERIFY_TIGHT(span.minimum, limits.getRange("MeasuredZeroChannelVoltage"), "modulated min");
            QVERIFY_TIGHT(span.maximum, limits.getUnipolarVoltageRange(14), "modulated max");
            const VYRTestStationFrequency frequency = dut.frequency(channel, 3);
            QCOMPARE(frequency.range(), 4);
            // The low modulation frequency and the median frequency of the bursts are checked
            // against separate limits.
            QVERIFY_TIGHT(frequency.modulationFrequency(), limits.getRange("MeasuredChannelLoModFrequency"),
                          "mod low");
            QVERIFY_TIGHT(frequency.medianFrequency(), limits.getRange("MeasuredChannelHiModFrequency"),
                          "mod high");
        }
    }

    // Current on CH2: through the sense resistor when it is on, from the terminal voltage
    // when the channel is open.
    void currentOutput_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("supplyLimit");
        // Mode 1 (VYR-D, both outputs) also checks CH1 voltage, while mode 2 (VYR-C-S, current
        // only) does not; each row names its own supply-current limit.
        QTest::newRow("VYR-D HW2, both")
            << QString::fromLatin1(StationBench::VyrDSerial) << 1 << "UnipolarMaxBothSupplyCurrent";
        QTest::newRow("VYR-C-S, current")
            << QString::fromLatin1(StationBench::VyrCSSerial) << 2 << "CurrentTestBrightSupplyCurrent";
    }
    void currentOutput()
    {
        QFETCH(QString, serial);
        QFETCH(int, mode);
        QFETCH(QString, supplyLimit);
        Fixture dut(serial);
        const VYRTestLimits& limits = dut.limits();
        // The sense resistor is on from the start, so the device reports CH2 as shorted while the
        // output runs.
        dut.prepare(true, false);
        dut.runProgram(mode, false, false, 100);
        dut.setAmplitude(14);
        QVERIFY_TIGHT(dut.system().supplyCurrent, limits.getRange(supplyLimit), supplyLimit);
        if (mode == 1) {
            const Interval voltage = dut.waveform(VYST::CH1Voltage).valueRange();
            QVERIFY_TIGHT(voltage.maximum, limits.getUnipolarVoltageRange(14), "CH1 max");
        }
        // The current's minimum must be in the zero band and its maximum in the shorted band.
        const Interval current = dut.waveform(VYST::CH2Current).valueRange();
        QVERIFY_TIGHT(current.minimum, limits.getRange("MeasuredZeroChannelCurrent"), "CH2 current min");
        QVERIFY_TIGHT(current.maximum, limits.getRange("MeasuredShortedChannelCurrent"), "CH2 current max");
        VYRTestInfo info = dut.info();
        QVERIFY(info.isShorted());
        QVERIFY_TIGHT(double(info.measuredCurrent()), limits.getRange("ReportedShortedChannelCurrent"),
                      "shorted");

        QVERIFY(dut.station().ch2ResistorOff().isOk());
        info = dut.info();
        QVERIFY(!info.isShorted());
        QVERIFY_TIGHT(double(info.measuredCurrent()), limits.getRange("ReportedOpenChannelCurrent"), "open");
        // With the channel open, the average current must stay below 5 in magnitude, while the CH2
        // current input still shows the 100 Hz output within one percent.
        QVERIFY(qAbs(dut.waveform(VYST::CH2Current).average()) < 5);
        const Interval range = dut.frequency(VYST::CH2Current, 3).frequencyRange();
        QVERIFY(range.valid && range.minimum >= 99 && range.maximum <= 101);
    }

    void outputFrequencies_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("hertz");
        QTest::addColumn<int>("range");
        // Three frequencies per model: 100 Hz uses counter range 3, and the two higher ones use
        // range 0.
        for (const char* serial : {StationBench::VyrDSerial, StationBench::VyrCSSerial}) {
            QTest::addRow("%s 100 Hz", serial) << QString::fromLatin1(serial) << 100 << 3;
            QTest::addRow("%s 1000 Hz", serial) << QString::fromLatin1(serial) << 1000 << 0;
            QTest::addRow("%s 10000 Hz", serial) << QString::fromLatin1(serial) << 10000 << 0;
        }
    }
    void outputFrequencies()
    {
        QFETCH(QString, serial);
        QFETCH(int, hertz);
        QFETCH(int, range);
        Fixture dut(serial);
        QVERIFY(dut.device().enterTestMode().isOk());
        dut.runProgram(0, false, false, hertz);
        dut.setAmplitude(9);
        const VYRTestStationFrequency frequency = dut.frequency(VYST::CH1Voltage, range);
        // Unlike the modulated bursts, an unmodulated output keeps the requested range.
        QCOMPARE(frequency.range(), range);
        const Interval span = frequency.frequencyRange();
        // Allows 0.5 percent either way: at 1000 Hz the span must lie inside 995 to 1005.
        QVERIFY2(span.valid && span.minimum >= hertz * 0.995 && span.maximum <= hertz * 1.005,
                 qPrintable(QStringLiteral("%1 .. %2").arg(span.minimum).arg(span.maximum)));
    }

    // What bench.json gives a device shows where the production test looks for it.
    void deviations_data()
    {
        QTest::addColumn<QJsonObject>("deviations");
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("tolerated");
        // Each row gives one deviation, the check that sees it, and whether the tolerant band
        // still accepts it; the tight band must reject it in every row.
        QTest::newRow("supply current offset") << QJsonObject{{"supplyCurrentMa", 28}} << "bright" << true;
        QTest::newRow("wrong amplitude at step 14")
            << QJsonObject{{"amplitudeStep", 14}, {"amplitudeErrorV", -1.5}} << "step 14" << false;
        QTest::newRow("dead CH2") << QJsonObject{{"deadChannel", 2}} << "step 14" << false;
        QTest::newRow("frequency error") << QJsonObject{{"frequencyErrorPpm", 25000}} << "frequency" << false;
        QTest::newRow("weak current source") << QJsonObject{{"channelCurrentMa", -20}} << "shorted" << true;
    }
    void deviations()
    {
        QFETCH(QJsonObject, deviations);
        QFETCH(QString, check);
        QFETCH(bool, tolerated);
        // Always the VYR-D serial, whose changes entry carries the row's object under
        // "deviations".
        const QString serial = QString::fromLatin1(StationBench::VyrDSerial);
        Fixture dut(serial, {{serial, QJsonObject{{"deviations", deviations}}}});
        const VYRTestLimits& limits = dut.limits();
        QVERIFY(dut.device().enterTestMode().isOk());
        dut.instruct(VYRTestInstruction::BrightBacklight);
        double value = 0;
        LimitRange range;
        // check selects what is measured: bright supply current, shorted CH2 peak current with the
        // resistor on, mean frequency at 100 Hz, or CH2 peak voltage at step 14.
        if (check == "bright") {
            value = dut.system().supplyCurrent;
            range = limits.getRange("BrightSupplyCurrent");
        } else if (check == "shorted") {
            QVERIFY(dut.station().ch2ResistorOn().isOk());
            dut.runProgram(1, false, false, 100);
            value = dut.waveform(VYST::CH2Current).valueRange().maximum;
            range = limits.getRange("MeasuredShortedChannelCurrent");
        } else {
            dut.runProgram(0, false, false, 100);
            dut.setAmplitude(14);
            if (check == "frequency") {
                value = dut.frequency(VYST::CH1Voltage, 3).meanFrequency();
                // Both bands are set to 99 .. 101 Hz, so a frequency row can pass only with
                // tolerated false.
                range.tight = range.tolerant = Interval(99, 101);
            } else {
                value = dut.waveform(VYST::CH2Voltage).valueRange().maximum;
                range = limits.getUnipolarVoltageRange(14);
            }
        }
        // The tight band must reject the value, and the tolerant band then decides the row's
        // expected outcome.
        QVERIFY2(!range.tight.contains(value), qPrintable(QString::number(value)));
        QCOMPARE(range.tolerant.contains(value), tolerated);
    }

    void statusRecordThatNeverComes()
    {
        const QString serial = QString::fromLatin1(StationBench::VyrCSSerial);
        // noStatusRecord is set for this device, so getTestInfo must report failure after test
        // mode is entered.
        Fixture dut(serial, {{serial, QJsonObject{{"deviations", QJsonObject{{"noStatusRecord", true}}}}}});
        QVERIFY(dut.device().enterTestMode().isOk());
        VYRTestInfo info;
        QVERIFY(!dut.device().getTestInfo(info).isOk());
    }
};

TARVO_TEST_CLASS(HealthyDeviceTest)
#include "HealthyDeviceTest.moc"
