/*
 * Checks how VYRTestCheck judges measured values against limits. Each limit has a tight interval
 * and a tolerant interval. A value inside the tight one passes, a value inside only the tolerant
 * one warns and anything else fails. The check's text and message name the bounds, and each judged
 * value is kept as a measurement with a name, unit, intervals and outcome. The helpers build
 * limits with an empty key and waveforms from plain values. compareCheck reads the text, severity
 * and message columns that addResultColumns adds to each data table that uses it.
 */
#include "TestRegistry.h"
#include "teststation/VYRTestCheck.h"
#include "teststation/VYRTestStationWaveform.h"

#include <QtTest>

namespace {

LimitRange limit(double tightMin, double tightMax, double tolerantMin, double tolerantMax)
{
    // Builds a limit with an empty key, so these checks name their measurements after their
    // labels.
    return LimitRange{Interval(tightMin, tightMax), Interval(tolerantMin, tolerantMax), QString()};
}

// The points are spaced 1e-4 s apart on x, and only their y values feed the checks.
VYRTestStationWaveform waveform(const QVector<double>& values)
{
    QVector<QPointF> points;
    for (double value : values)
        points << QPointF(points.size() * 1e-4, value);
    VYRTestStationWaveform result;
    result.setPoints(points);
    return result;
}

} // namespace

// Needed so that these types can serve as QTest data columns and be fetched back with QFETCH.
Q_DECLARE_METATYPE(LimitRange)
Q_DECLARE_METATYPE(Interval)
Q_DECLARE_METATYPE(VYRTestCheck)

class TestCheckTest : public QObject
{
    Q_OBJECT

    static void compareCheck(const VYRTestCheck& check)
    {
        // These QFETCH calls read from the current data row, so every _data table that uses this
        // helper must first call addResultColumns.
        QFETCH(QString, text);
        QFETCH(int, severity);
        QFETCH(QString, message);
        QCOMPARE(check.text, text);
        QCOMPARE(check.result.severity(), severity);
        QCOMPARE(check.result.message(), message);
    }

    static void addResultColumns()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("message");
    }

private slots:
    void valueCheckFallsBackToTheTolerantBand_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<LimitRange>("range");
        addResultColumns();
        const LimitRange supply = limit(3.95, 4.05, 3.9, 4.1);
        // The text always shows the tight bounds with 3 decimals, the precision passed as the last
        // argument.
        QTest::newRow("inside tight")
            << 4.0 << supply << "Supply voltage [V] = 4.000 [3.950 .. 4.050]" << 0 << "";
        // Tight bounds are inclusive: 4.05 passes.
        QTest::newRow("tight bound counts")
            << 4.05 << supply << "Supply voltage [V] = 4.050 [3.950 .. 4.050]" << 0 << "";
        // 3.92 lies outside 3.95–4.05 but inside 3.9–4.1, so it warns and the message quotes the
        // tight bounds.
        QTest::newRow("tolerant: warning with tight bounds")
            << 3.92 << supply << "Supply voltage [V] = 3.920 [3.950 .. 4.050]" << 1
            << "Out of bounds 3.920 <> [3.950 .. 4.050]";
        // 4.2 is beyond even 3.9–4.1, so it is an error and the message quotes the tolerant
        // bounds.
        QTest::newRow("beyond: error with tolerant bounds")
            << 4.2 << supply << "Supply voltage [V] = 4.200 [3.950 .. 4.050]" << 2
            << "Out of bounds 4.200 <> [3.900 .. 4.100]";
        // A default LimitRange prints nan bounds and fails whatever the value.
        QTest::newRow("invalid limit prints nan")
            << 1.0 << LimitRange() << "Supply voltage [V] = 1.000 [nan .. nan]" << 2
            << "Out of bounds 1.000 <> [nan .. nan]";
        // A NaN value never lies within any bounds, so it is an error.
        QTest::newRow("not a number fails")
            << qQNaN() << supply << "Supply voltage [V] = nan [3.950 .. 4.050]" << 2
            << "Out of bounds nan <> [3.900 .. 4.100]";
    }

    void valueCheckFallsBackToTheTolerantBand()
    {
        QFETCH(double, value);
        QFETCH(LimitRange, range);
        compareCheck(VYRTestCheck::value(QStringLiteral("Supply voltage [V]"), value, range, 3));
    }

    void rangeCheckNamesTheBrokenSide_data()
    {
        QTest::addColumn<Interval>("measured");
        QTest::addColumn<LimitRange>("range");
        addResultColumns();
        // The tight and tolerant intervals are equal here, so any breach is an error straight
        // away.
        const LimitRange hundred{Interval(99, 101), Interval(99, 101), QString()};
        const LimitRange ripple = limit(80, 135, 60, 150);
        QTest::newRow("inside") << Interval(99.5, 100.5) << hundred
                                << "F [Hz] = 99.50 .. 100.50 [99.00 .. 101.00]" << 0 << "";
        QTest::newRow("maximum above")
            << Interval(99.5, 101.5) << hundred << "F [Hz] = 99.50 .. 101.50 [99.00 .. 101.00]" << 2
            << "Maximum > 101.00";
        // A 0 Hz minimum, such as a missed period leaves, fails the range.
        QTest::newRow("minimum below")
            << Interval(0, 100) << hundred << "F [Hz] = 0.00 .. 100.00 [99.00 .. 101.00]" << 2
            << "Minimum < 99.00";
        // An invalid interval leaves the label bare and fails.
        QTest::newRow("no valid range")
            << Interval() << hundred << "F [Hz]" << 2 << "Measured range is invalid";
        // 70 is below the tight 80 but within the tolerant 60, so it warns and names the tight
        // minimum.
        QTest::newRow("ripple in tolerant band")
            << Interval(70, 120) << ripple << "F [Hz] = 70.00 .. 120.00 [80.00 .. 135.00]" << 1
            << "Minimum < 80.00";
        // 155 is beyond the tolerant 150. The error names the tolerant maximum, not the tight 135.
        QTest::newRow("ripple beyond")
            << Interval(85, 155) << ripple << "F [Hz] = 85.00 .. 155.00 [80.00 .. 135.00]" << 2
            << "Maximum > 150.00";
    }

    void rangeCheckNamesTheBrokenSide()
    {
        QFETCH(Interval, measured);
        QFETCH(LimitRange, range);
        compareCheck(VYRTestCheck::range(QStringLiteral("F [Hz]"), measured, range, 2));
    }

    void waveformChecksJudgeMinimumMaximumAverageAndRipple_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<bool>("averageCheck");
        addResultColumns();
        QTest::newRow("min/max inside")
            << QVector<double>{0.05, 27.0, 13.0} << false
            << "CH1 voltage [V]. Min = 0.050 [-0.100 .. 0.100], Max = 27.000 [26.400 .. 27.800]" << 0 << "";
        // 28.0 lies within the tolerant 26.1–28.1, so it warns.
        QTest::newRow("maximum in tolerant band")
            << QVector<double>{0.0, 28.0} << false
            << "CH1 voltage [V]. Min = 0.000 [-0.100 .. 0.100], Max = 28.000 [26.400 .. 27.800]" << 1
            << "Maximum out of bounds [26.400 .. 27.800]";
        // −0.5 is outside −0.2–0.2, and the message quotes the tolerant bounds.
        QTest::newRow("minimum beyond")
            << QVector<double>{-0.5, 27.0} << false
            << "CH1 voltage [V]. Min = -0.500 [-0.100 .. 0.100], Max = 27.000 [26.400 .. 27.800]" << 2
            << "Minimum out of bounds [-0.200 .. 0.200]";
        QTest::newRow("no points") << QVector<double>{} << false << "CH1 voltage [V]" << 2
                                   << "Measurement is invalid";
        QTest::newRow("average and ripple inside")
            << QVector<double>{180, 190, 200} << true
            << "CH2 current [mA]. Average = 190.000 [170.000 .. 195.000], Ripple = 20.000 [30.000]" << 0
            << "";
        // The ripple is 210 − 170 = 40, above 30; ripple has a single bound, so exceeding it is an
        // error.
        QTest::newRow("ripple too large")
            << QVector<double>{170, 190, 210} << true
            << "CH2 current [mA]. Average = 190.000 [170.000 .. 195.000], Ripple = 40.000 [30.000]" << 2
            << "Ripple > 30.000";
        // The average is 162.5, below 170 but within the tolerant 160–220, so it warns. The ripple
        // is 165 − 160 = 5.
        QTest::newRow("average in tolerant band")
            << QVector<double>{160, 165} << true
            << "CH2 current [mA]. Average = 162.500 [170.000 .. 195.000], Ripple = 5.000 [30.000]" << 1
            << "Average out of bounds [170.000 .. 195.000]";
        // With no points, the average-and-ripple check reports "Measurement is empty", while
        // minMax reports "Measurement is invalid".
        QTest::newRow("empty") << QVector<double>{} << true << "CH2 current [mA]" << 2
                               << "Measurement is empty";
    }

    void waveformChecksJudgeMinimumMaximumAverageAndRipple()
    {
        QFETCH(QVector<double>, values);
        QFETCH(bool, averageCheck);
        if (averageCheck)
            compareCheck(VYRTestCheck::averageRipple(QStringLiteral("CH2 current [mA]"), waveform(values),
                                                     limit(170, 195, 160, 220), 30, 3));
        else
            compareCheck(VYRTestCheck::minMax(QStringLiteral("CH1 voltage [V]"), waveform(values),
                                              limit(-0.1, 0.1, -0.2, 0.2), limit(26.4, 27.8, 26.1, 28.1), 3));
    }

    void flagAndEqualityChecksExpectTheirValue()
    {
        // The text shows the measured flag, and the result carries the message for the expected
        // one.
        VYRTestCheck check = VYRTestCheck::flag(QStringLiteral("DUT info: CH2 is shorted"), false, true);
        QCOMPARE(check.text, QStringLiteral("DUT info: CH2 is shorted = FALSE"));
        QCOMPARE(check.result, DeviceResult(QStringLiteral("Expted TRUE")));
        QVERIFY(VYRTestCheck::flag(QStringLiteral("x"), true, true).result.isOk());

        // An equality check that does not match fails with the expected value in its message.
        check = VYRTestCheck::equality(QStringLiteral("DUT info: backlight state"), 1, 2);
        QCOMPARE(check.text, QStringLiteral("DUT info: backlight state = 1"));
        QCOMPARE(check.result, DeviceResult(QStringLiteral("Expted 2")));
        QVERIFY(VYRTestCheck::equality(QStringLiteral("x"), 2, 2).result.isOk());
    }

    // Every judged value is kept as data: named by its limit (or its label), with its unit, its
    // intervals and where it fell, in step with the check's own verdict.
    void measurementsKeepEachJudgedValue_data()
    {
        LimitRange supply = limit(3.95, 4.05, 3.9, 4.1);
        supply.key = QStringLiteral("SupplyVoltage");
        LimitRange zero = limit(-0.1, 0.1, -0.2, 0.2);
        zero.key = QStringLiteral("MeasuredZeroChannelVoltage");
        LimitRange high = limit(9, 10, 9, 10);
        high.key = QStringLiteral("UnipolarVoltage3");
        QTest::addColumn<VYRTestCheck>("check");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("unit");
        QTest::newRow("value inside")
            << VYRTestCheck::value("Supply voltage [V]", 4.0, supply, 3) << QStringList{"SupplyVoltage"}
            << QList<double>{4.0} << QStringList{"PASS"} << "V";
        QTest::newRow("value in the tolerant band")
            << VYRTestCheck::value("Supply voltage [V]", 4.07, supply, 3) << QStringList{"SupplyVoltage"}
            << QList<double>{4.07} << QStringList{"WARN"} << "V";
        QTest::newRow("min and max, max out")
            << VYRTestCheck::minMax("CH1 voltage [V]", waveform({0.05, 10.5}), zero, high, 3)
            << QStringList{"MeasuredZeroChannelVoltage", "UnipolarVoltage3"} << QList<double>{0.05, 10.5}
            << QStringList{"PASS", "FAIL"} << "V";
        QTest::newRow("range by one limit: each side its own name")
            << VYRTestCheck::range("CH1 frequency [Hz]", Interval(3.98, 4.2), supply, 2)
            << QStringList{"SupplyVoltage.min", "SupplyVoltage.max"} << QList<double>{3.98, 4.2}
            << QStringList{"PASS", "FAIL"} << "Hz";
        QTest::newRow("flag, no limit key")
            << VYRTestCheck::flag("DUT info: CH2 is shorted", false, true)
            << QStringList{"dut_info_ch2_is_shorted"} << QList<double>{0} << QStringList{"FAIL"} << "";
        QTest::newRow("equality") << VYRTestCheck::equality("DUT info: backlight state", 2, 2)
                                  << QStringList{"dut_info_backlight_state"} << QList<double>{2}
                                  << QStringList{"PASS"} << "";
    }

    void measurementsKeepEachJudgedValue()
    {
        QFETCH(VYRTestCheck, check);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, unit);
        // One measurement per judged value, in the order shown in the data row.
        QCOMPARE(check.measurements.size(), names.size());
        QString worst = QStringLiteral("PASS");
        for (int i = 0; i < names.size(); ++i) {
            const VYRTestMeasurement& measurement = check.measurements.at(i);
            QCOMPARE(measurement.name, names.at(i));
            QCOMPARE(measurement.value, values.at(i));
            QCOMPARE(VYRTestOutcome::text(measurement.outcome), outcomes.at(i));
            QCOMPARE(measurement.unit, unit);
            // Every measurement carries a valid tight interval, flags and equalities included.
            QVERIFY(measurement.tight.valid);
            // FAIL always wins; otherwise the first non-PASS outcome stays. The check's overall
            // outcome must equal that worst case.
            if (outcomes.at(i) == QLatin1String("FAIL") || worst == QLatin1String("PASS"))
                worst = outcomes.at(i);
        }
        QCOMPARE(VYRTestOutcome::text(check.outcome()), worst);
        // Through JSON and back unchanged; no tolerant band where the limit has none.
        const QJsonObject json = check.measurements.first().toJson();
        const VYRTestMeasurement back = VYRTestMeasurement::fromJson(json);
        QCOMPARE(back.name, check.measurements.first().name);
        QCOMPARE(back.value, check.measurements.first().value);
        QCOMPARE(back.outcome, check.measurements.first().outcome);
        // The JSON holds a "tolerant" entry only when the measurement's tolerant interval is
        // valid.
        QCOMPARE(json.contains(QStringLiteral("tolerant")), check.measurements.first().tolerant.valid);
    }
};

TARVO_TEST_CLASS(TestCheckTest)
#include "TestCheckTest.moc"
