/*
 * Runs the station and measure commands in process against a virtual bench kept in a directory,
 * sped up by SpeedUp through CliBenchFixture. Tests change the bench before a run, either by
 * writing faults into the station's model through changeBench or by overwriting the station's
 * calibration file. They then check the exit code: 0 for a result, 1 for a station that fails or
 * is missing, 2 for usage, and 3 when an uncalibrated station gives no waveform. Tables of _data
 * rows drive most tests.
 */
#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "TestRegistry.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/VirtualBench.h"

#include <QFile>
#include <QJsonObject>
#include <QTest>

namespace {
const int SpeedUp = 10;
const QString s_station = QStringLiteral("ZVBH067010001");
} // namespace

// tarvo-cli's station commands against the virtual bench kept in a directory.
class CliStationTest : public CliBenchFixture
{
    Q_OBJECT

public:
    CliStationTest()
        : CliBenchFixture(SpeedUp)
    {
    }

private:
    // Gives the bench's station these faults.
    bool setStationFaults(const QJsonObject& faults) const
    {
        // Rewrites the bench through changeBench and returns false when that fails; the caller
        // verifies it. Rows without faults still insert an empty object.
        return changeBench(benchDirectory(), [&faults](QList<VirtualBenchEntry>& entries) {
            for (VirtualBenchEntry& entry : entries) {
                if (entry.serial == s_station)
                    entry.model.insert(QStringLiteral("faults"), faults);
            }
        });
    }

private slots:
    void stationShowsItsCalibrationAndSupply()
    {
        const CliRun run = cli({"station"});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        // With no --station, the first test station found is used, and that choice is told on
        // stderr, leaving stdout to start with the station's details.
        QVERIFY(run.err.contains("Using ZVBH067010001, the first test station."));
        QVERIFY(run.out.startsWith("Serial number:        ZVBH067010001\n"));
        QVERIFY(run.out.contains("Supply:               on\n"));
        QVERIFY(run.out.contains("  CH2 Current [mA]    scale  16, offset    1\n"));
        // Before test mode the device in the fixture charges from the supply.
        QVERIFY(run.out.contains(QRegularExpression("Supply current: +-4[0-9][0-9] mA\n")));
    }

    void measureWritesItsPoints_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("code");
        // Every row's line count is the header plus one line per point: here 1000 samples give
        // 1001 lines.
        QTest::newRow("waveform") << QStringList{"measure", "waveform", "--type", "DUTVoltage", "--rate", "4"}
                                  << "Sample period:      1e-05 s"
                                  << "time_s,value" << 1001 << 0;
        // Counting nothing is no frequency of 0 Hz: the points are written, the run fails.
        QTest::newRow("frequency without a signal")
            << QStringList{"measure", "frequency", "--type", "2", "--range=3"}
            << "Mean frequency:     no signal"
            << "index,period_s,frequency_hz" << 101 << 1;
        // Ripple finds 0 of its 100 periods yet exits 0, while a frequency run with no signal
        // exits 1.
        QTest::newRow("ripple") << QStringList{"measure", "ripple"} << "Periods:            0 of 100"
                                << "index,frequency_hz" << 101 << 0;
        // Eight lines: the header and one line for each of seven raw averages.
        QTest::newRow("raw averages") << QStringList{"measure", "raw"} << "External 5V [V]:    50"
                                      << "type,raw" << 8 << 0;
    }
    void measureWritesItsPoints()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reported);
        QFETCH(QString, header);
        QFETCH(int, lines);
        const QString csv = path("points.csv");
        const CliRun run = cli(arguments << "--csv" << csv);
        QFETCH(int, code);
        QVERIFY2(run.code == code, qPrintable(run.text()));
        QVERIFY2(run.out.contains(reported), qPrintable(run.out));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the final newline, so the count is the header
        // plus the data lines.
        const QStringList written = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(written.first(), header);
        QCOMPARE(written.size(), lines);
    }

    void measureUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no kind")
            << QStringList{"measure"}
            << "measure: missing waveform|frequency|ripple|raw; see tarvo-cli measure --help";
        QTest::newRow("unknown kind") << QStringList{"measure", "voltage"} << "unknown measurement voltage";
        QTest::newRow("rate of a frequency")
            << QStringList{"measure", "frequency", "--rate", "2"} << "--rate goes";
        // 5 is one past the largest accepted range, 4.
        QTest::newRow("range out of bounds")
            << QStringList{"measure", "frequency", "--range", "5"} << "--range takes 0 to 4 (0 = > 400 Hz";
        // The rate is an index from 0 to 4, not samples a second, so 10000 is refused.
        QTest::newRow("rate in samples a second")
            << QStringList{"measure", "waveform", "--rate", "10000"} << "--rate takes 0 to 4 (0 = 1 kS/s";
        QTest::newRow("unknown type")
            << QStringList{"measure", "waveform", "--type", "CH3Voltage"} << "unknown type CH3Voltage";
        QTest::newRow("type of a ripple") << QStringList{"measure", "ripple", "--type", "0"} << "--type goes";
        QTest::newRow("no station serial")
            << QStringList{"station", "--station"} << "station: --station needs a serial number; see";
    }
    void measureUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = cli(arguments);
        // Every usage row must exit 2, with its message on stderr.
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    void stationFailures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<QString>("message");
        // A device that is not a test station, named with --station, is refused with exit 1.
        QTest::newRow("a VYR device named as station")
            << QStringList{"station", "--station", "ZVBH016010005"} << QJsonObject()
            << "ZVBH016010005 is not a test station";
        QTest::newRow("no such station") << QStringList{"station", "--station=ZVBH067019999"} << QJsonObject()
                                         << "no test station with serial number ZVBH067019999 is attached";
        // The stalled stream is given up after the measurement's timeout and reported as a
        // failure, exit 1.
        QTest::newRow("stream never comes")
            << QStringList{"measure", "ripple"} << QJsonObject{{"stallStream", true}}
            << "Waveform measurement timeout";
        QTest::newRow("station refuses the measurement")
            << QStringList{"measure", "waveform"} << QJsonObject{{"status", 2}, {"statusOpcode", 0x20}}
            << "Target device is busy";
    }
    void stationFailures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QJsonObject, faults);
        QFETCH(QString, message);
        QVERIFY(setStationFaults(faults));
        const CliRun run = cli(arguments);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // A record that cannot scale anything: station says so, and no waveform value is passed
    // off as good (exit 3); raw averages, which the calibration itself needs, still work.
    void uncalibratedStationIsNamedAndMeasuresNoWaveform_data()
    {
        QTest::addColumn<QByteArray>("record");
        // Starts from the factory record and zeroes byte 13, leaving every other byte as it was.
        QByteArray zeroScale = EmulatedTestStation::factoryCalibration();
        zeroScale[13] = 0;
        QTest::newRow("erased") << QByteArray(14, char(0xFF));
        QTest::newRow("all zero") << QByteArray(14, '\0');
        QTest::newRow("one scale factor zero") << zeroScale;
    }

    void uncalibratedStationIsNamedAndMeasuresNoWaveform()
    {
        QFETCH(QByteArray, record);
        // Overwrites the station's stored calibration with the row's record before either command
        // reads it.
        QFile file(EmulatedDeviceModels::calibrationFile(benchDirectory(), s_station));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(record);
        file.close();

        const CliRun station = cli({"station", "--json"});
        QVERIFY2(station.code == 0, qPrintable(station.text()));
        QVERIFY(station.out.contains(R"("calibrationState": "not calibrated")"));
        QVERIFY(cli({"station"})
                    .out.contains("Calibration state:    not calibrated - The test station is not "
                                  "calibrated: calibrate it in the Manual Test tab"));

        const CliRun measure = cli({"measure", "waveform", "--type", "External5V"});
        // Exit 3 and nothing on stdout: the refusal goes to stderr and no scaled value is printed.
        QCOMPARE(measure.code, 3);
        QVERIFY2(measure.err.contains("not calibrated") && measure.err.contains("no waveform measured"),
                 qPrintable(measure.text()));
        QVERIFY2(measure.out.isEmpty(), qPrintable(measure.out));
        // Raw averages are not scaled, so they are still measured with the unusable record.
        QCOMPARE(cli({"measure", "raw"}).code, 0);
    }

    void calibratedStationSaysSo()
    {
        // This function writes no calibration file, so the station keeps the bench's own record
        // and reports it as calibrated.
        QVERIFY(cli({"station"}).out.contains("Calibration state:    calibrated\n"));
    }
};

TARVO_TEST_CLASS(CliStationTest)
#include "CliStationTest.moc"
