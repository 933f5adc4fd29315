/*
 * Checks the production-test limits that VYRTestLimits builds for each supported model.
 * Data-driven slots pair a DeviceDescriptor with the range names, values or numbers it must yield.
 * Each test builds a fresh VYRTestLimits from that descriptor and reads it back through hasRange,
 * getRange, hasValue, getValue and the per-step voltage tables. Two more slots read the limits
 * resource directly: one checks its layout line by line, the other parses each data line on its
 * own to show that every line reads. Intervals are compared through sameInterval, with a small
 * tolerance, not with exact equality.
 */
#include "TestRegistry.h"
#include "teststation/VYRTestLimits.h"

#include <QFile>
#include <QtTest>

namespace {
// Shared by several tests; the two numbers are the product number and the hardware revision, the
// pair the row titles call VYR-D HW2 and VYR-C-S.
const DeviceDescriptor VyrD(51, 2);
const DeviceDescriptor VyrCS(16, 2);

// Every limit the production test looks up, by the models it tests.
const QStringList CommonRanges = {"SupplyVoltage",
                                  "DUTSupplyVoltageLoCurrent",
                                  "DUTSupplyVoltageHiCurrent",
                                  "ChargeSupplyCurrent",
                                  "DimSupplyCurrent",
                                  "BrightSupplyCurrent",
                                  "ConinuityTestBrightSupplyCurrent",
                                  "UnipolarMinVSupplyCurrent",
                                  "UnipolarMidVSupplyCurrent",
                                  "UnipolarMaxVSupplyCurrent",
                                  "BipolarMinVSupplyCurrent",
                                  "BipolarMidVSupplyCurrent",
                                  "BipolarMaxVSupplyCurrent",
                                  "MeasuredShortedChannelCurrent",
                                  "MeasuredZeroChannelCurrent",
                                  "ReportedShortedChannelCurrent",
                                  "ReportedOpenChannelCurrent",
                                  "MeasuredZeroChannelVoltage",
                                  "MeasuredChannelRippleFrequency",
                                  "MeasuredChannelLoModFrequency",
                                  "MeasuredChannelHiModFrequency",
                                  "OutputFrequency100Hz",
                                  "OutputFrequency1000Hz",
                                  "OutputFrequency10000Hz"};

// True only for a valid interval whose two bounds both lie within 1e-9 of the expected ones. The
// tolerance lets bounds the tests compute in floating point, such as 19.55 - 0.7, match. An
// invalid interval never matches, even if its bounds agree.
bool sameInterval(const Interval& interval, double min, double max)
{
    return interval.valid && qAbs(interval.minimum - min) < 1e-9 && qAbs(interval.maximum - max) < 1e-9;
}
} // namespace

// The limits the production test checks against, for each model it serves.
class TestLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row adds to the shared list the one range that only its model's list uses: list A gets
    // UnipolarMaxBothSupplyCurrent, list B gets CurrentTestBrightSupplyCurrent.
    void everyLimitTheRunUsesIsThere_data()
    {
        QTest::addColumn<DeviceDescriptor>("descriptor");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("VYR-D HW2, list A")
            << VyrD << (CommonRanges + QStringList{"UnipolarMaxBothSupplyCurrent"});
        QTest::newRow("VYR-C-S, list B")
            << VyrCS << (CommonRanges + QStringList{"CurrentTestBrightSupplyCurrent"});
    }
    // For every name it requires that the range exists, that both intervals are valid, and that
    // the tolerant interval encloses the tight one. It then checks the single value and that every
    // one of the AmplitudeSteps entries exists in all three voltage tables.
    void everyLimitTheRunUsesIsThere()
    {
        QFETCH(DeviceDescriptor, descriptor);
        QFETCH(QStringList, ranges);
        const VYRTestLimits limits(descriptor);
        for (const QString& name : ranges) {
            // The range name is the failure text, so a missing or malformed entry names itself in
            // the test output.
            QVERIFY2(limits.hasRange(name), qPrintable(name));
            const LimitRange range = limits.getRange(name);
            QVERIFY2(range.tight.valid && range.tolerant.valid, qPrintable(name));
            // The tolerant interval holds the tight one.
            QVERIFY2(range.tolerant.minimum <= range.tight.minimum &&
                         range.tight.maximum <= range.tolerant.maximum,
                     qPrintable(name));
        }
        QVERIFY(limits.hasValue("MeasuredChannelRippleCurrent"));
        // QCOMPARE on doubles is a fuzzy compare; the value must be the 30 that resourceLayout
        // finds on the DEFAULT value line.
        QCOMPARE(limits.getValue("MeasuredChannelRippleCurrent"), 30.0);
        for (int step = 0; step < VYRTestLimits::AmplitudeSteps; ++step) {
            QVERIFY(limits.getUnipolarVoltageRange(step).tight.valid);
            QVERIFY(limits.getBipolarPosVoltageRange(step).tolerant.valid);
            QVERIFY(limits.getBipolarNegVoltageRange(step).tight.valid);
        }
    }

    // Two rows cover the models that have their own lines, and two descriptors fall back to
    // DEFAULT. VYR-D HW1 shares product number 51 with VYR-D but gets the DEFAULT key. The
    // shorted-channel maximum and the continuity minimum show what a model line overrides; the two
    // booleans show which model-only ranges were added.
    void modelLinesOverrideOrAdd_data()
    {
        QTest::addColumn<DeviceDescriptor>("descriptor");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("shortedMax");
        QTest::addColumn<double>("continuityMin");
        QTest::addColumn<bool>("hasBoth");
        QTest::addColumn<bool>("hasCurrentTest");
        QTest::newRow("VYR-C-S") << VyrCS << "VYRCS" << 200.0 << 225.0 << false << true;
        QTest::newRow("VYR-D HW2") << VyrD << "VYRD" << 195.0 << 220.0 << true << false;
        QTest::newRow("VYR-D HW1 reads the defaults only")
            << DeviceDescriptor(51, 1) << "DEFAULT" << 195.0 << 220.0 << false << false;
        QTest::newRow("VYR-C") << DeviceDescriptor(16, 1) << "DEFAULT" << 195.0 << 220.0 << false << false;
    }
    // modelKey must map each descriptor to the row's key. VYR-D HW2 keeps the default 195 and 220,
    // while VYR-C-S replaces them with 200 and 225. ChargeSupplyCurrent is checked for every
    // model: its tolerant band widens on one side only, with -480 kept and -400 loosened to -350.
    void modelLinesOverrideOrAdd()
    {
        QFETCH(DeviceDescriptor, descriptor);
        QFETCH(QString, key);
        QFETCH(double, shortedMax);
        QFETCH(double, continuityMin);
        QFETCH(bool, hasBoth);
        QFETCH(bool, hasCurrentTest);
        QCOMPARE(VYRTestLimits::modelKey(descriptor), key);
        const VYRTestLimits limits(descriptor);
        // The tight minimum of 170 is the same for every row; only the maximum differs per model.
        QVERIFY(sameInterval(limits.getRange("MeasuredShortedChannelCurrent").tight, 170, shortedMax));
        QCOMPARE(limits.getRange("ConinuityTestBrightSupplyCurrent").tight.minimum, continuityMin);
        QCOMPARE(limits.hasRange("UnipolarMaxBothSupplyCurrent"), hasBoth);
        QCOMPARE(limits.hasRange("CurrentTestBrightSupplyCurrent"), hasCurrentTest);
        if (hasBoth)
            QVERIFY(sameInterval(limits.getRange("UnipolarMaxBothSupplyCurrent").tight, 270, 310));
        if (hasCurrentTest)
            QVERIFY(sameInterval(limits.getRange("CurrentTestBrightSupplyCurrent").tolerant, 200, 260));
        const LimitRange charge = limits.getRange("ChargeSupplyCurrent");
        QVERIFY(sameInterval(charge.tight, -480, -400));
        QVERIFY(sameInterval(charge.tolerant, -480, -350));
    }

    // The programs' output frequency has no warning band: tight and tolerant are the same.
    void outputFrequencyLimits_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        // The band is ±1% at 100 Hz (99 to 101) and ±0.5% at 1 kHz and 10 kHz (995 to 1005, 9950
        // to 10050).
        QTest::newRow("100 Hz") << 100 << 99.0 << 101.0;
        QTest::newRow("1 kHz") << 1000 << 995.0 << 1005.0;
        QTest::newRow("10 kHz") << 10000 << 9950.0 << 10050.0;
    }
    void outputFrequencyLimits()
    {
        QFETCH(int, frequency);
        QFETCH(double, min);
        QFETCH(double, max);
        // The same row is checked against both models, so neither may have a band of its own for
        // these ranges.
        for (const DeviceDescriptor& descriptor : {VyrD, VyrCS}) {
            const LimitRange range =
                VYRTestLimits(descriptor).getRange(QStringLiteral("OutputFrequency%1Hz").arg(frequency));
            QVERIFY(sameInterval(range.tight, min, max));
            QVERIFY(sameInterval(range.tolerant, min, max));
        }
    }

    void voltageTables_data()
    {
        // table picks the getter in voltageTables: 0 unipolar, 1 bipolar positive, 2 bipolar
        // negative.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("centre");
        // The unipolar centre is 4.7 + 1.65 x step: 27.8 V at step 14.
        QTest::newRow("unipolar 0") << 0 << 0 << 4.7;
        // 4.7 + 1.65 × 9 = 19.55.
        QTest::newRow("unipolar 9") << 0 << 9 << 19.55;
        QTest::newRow("unipolar 14") << 0 << 14 << 27.8;
        // The bipolar rows go from 4.7 V at step 0 to 18.7 V at step 14; the negative table
        // expects the same centres with the sign flipped.
        QTest::newRow("bipolar positive 0") << 1 << 0 << 4.7;
        QTest::newRow("bipolar positive 14") << 1 << 14 << 18.7;
        QTest::newRow("bipolar negative 0") << 2 << 0 << -4.7;
        QTest::newRow("bipolar negative 14") << 2 << 14 << -18.7;
    }
    void voltageTables()
    {
        QFETCH(int, table);
        QFETCH(int, step);
        QFETCH(double, centre);
        // Only the VYR-D limits are read for the tables.
        const VYRTestLimits limits(VyrD);
        const LimitRange range = table == 0   ? limits.getUnipolarVoltageRange(step)
                                 : table == 1 ? limits.getBipolarPosVoltageRange(step)
                                              : limits.getBipolarNegVoltageRange(step);
        // Every step has a tight band of ±0.7 V and a tolerant band of ±1.0 V around its centre.
        // At unipolar step 9 that gives 18.85 to 20.25 and 18.55 to 20.55.
        QVERIFY(sameInterval(range.tight, centre - 0.7, centre + 0.7));
        QVERIFY(sameInterval(range.tolerant, centre - 1.0, centre + 1.0));
    }

    // The resource as operators and maintainers read it: groups under comments, columns
    // aligned, the value line with tabs.
    void resourceLayout()
    {
        // The leading colon makes QFile read from the Qt resource system, not from disk.
        QFile file(":TestLimits.txt");
        QVERIFY(file.open(QFile::ReadOnly | QFile::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QCOMPARE(lines.first(), QStringLiteral("# --- RANGES ---"));
        // These headings must appear in this order, after the ranges header that opens the file
        // and up to the values header.
        const QStringList groups = {
            "# Supply Voltage",         "# Supply Current",     "# Channel Current", "# Channel Voltage",
            "# Channel Current Ripple", "# Channel modulation", "# VYR-D",           "# VYR-C-S",
            "# --- VALUES ---"};
        int previous = -1;
        for (const QString& group : groups) {
            // indexOf gives -1 for a missing heading, which fails the check against previous in
            // the same way a heading out of order does; previous starts at -1.
            const int at = lines.indexOf(group);
            QVERIFY2(at > previous, qPrintable(group));
            previous = at;
        }
        // The value line is matched exactly, with a tab on each side of every colon.
        QVERIFY(lines.contains("DEFAULT\t:\tValue\t:\tMeasuredChannelRippleCurrent\t:\t30"));
        // Every range line must put its first '|' in the same column. column starts at -1, so the
        // first range line sets it, and the last check fails if no range line was found at all.
        int column = -1;
        for (const QString& line : lines) {
            if (!line.contains(": Range :"))
                continue;
            const int bar = line.indexOf('|');
            QVERIFY2(column < 0 || bar == column, qPrintable(line));
            column = bar;
        }
        QVERIFY(column > 0);
    }

    // A line that does not read as a range or a value is left out, the others are kept; the
    // resource has no such line.
    void unreadableLinesAreLeftOut()
    {
        // These lines cover a non-numeric bound, a range with three numbers instead of four, a
        // non-numeric value and an unknown kind, followed by two well-formed lines; VYRD is passed
        // as the model key they are written for.
        const VYRTestLimits limits(QStringLiteral("VYRD : Range : Letter : 1 | x | 3 | 4\n"
                                                  "VYRD : Range : Three : 1 | 2 | 3\n"
                                                  "VYRD : Value : Word : many\n"
                                                  "VYRD : Other : Kind : 1\n"
                                                  "VYRD : Range : Good : 1 | 2 | 3 | 4\n"
                                                  "VYRD : Value : Count : 7"),
                                   QStringLiteral("VYRD"));
        QVERIFY(!limits.hasRange("Letter") && !limits.hasRange("Three") && !limits.hasValue("Word"));
        QVERIFY(!limits.hasRange("Kind") && !limits.hasValue("Kind"));
        // The third and fourth numbers of a range line are the tolerant bounds, so 1 | 2 | 3 | 4
        // gives a tolerant interval of 3 to 4.
        QCOMPARE(limits.getRange("Good").tolerant.minimum, 3.0);
        QCOMPARE(limits.getRange("Good").tolerant.maximum, 4.0);
        QCOMPARE(limits.getValue("Count"), 7.0);

        QFile file(":TestLimits.txt");
        QVERIFY(file.open(QFile::ReadOnly | QFile::Text));
        // Each data line is parsed alone with its own model field as the key, so a line that fails
        // to read leaves its name missing. Blank lines, comments and lines that ':' does not split
        // into exactly four fields are skipped.
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QStringList fields = line.split(':');
            if (line.isEmpty() || line.startsWith('#') || fields.size() != 4)
                continue;
            const VYRTestLimits one(line, fields.at(0).trimmed());
            const QString name = fields.at(2).trimmed();
            QVERIFY2(one.hasRange(name) || one.hasValue(name), qPrintable(line));
        }
    }
};

TARVO_TEST_CLASS(TestLimitsTest)
#include "TestLimitsTest.moc"
