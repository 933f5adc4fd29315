/*
 * Tests VYRCalibrationFlow's zero and gain calibrations by running them against a fake station and
 * a fake prompter that write into one shared log, so each test can compare the exact order of
 * switching, waiting, measuring, prompting and writing. Measurements come from a queue taken in
 * order, one operation can be made to fail by name, and one prompt can be cancelled by its index.
 * Tests check the record written, the outcome's status, message and supply note, and the static
 * scaleFactor's rounding and range.
 */
#include "TestRegistry.h"
#include "teststation/VYRCalibrationFlow.h"

#include <QTest>
#include <deque>

namespace {

using Flow = VYRCalibrationFlow;

// Records every operation and prompt in order; answers measurements from a queue and fails
// the operation named in `failing`.
class FakeStation : public Flow::IStation
{
public:
    // Returns the record last written, or the one a test preset, which the flow reports as the
    // value each new one replaces.
    Flow::Record calibration() override { return stored; }
    DeviceResult supplyOn() override { return step("supplyOn"); }
    DeviceResult supplyOff() override { return step("supplyOff"); }
    // QString::arg on a double drops trailing zeros, so 4.0 logs as supply 4 and 0.5 as supply
    // 0.5.
    DeviceResult updateSupply(double volts) override { return step(QString("supply %1").arg(volts)); }
    DeviceResult ch2DividerOn() override { return step("dividerOn"); }
    DeviceResult ch2DividerOff() override { return step("dividerOff"); }
    DeviceResult ch2ResistorOn() override { return step("resistorOn"); }
    DeviceResult ch2ResistorOff() override { return step("resistorOff"); }
    // A queued average is taken only on success; a failed measure leaves both the queue and
    // averages untouched.
    DeviceResult measureRawAverages(Flow::RawAverages& averages) override
    {
        const DeviceResult result = step("measure");
        if (result.isOk() && !raw.empty()) {
            averages = raw.front();
            raw.pop_front();
        }
        return result;
    }
    DeviceResult writeCalibration(const Flow::Record& record) override
    {
        // The write is counted and the record stored before step runs, so a failing write still
        // counts and replaces stored.
        ++writes;
        stored = record;
        return step("write");
    }
    // Logs the delay without waiting, so the tests run at once.
    void wait(int milliseconds) override { log << QString("wait %1").arg(milliseconds); }

    // Each operation lands in the log under its name; failing is empty by default and no name is
    // empty, so nothing fails unless a test names it.
    DeviceResult step(const QString& name)
    {
        log << name;
        // The failure's text is what the flow must pass on as its message.
        return name == failing ? DeviceResult(QStringLiteral("Busy streaming")) : DeviceResult();
    }

    Flow::Record stored;
    std::deque<Flow::RawAverages> raw;
    QString failing;
    QStringList log;
    int writes = 0;
};

// Answers prompts in order; the prompt numbered `cancelAt` (counting from 0) is cancelled.
class FakePrompter : public Flow::IPrompter
{
public:
    // Writes into the station's log so prompts and operations interleave in one list.
    FakePrompter(FakeStation& station, QList<double> readings)
        : m_station(station)
        , m_readings(std::move(readings))
    {
    }
    bool inform(const QString& title, const QString& text) override
    {
        m_station.log << QString("[%1] %2").arg(title, text);
        return next();
    }
    bool askReading(const QString& title, const QString& label, double maximum, double& value) override
    {
        m_station.log << QString("ask %1 / %2 <= %3").arg(title, label).arg(maximum);
        // When the readings run out, the value is 0.
        value = m_readings.isEmpty() ? 0 : m_readings.takeFirst();
        return next();
    }
    bool confirm(const QString& title, const QString& text) override
    {
        // Only the title is logged; the full text is kept in confirmation for the tests to
        // inspect.
        m_station.log << QString("confirm %1").arg(title);
        confirmation = text;
        return next();
    }
    QString confirmation;
    int cancelAt = -1;

private:
    // Post-increment compares the prompt's index from 0 before counting it; the default -1 never
    // matches, so no prompt is cancelled.
    bool next() { return m_prompts++ != cancelAt; }

    FakeStation& m_station;
    QList<double> m_readings;
    int m_prompts = 0;
};

Flow::RawAverages uniform(int value)
{
    Flow::RawAverages averages;
    for (int type = 0; type < Flow::TypeCount; ++type)
        averages.insert(type, value);
    return averages;
}

// Raw averages that differ per type, so a value taken from the wrong measurement or type shows.
Flow::RawAverages distinct(int base)
{
    Flow::RawAverages averages;
    for (int type = 0; type < Flow::TypeCount; ++type)
        averages.insert(type, base + type);
    return averages;
}

} // namespace

class CalibrationFlowTest : public QObject
{
    Q_OBJECT
private slots:
    // Each type's offset comes from the measurement taken in the step that prepares it.
    void zerosFollowTheStepsAndTakeEachOffsetFromItsStep()
    {
        FakeStation station;
        // Scale factors are preset to show that zeros leave them as read; type 5 has an old offset
        // of -9 and the rest have none.
        station.stored.scaleFactor = {{0, 20}, {1, 21}, {2, 22}, {3, 23}, {4, 24}, {5, 25}, {6, 26}};
        station.stored.zeroOffset.insert(5, -9);
        // One average per measure: the Nth measurement gives type t the value 10N + t.
        station.raw = {distinct(10), distinct(20), distinct(30), distinct(40)};
        FakePrompter prompter(station, {});
        const Flow::Outcome outcome = Flow(station, prompter).calibrateZeros();

        QCOMPARE(int(outcome.status), int(Flow::Status::Done));
        QCOMPARE(
            station.log,
            QStringList({"[Cal Zero] Disonnect the external 5V supply.", "supplyOff", "wait 500", "measure",
                         "[Cal Zero] Connect the external 5V supply.", "supplyOn", "wait 500", "measure",
                         "dividerOn", "resistorOff",
                         "[Cal Zero] Connect supply + output to all 4 channel inputs.", "wait 500", "measure",
                         "dividerOff", "resistorOn", "wait 500", "measure", "confirm Cal Zero", "write"}));
        // Types 3 and 6 come from the first measurement, supply off (13, 16); type 4 from the
        // second, supply on (24); types 0 and 1 from the third, after dividerOn (30, 31); type 2
        // from the fourth, after resistorOn (42); type 5 is never measured and keeps -9.
        const QMap<int, int> offsets{{0, 30}, {1, 31}, {2, 42}, {3, 13}, {4, 24}, {5, -9}, {6, 16}};
        QCOMPARE(station.stored.zeroOffset, offsets);
        // The operator saw each type by name, its new value beside the one it replaces.
        QVERIFY2(prompter.confirmation.startsWith("Write these zero offsets into the test station?\n"
                                                  "#0 CH1 Voltage: 30 (was none)\n"),
                 qPrintable(prompter.confirmation));
        // Type 5 shows -9 as both new and old value, since it is carried over unmeasured.
        QVERIFY(prompter.confirmation.endsWith(
            "\n#5 Charge Voltage: -9 (was -9)\n#6 External 5V: 16 (was none)"));
        // The scale factors are carried over unchanged.
        QCOMPARE(station.stored.scaleFactor.value(4), 24);
        QCOMPARE(outcome.message, QStringLiteral("Calibration done:\n#0   Offset = 30\n#1   Offset = 31\n"
                                                 "#2   Offset = 42\n#3   Offset = 13\n#4   Offset = 24\n"
                                                 "#5   Offset = -9\n#6   Offset = 16"));
    }

    // With no calibration read before, the record still carries all seven types of both kinds.
    void zerosOfAllZeroAveragesWriteAZeroRecord()
    {
        FakeStation station;
        // Four all-zero measurements and no preset record, so nothing comes from an earlier
        // calibration.
        station.raw = {uniform(0), uniform(0), uniform(0), uniform(0)};
        FakePrompter prompter(station, {});
        QCOMPARE(int(Flow(station, prompter).calibrateZeros().status), int(Flow::Status::Done));
        QCOMPARE(station.writes, 1);
        for (int type = 0; type < Flow::TypeCount; ++type) {
            // A default of 99 tells a missing entry from a stored 0, so every type must be present
            // in both maps.
            QCOMPARE(station.stored.zeroOffset.value(type, 99), 0);
            QCOMPARE(station.stored.scaleFactor.value(type, 99), 0);
        }
    }

    void gainsFollowTheStepsAndTheFormula()
    {
        FakeStation station;
        // Offsets are preset so each factor subtracts a known zero; type 5 is not calibrated here
        // and keeps its preset factor of 77.
        station.stored.zeroOffset = {{0, 2}, {1, -3}, {2, 4}, {3, 0}, {4, -6}, {5, 7}, {6, 1}};
        station.stored.scaleFactor.insert(5, 77);
        Flow::RawAverages first;
        first.insert(6, 1001); // ext 5 V: 16 × 5012 / 1000 = 80.19 → 80
        first.insert(3, 800);  // supply: 16 × 4003 / 800 = 80.06 → 80
        Flow::RawAverages second;
        second.insert(0, 1602); // 16 × 4003 / 1600 = 40.03 → 40
        second.insert(1, 1997); // 16 × 4003 / 2000 = 32.02 → 32
        Flow::RawAverages third;
        third.insert(2, -1596); // 16 × −(0.501 × 1000) / −1600 = 5.01 → 5
        third.insert(4, 3994);  // 16 × 501 / 4000 = 2.004 → 2
        station.raw = {first, second, third};
        // Readings typed in volts: the external 5 V, the supply at 4 V, then the supply at 0.5 V.
        FakePrompter prompter(station, {5.012, 4.003, 0.501});
        const Flow::Outcome outcome = Flow(station, prompter).calibrateGains();

        QCOMPARE(int(outcome.status), int(Flow::Status::Done));
        QCOMPARE(
            station.log,
            QStringList({"[Cal Gain] Connect the external 5V supply. Remove any connections from the supply "
                         "output.",
                         "supply 4",
                         "supplyOn",
                         "ask Measure external 5V / Ext 5V <= 6",
                         "ask Measure supply output / Supply output <= 5",
                         "wait 500",
                         "measure",
                         "dividerOn",
                         "resistorOff",
                         "[Cal Gain] Connect supply + output to all 2 channel + inputs.\nConnect supply - "
                         "output to all 2 channel - inputs.",
                         "wait 500",
                         "measure",
                         "supply 0.5",
                         "wait 500",
                         "dividerOff",
                         "resistorOn",
                         "ask Measure supply output / Supply output <= 5",
                         "wait 500",
                         "measure",
                         "confirm Cal Gain",
                         "write"}));
        // The second measurement reuses the 4.003 reading asked once before the first measurement;
        // type 2 gets a positive factor from a negative average because its reference is negated.
        const QMap<int, int> factors{{0, 40}, {1, 32}, {2, 5}, {3, 80}, {4, 2}, {5, 77}, {6, 80}};
        QCOMPARE(station.stored.scaleFactor, factors);
        // Gains leave the zero offsets as they were read.
        QCOMPARE(station.stored.zeroOffset.value(1), -3);
        QVERIFY2(outcome.message.startsWith("Calibration done:\n#0   SF=40\n#1   SF=32\n"),
                 qPrintable(outcome.message));
    }

    // The factor is 16 × reference / (raw − zero), rounded half up, and must lie in 0 to 255.
    void scaleFactorRoundsHalfUpAndRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<double>("reference");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("zero");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("factor");
        // 16 × 5000 / 1000 = 80 with nothing to round.
        QTest::newRow("exact") << 5000.0 << 1000 << 0 << true << 80;
        QTest::newRow("half rounds up") << 5.0 << 32 << 0 << true << 3; // 2.5
        QTest::newRow("below half") << 4.99 << 32 << 0 << true << 2;    // 2.495
        // 1010 − 10 = 1000, giving the same 80 as the exact row.
        QTest::newRow("zero offset counts") << 5000.0 << 1010 << 10 << true << 80;
        // 16 × 255 / 16 = 255, the largest value kept; 256 in the next row is refused.
        QTest::newRow("largest byte") << 255.0 << 16 << 0 << true << 255;
        QTest::newRow("too large") << 256.0 << 16 << 0 << false << 0;
        // Raw equal to the offset leaves nothing to divide by, and a negative difference gives a
        // negative factor; both are refused.
        QTest::newRow("raw equals offset") << 5000.0 << 12 << 12 << false << 0;
        QTest::newRow("negative") << 5000.0 << -1000 << 0 << false << 0;
    }

    void scaleFactorRoundsHalfUpAndRefusesWhatCannotBeStored()
    {
        QFETCH(double, reference);
        QFETCH(int, raw);
        QFETCH(int, zero);
        QFETCH(bool, valid);
        QFETCH(int, factor);
        int computed = 0;
        // The computed value is checked only when accepted; on refusal the test makes no claim
        // about it.
        QCOMPARE(Flow::scaleFactor(reference, raw, zero, computed), valid);
        if (valid)
            QCOMPARE(computed, factor);
    }

    // Whichever prompt or reading is cancelled, nothing reaches the station's record.
    void aCancelledPromptWritesNothing_data()
    {
        QTest::addColumn<bool>("gains");
        // Zeros ask four prompts, three instructions and the confirmation; gains ask six, two
        // instructions, three readings and the confirmation, so the rows cover each one.
        QTest::addColumn<int>("cancelAt");
        // The last prompt of each is the confirmation before writing.
        for (int i = 0; i < 4; ++i)
            QTest::addRow("zeros, prompt %d", i) << false << i;
        for (int i = 0; i < 6; ++i)
            QTest::addRow("gains, prompt %d", i) << true << i;
    }

    void aCancelledPromptWritesNothing()
    {
        QFETCH(bool, gains);
        QFETCH(int, cancelAt);
        FakeStation station;
        // Averages every step accepts, so only the cancel can stop the flow.
        Flow::RawAverages raw = uniform(gains ? 1000 : 100);
        // Type 2 is read against a negated reference, so it needs a negative average; with 1000
        // and no stored offsets every factor falls between 8 and 80, and 100 fits a zero offset.
        if (gains)
            raw.insert(2, -1000);
        // Four averages, enough for the four zero measurements; gains use three.
        for (int i = 0; i < 4; ++i)
            station.raw.push_back(raw);
        FakePrompter prompter(station, {5.0, 4.0, 0.5});
        prompter.cancelAt = cancelAt;
        Flow flow(station, prompter);
        const Flow::Outcome outcome = gains ? flow.calibrateGains() : flow.calibrateZeros();
        QCOMPARE(int(outcome.status), int(Flow::Status::Cancelled));
        QCOMPARE(station.writes, 0);
        QVERIFY(!station.log.contains("write"));
    }

    void aFailureStopsTheCalibrationWithItsMessage_data()
    {
        QTest::addColumn<bool>("gains");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<Flow::RawAverages>("raw");
        QTest::addColumn<QString>("message");
        // A failing operation's own text becomes the message.
        QTest::newRow("operation") << false << "resistorOff" << uniform(0) << "Busy streaming";
        QTest::newRow("measurement") << true << "measure" << uniform(0) << "Busy streaming";
        // All averages sit at 128, one above a zero offset's range; the first measurement, taken
        // with the supply off, fails on External 5V with a hint to disconnect it.
        QTest::newRow("offset beyond a byte")
            << false << "" << uniform(128)
            << "The raw average 128 of External 5V (type 6) is too large for a zero offset (-128 to 127).\n"
               "Disconnect the external 5 V supply from the test station, then run Cal Zeros again.";
        Flow::RawAverages loadedSupply = uniform(0);
        loadedSupply.insert(4, -300);
        // Only DUT Current is out of range, measured after the supply is switched on, and its hint
        // is about the load instead.
        QTest::newRow("current on the supply output")
            << false << "" << loadedSupply
            << "The raw average -300 of DUT Current (type 4) is too large for a zero offset (-128 to 127).\n"
               "Take the device under test out of the fixture and remove any load from the supply output, "
               "then "
               "run Cal Zeros again.";
        // With no stored offsets a raw 0 equals the zero offset; the typed 5.0 V appears in the
        // message as reference 5000.
        QTest::newRow("raw at the zero offset")
            << true << "" << uniform(0)
            << "No scale factor for External 5V (type 6): raw average 0, zero offset 0, reference 5000.\n"
               "Check the readings typed in and the connections asked for, then run Cal Gains again.";
    }

    void aFailureStopsTheCalibrationWithItsMessage()
    {
        QFETCH(bool, gains);
        QFETCH(QString, failing);
        QFETCH(Flow::RawAverages, raw);
        QFETCH(QString, message);
        FakeStation station;
        station.failing = failing;
        for (int i = 0; i < 4; ++i)
            station.raw.push_back(raw);
        FakePrompter prompter(station, {5.0, 4.0, 0.5});
        Flow flow(station, prompter);
        const Flow::Outcome outcome = gains ? flow.calibrateGains() : flow.calibrateZeros();
        // Each failure stops the flow before the write, whatever the step.
        QCOMPARE(int(outcome.status), int(Flow::Status::Failed));
        QCOMPARE(outcome.message, message);
        QCOMPARE(station.writes, 0);
    }

    // A calibration that stops after switching the supply says how it left it; one that stops
    // before says nothing about it.
    void aStoppedCalibrationSaysHowItLeftTheSupply_data()
    {
        QTest::addColumn<bool>("gains");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<Flow::RawAverages>("raw");
        QTest::addColumn<QString>("note");
        // The note reports the supply's state after the last switch the flow made, and is empty
        // when it made none.
        const QString off = "The station's supply is now Off: press \"Supply on\" to switch it on again.";
        const QString on = "The station's supply is now On.";
        Flow::RawAverages loadedSupply = uniform(0);
        loadedSupply.insert(4, -300);
        // 5018 at type 6 fails the first measurement, taken after supplyOff.
        QTest::newRow("external 5 V left connected") << false << "" << -1 << uniform(5018) << off;
        QTest::newRow("measurement after switching off") << false << "measure" << -1 << uniform(0) << off;
        // When supplyOff itself fails, the note stays empty.
        QTest::newRow("switching off failed") << false << "supplyOff" << -1 << uniform(0) << "";
        // The load is measured after supplyOn, so the supply is left on.
        QTest::newRow("load after switching on") << false << "" << -1 << loadedSupply << on;
        // Prompt 0 is the first instruction, before supplyOff.
        QTest::newRow("zeros cancelled before any switch") << false << "" << 0 << uniform(0) << "";
        // Prompt 3 is the confirmation, reached after the final supplyOn.
        QTest::newRow("zeros cancelled at the confirmation") << false << "" << 3 << uniform(0) << on;
        // Gains switch the supply on before asking the first reading, prompt 1.
        QTest::newRow("gains cancelled at a reading") << true << "" << 1 << uniform(1000) << on;
    }

    void aStoppedCalibrationSaysHowItLeftTheSupply()
    {
        QFETCH(bool, gains);
        QFETCH(QString, failing);
        QFETCH(int, cancelAt);
        QFETCH(Flow::RawAverages, raw);
        QFETCH(QString, note);
        FakeStation station;
        station.failing = failing;
        for (int i = 0; i < 4; ++i)
            station.raw.push_back(raw);
        FakePrompter prompter(station, {5.0, 4.0, 0.5});
        prompter.cancelAt = cancelAt;
        Flow flow(station, prompter);
        const Flow::Outcome outcome = gains ? flow.calibrateGains() : flow.calibrateZeros();
        // Rows mix failures and cancels, so only Done is ruled out.
        QVERIFY(outcome.status != Flow::Status::Done);
        QCOMPARE(outcome.supplyNote, note);
        QCOMPARE(station.writes, 0);
    }
};

TARVO_TEST_CLASS(CalibrationFlowTest)
#include "CalibrationFlowTest.moc"
