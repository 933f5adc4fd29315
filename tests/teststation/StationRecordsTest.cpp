/*
 * Checks how the station's reply payloads and stream packets decode into records, and the
 * statistics taken from those records. The records covered are ripple, frequency, waveform,
 * calibration, system measurements, raw averages, command requests and the supply setting. The
 * helpers in the anonymous namespace build packets in the layout fromPacket reads: header bytes
 * first, then little-endian 16-bit counts. Each data-driven slot feeds its rows through one
 * decoder or one statistic and compares the result with worked values, including the empty, zero
 * and out-of-range cases.
 */
#include "TestRegistry.h"
#include "teststation/VYRTestStationCalibration.h"
#include "teststation/VYRTestStationCommRequest.h"
#include "teststation/VYRTestStationFrequency.h"
#include "teststation/VYRTestStationRawAverage.h"
#include "teststation/VYRTestStationRipple.h"
#include "teststation/VYRTestStationSupply.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "teststation/VYRTestStationWaveform.h"
#include "teststation/VYST.h"

#include <QtEndian>
#include <QtTest>

namespace {
// Each count is truncated to quint16 and written low byte first, two bytes per count. For example
// {298} becomes the two bytes 0x2A 0x01.
QByteArray counts16(const QVector<int>& counts)
{
    QByteArray bytes;
    for (int count : counts) {
        char two[2];
        qToLittleEndian<quint16>(quint16(count), two);
        bytes.append(two, 2);
    }
    return bytes;
}

// The layout is one type byte, one range byte, then the period counts.
QByteArray frequencyPacket(int type, int range, const QVector<int>& counts)
{
    QByteArray packet;
    packet.append(char(type));
    packet.append(char(range));
    return packet + counts16(counts);
}

// The layout is type, rate, gain and signed offset bytes, followed by 1000 identical samples, so
// the first point, the last point and the average all come from the same sample.
QByteArray waveformPacket(int type, int rate, int gain, int offset, int sample)
{
    QByteArray packet;
    packet.append(char(type));
    packet.append(char(rate));
    packet.append(char(gain));
    packet.append(char(qint8(offset)));
    return packet + counts16(QVector<int>(1000, sample));
}

// 100 periods: `longs` of them long (in a run of `stride`), the others short, in seconds.
QVector<double> periodsWithGaps(double shortPeriod, double longPeriod, int stride)
{
    QVector<double> periods;
    for (int i = 0; i < 100; ++i)
        periods.append(i % stride == stride - 1 ? longPeriod : shortPeriod);
    return periods;
}
} // namespace

// The station's records as decoded from its replies and stream packets, and the statistics
// the plots and the test run take from them.
class StationRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void rippleCountsBecomeHertz_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("hertz");
        // A zero count means no period was measured; it must read 0 Hz rather than divide by zero.
        QTest::newRow("no period") << 0 << 0.0;
        // Hertz is 3.2e7 divided by the count: 3.2e7 / 32000 = 1000 Hz.
        QTest::newRow("32000 counts") << 32000 << 1000.0;
        QTest::newRow("healthy switching ripple") << 298 << 3.2e7 / 298;
        QTest::newRow("largest count") << 65535 << 3.2e7 / 65535;
    }
    void rippleCountsBecomeHertz()
    {
        QFETCH(int, count);
        QFETCH(double, hertz);
        const VYRTestStationRipple ripple =
            VYRTestStationRipple::fromPacket(counts16(QVector<int>(100, count)));
        // Each of the 100 counts in the packet becomes one frequency.
        QCOMPARE(ripple.frequencies().size(), 100);
        QCOMPARE(ripple.frequencies().first(), hertz);
    }

    // The mean counts only the periods seen; the range keeps an unseen period's 0, so a missed
    // period fails the ripple check instead of hiding.
    void rippleKilohertzStatistics_data()
    {
        QTest::addColumn<QVector<double>>("hertz");
        QTest::addColumn<int>("seen");
        QTest::addColumn<double>("mean");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // An empty record has nothing to span, so its range is invalid. All-zero periods still
        // give a valid range of 0 to 0.
        QTest::newRow("empty record") << QVector<double>() << 0 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("no period seen") << QVector<double>{0, 0} << 0 << 0.0 << true << 0.0 << 0.0;
        // The mean of the seen periods is (100 + 120) / 2 = 110 kHz. The range's minimum keeps the
        // missed period's 0.
        QTest::newRow("one period missed")
            << QVector<double>{100000, 0, 120000} << 2 << 110.0 << true << 0.0 << 120.0;
        QTest::newRow("every period seen")
            << QVector<double>{90000, 130000} << 2 << 110.0 << true << 90.0 << 130.0;
    }
    void rippleKilohertzStatistics()
    {
        QFETCH(QVector<double>, hertz);
        QFETCH(int, seen);
        QFETCH(double, mean);
        QFETCH(bool, valid);
        QFETCH(double, low);
        QFETCH(double, high);
        VYRTestStationRipple ripple;
        ripple.setFrequencies(hertz);
        // kilohertz() keeps one entry per frequency, the unseen ones included.
        QCOMPARE(ripple.kilohertz().size(), hertz.size());
        const VYRTestStationRipple::KilohertzStatistics statistics = ripple.kilohertzStatistics();
        QCOMPARE(statistics.periodsSeen, seen);
        QCOMPARE(statistics.mean, mean);
        QCOMPARE(statistics.range.valid, valid);
        QCOMPARE(statistics.range.minimum, low);
        QCOMPARE(statistics.range.maximum, high);
    }

    void frequencyPacketUsesTheRangeItNames_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("period");
        // The implied counts per second differ by range: 125 / 0.001 s gives 125000 for range 4,
        // 32000 / 0.001 s gives 3.2e7 for range 0, and 40000 / 0.01 s gives 4e6 for range 3.
        QTest::newRow("range 4, 125 counts") << 4 << 125 << 0.001;
        QTest::newRow("range 0, 32000 counts") << 0 << 32000 << 0.001;
        QTest::newRow("range 3, 40000 counts") << 3 << 40000 << 0.01;
        // The period is computed as for range 0, yet range() still reports the 9 that the packet
        // carried.
        QTest::newRow("unknown range counts as range 0") << 9 << 32000 << 0.001;
    }
    void frequencyPacketUsesTheRangeItNames()
    {
        QFETCH(int, range);
        QFETCH(int, count);
        QFETCH(double, period);
        const VYRTestStationFrequency frequency = VYRTestStationFrequency::fromPacket(
            frequencyPacket(VYST::CH2Voltage, range, QVector<int>(100, count)));
        QCOMPARE(frequency.measurementType(), int(VYST::CH2Voltage));
        QCOMPARE(frequency.range(), range);
        QCOMPARE(frequency.periods().size(), 100);
        // With all 100 periods equal, the mean and the median frequency are both 1 / period.
        QVERIFY(qAbs(frequency.periods().first() - period) < 1e-12);
        QVERIFY(qAbs(frequency.meanFrequency() - 1 / period) < 1e-6);
        QVERIFY(qAbs(frequency.medianFrequency() - 1 / period) < 1e-6);
    }

    void frequencyStatistics_data()
    {
        QTest::addColumn<QVector<double>>("periods");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("modulation");
        // If every period is 0, the median and the modulation both read 0 rather than dividing by
        // zero.
        QTest::newRow("nothing seen") << QVector<double>(100, 0.0) << 0.0 << 0.0;
        QTest::newRow("one period") << QVector<double>{0.002} << 500.0 << 0.0;
        // 1000 µs and 2000.5 µs give a median of 1500 µs as an integer, so the expected value is
        // 1e6 / 1500 ≈ 666.67 Hz.
        QTest::newRow("two periods: integer mean of the microseconds")
            << QVector<double>{0.001, 0.0020005} << 1e6 / 1500 << 0.0;
        // Sorted, the middle period is 0.002 s, which is 500 Hz, whatever the input order.
        QTest::newRow("median of three") << QVector<double>{0.003, 0.001, 0.002} << 500.0 << 0.0;
        // The first 39 periods hold only 3 long ones, at indices 10, 21 and 32, and the expected
        // modulation is 0.
        QTest::newRow("39 periods give no modulation")
            << periodsWithGaps(0.01, 0.1087, 11).mid(0, 39) << 100.0 << 0.0;
        // Bursts of a 100 Hz carrier, 0.1087 s between bursts: the run's mod high and mod low.
        QTest::newRow("modulated carrier") << periodsWithGaps(0.01, 0.1087, 11) << 100.0 << 1 / (2 * 0.1087);
        QVector<double> spread = periodsWithGaps(0.01, 0.1087, 11);
        // 0.6 × 0.114 = 0.0684, so 0.06 drops out, leaving 8 long periods.
        spread[10] = 0.06;  // below 0.6 of the longest: not a long period
        spread[21] = 0.114; // the longest
        QTest::newRow("long periods within 0.6 to 1.05 of the longest")
            << spread << 100.0 << 8 / (7 * 0.1087 + 0.114) * 0.5;
    }
    void frequencyStatistics()
    {
        QFETCH(QVector<double>, periods);
        QFETCH(double, median);
        QFETCH(double, modulation);
        VYRTestStationFrequency frequency;
        frequency.setPeriods(periods);
        QVERIFY2(qAbs(frequency.medianFrequency() - median) < 1e-6,
                 qPrintable(QString::number(frequency.medianFrequency())));
        QVERIFY2(qAbs(frequency.modulationFrequency() - modulation) < 1e-9,
                 qPrintable(QString::number(frequency.modulationFrequency())));
    }

    void frequencyListAndRange()
    {
        VYRTestStationFrequency frequency;
        // A zero period maps to 0 Hz in the list.
        frequency.setPeriods({0.001, 0, 0.002});
        QCOMPARE(frequency.frequencies(), (QVector<double>{1000, 0, 500}));
        // The mean skips the unseen period: (1000 + 500) / 2 = 750.
        QCOMPARE(frequency.meanFrequency(), 750.0);
        // The range's minimum keeps the unseen period's 0.
        QCOMPARE(frequency.frequencyRange().minimum, 0.0);
        QCOMPARE(frequency.frequencyRange().maximum, 1000.0);
        // A default-constructed record has no periods, so its range is invalid.
        QVERIFY(!VYRTestStationFrequency().frequencyRange().valid);
    }

    void waveformSamplesBecomeValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("sample");
        QTest::addColumn<double>("value");
        // CH2 current at gain 16 reads minus (sample − offset): −(100 − 0) = −100.
        QTest::newRow("CH2 current inverts") << int(VYST::CH2Current) << 16 << 0 << 100 << -100.0;
        // −(−183 − 1) = 184. The offset is subtracted before the sign flips.
        QTest::newRow("CH2 current of a shorted output") << int(VYST::CH2Current) << 16 << 1 << -183 << 184.0;
        // (1002 − 2) = 1000 counts reads 1.04 V at gain 16.
        QTest::newRow("channel voltage") << int(VYST::CH1Voltage) << 16 << 2 << 1002 << 1.04;
        // Half the gain halves the value: 1000 counts reads 0.52 V at gain 8, against 1.04 V at
        // gain 16.
        QTest::newRow("channel voltage at half gain") << int(VYST::CH2Voltage) << 8 << 0 << 1000 << 0.52;
        // (3997 − (−3)) = 4000 counts reads 4.0 V. The offset byte is read as signed.
        QTest::newRow("DUT voltage") << int(VYST::DUTVoltage) << 16 << -3 << 3997 << 4.0;
        // An unknown type still decodes: 500 counts at gain 32 reads 1.0.
        QTest::newRow("unknown type") << 9 << 32 << 0 << 500 << 1.0;
    }
    void waveformSamplesBecomeValues()
    {
        QFETCH(int, type);
        QFETCH(int, gain);
        QFETCH(int, offset);
        QFETCH(int, sample);
        QFETCH(double, value);
        const VYRTestStationWaveform waveform =
            VYRTestStationWaveform::fromPacket(waveformPacket(type, 2, gain, offset, sample));
        QCOMPARE(waveform.measurementType(), type);
        QCOMPARE(waveform.sampleRate(), 2);
        QCOMPARE(waveform.points().size(), 1000);
        QVERIFY(qAbs(waveform.points().first().y() - value) < 1e-9);
        // Rate code 2 spaces the points 1e-4 s apart, which puts point 999 at 0.0999 s.
        QVERIFY(qAbs(waveform.points().at(999).x() - 999 * 0.0001) < 1e-12);
        QVERIFY(qAbs(waveform.average() - value) < 1e-9);
        QVERIFY(waveform.valueRange().valid);
    }

    void waveformStatistics_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("end");
        // At 1 kS/s the last point sits at 0.999 s, and the span ends two sample intervals (0.002
        // s) beyond it.
        QTest::newRow("1 kS/s") << 0 << 0.999 + 0.002;
        // At 100 kS/s the same margin of two intervals is 0.00002 s after 0.00999 s.
        QTest::newRow("100 kS/s") << 4 << 0.00999 + 0.00002;
        QTest::newRow("unknown rate counts as 1 kS/s") << 7 << 0.999 + 0.002;
    }
    void waveformStatistics()
    {
        QFETCH(int, rate);
        QFETCH(double, end);
        const VYRTestStationWaveform waveform =
            VYRTestStationWaveform::fromPacket(waveformPacket(VYST::CH1Voltage, rate, 16, 0, 0));
        QCOMPARE(waveform.timeSpan().first, 0.0);
        QVERIFY(qAbs(waveform.timeSpan().second - end) < 1e-12);
    }

    void emptyWaveform()
    {
        const VYRTestStationWaveform empty;
        // Without points, the span falls back to 0 to 1 s, the average is 0 and the value range is
        // invalid.
        QCOMPARE(empty.timeSpan(), qMakePair(0.0, 1.0));
        QCOMPARE(empty.average(), 0.0);
        QVERIFY(!empty.valueRange().valid);
    }

    void defaultValueAxis_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // The default axes differ by measurement type. Both channel voltages and CH2 current are
        // symmetric around zero, while the DUT voltage, charge voltage and external 5 V axes start
        // at −1.
        QTest::newRow("CH1 voltage") << int(VYST::CH1Voltage) << -30.0 << 30.0;
        QTest::newRow("CH2 current") << int(VYST::CH2Current) << -500.0 << 500.0;
        QTest::newRow("DUT voltage") << int(VYST::DUTVoltage) << -1.0 << 5.0;
        QTest::newRow("DUT current") << int(VYST::DUTCurrent) << -1.5 << 1.5;
        QTest::newRow("charge voltage") << int(VYST::ChargeVoltage) << -1.0 << 6.0;
        QTest::newRow("external 5 V") << int(VYST::External5V) << -1.0 << 6.0;
    }
    void defaultValueAxis()
    {
        QFETCH(int, type);
        QFETCH(double, low);
        QFETCH(double, high);
        QCOMPARE(VYRTestStationWaveform::defaultValueAxis(type), qMakePair(low, high));
    }

    void calibrationRecord()
    {
        // The record must come back byte for byte from toData, so decoding and encoding have to
        // agree.
        const QByteArray record = QByteArray::fromHex("02ff7f80000000"
                                                      "10ff0001020304");
        const VYRTestStationCalibration calibration = VYRTestStationCalibration::fromData(record);
        QCOMPARE(calibration.zeroOffset(VYST::CH1Voltage), 2);
        QCOMPARE(calibration.zeroOffset(VYST::CH2Voltage), -1);
        // Offsets read 127 and −128, the two ends of a signed byte.
        QCOMPARE(calibration.zeroOffset(VYST::CH2Current), 127);
        QCOMPARE(calibration.zeroOffset(VYST::DUTVoltage), -128);
        QCOMPARE(calibration.scaleFactor(VYST::CH2Voltage), 255);
        QCOMPARE(calibration.toData(), record);
        // A type the station did not report reads 0.
        VYRTestStationCalibration partial;
        // Only the CH1 scale factor is set, so every other type and the CH1 offset fall back to 0.
        partial.m_scaleFactor.insert(VYST::CH1Voltage, 16);
        QCOMPARE(partial.scaleFactor(VYST::External5V), 0);
        QCOMPARE(partial.zeroOffset(VYST::CH1Voltage), 0);
    }

    void systemAndRawRecords()
    {
        const QByteArray system = QByteArray::fromHex("a00f"
                                                      "28ff"
                                                      "9c13"
                                                      "01"
                                                      "00");
        const VYRTestStationSystemMeasurements measurements =
            VYRTestStationSystemMeasurements::fromData(system);
        QCOMPARE(measurements.supplyVoltage, 4.0);
        // The supply current reads negative, so that field is decoded as signed.
        QCOMPARE(measurements.supplyCurrent, -216.0);
        QCOMPARE(measurements.external5V, 5.02);
        QVERIFY(measurements.supplyOn);
        QVERIFY(!measurements.currentLimitActive);

        const QByteArray raw = QByteArray::fromHex("0100"
                                                   "ffff"
                                                   "0080"
                                                   "ff7f"
                                                   "0000"
                                                   "0a00"
                                                   "f6ff");
        const VYRTestStationRawAverage averages = VYRTestStationRawAverage::fromData(raw);
        // The expected averages reach −32768 and 32767, so each average reads as a signed 16-bit
        // value.
        QCOMPARE(averages.average(VYST::CH1Voltage), 1);
        QCOMPARE(averages.average(VYST::CH2Voltage), -1);
        QCOMPARE(averages.average(VYST::CH2Current), -32768);
        QCOMPARE(averages.average(VYST::DUTVoltage), 32767);
        QCOMPARE(averages.average(VYST::External5V), -10);
    }

    void requestReplies_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("replyLength");
        // Only the read requests expect reply data; each stream and supply command expects none.
        QTest::newRow("system record") << 0x40 << 8;
        QTest::newRow("calibration") << 0x41 << 14;
        QTest::newRow("raw averages") << 0x42 << 14;
        QTest::newRow("waveform answers nothing") << 0x20 << 0;
        QTest::newRow("supply") << 0x22 << 0;
    }
    void requestReplies()
    {
        QFETCH(int, code);
        QFETCH(int, replyLength);
        const VYRTestStationCommRequest request(code, QByteArray("\x01\x02", 2));
        QCOMPARE(request.getExpectedReturnDataCount(), replyLength);
        QCOMPARE(int(request.opcode()), code);
        // A clone copies the opcode and payload but gets a new id of its own.
        const auto copy = request.clone();
        QVERIFY(copy->id() != request.id());
        QCOMPARE(copy->payload(), request.payload());
        QCOMPARE(copy->opcode(), request.opcode());
    }

    void replyStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << 0 << QString();
        QTest::newRow("not recognised") << 1 << "Instruction was not recognised by target device";
        QTest::newRow("busy") << 2 << "Target device is busy";
        QTest::newRow("not a period signal") << 50 << "Invalid frequency measurement type";
        // Any status without a text of its own is reported as a corrupted stream, with its number
        // in brackets.
        QTest::newRow("anything else")
            << 7 << "Instruction stream was corrupted (unexpected return value [7])";
    }
    void replyStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        // The status is checked with no reply having been sent; 0x21 only supplies an opcode for
        // the request.
        const DeviceResult result = VYRTestStationCommRequest(0x21).checkStatus(quint8(status));
        QCOMPARE(result.isOk(), status == 0);
        QCOMPARE(result.message(), message);
    }

    void supplyMillivolts_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<int>("millivolts");
        // A fresh supply setting starts at 4.0 V, which is 4000 mV.
        QTest::newRow("default") << 4.0 << 4000;
        // The fraction is dropped, not rounded: 4.0129 V becomes 4012 mV.
        QTest::newRow("fraction dropped") << 4.0129 << 4012;
        // Negative voltages clamp to 0 mV.
        QTest::newRow("negative") << -1.0 << 0;
        // 70 V would be 70000 mV, which clamps to 65535, the largest 16-bit count.
        QTest::newRow("beyond 16 bits") << 70.0 << 65535;
    }
    void supplyMillivolts()
    {
        QFETCH(double, volts);
        QFETCH(int, millivolts);
        VYRTestStationSupply supply;
        QCOMPARE(supply.voltage(), 4.0);
        supply.setValue(VYRTestStationSupply::Voltage, volts);
        QCOMPARE(int(supply.millivolts()), millivolts);
    }

    void measurementTypeTexts()
    {
        QCOMPARE(VYST::measurementTypeText(VYST::CH2Current), QStringLiteral("CH2 Current [mA]"));
        QCOMPARE(VYST::measurementTypeText(VYST::External5V), QStringLiteral("External 5V [V]"));
        // Type numbers outside the known set, negative ones included, all read "Undefined".
        QCOMPARE(VYST::measurementTypeText(7), QStringLiteral("Undefined"));
        QCOMPARE(VYST::measurementTypeText(-1), QStringLiteral("Undefined"));
    }
};

TARVO_TEST_CLASS(StationRecordsTest)
#include "StationRecordsTest.moc"
