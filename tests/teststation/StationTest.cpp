/*
 * Runs the host's station instrument against the emulated station on a StationBench. It covers the
 * connection hook, which switches the supply on and reads the calibration, and the rule that one
 * stream may be pending at a time while other commands are refused. It also covers what happens
 * when a stream command fails, a stream stalls, the chip is unplugged or the station was never
 * connected. Faults are injected per test through the station's bench model, and RealTime slows
 * both clocks where a test must catch a stream still running.
 */
#include "StationBench.h"
#include "TestRegistry.h"
#include "device/Idler.h"
#include "teststation/VYRTestStationRawAverage.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "usb/USBVirtualChip.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
QJsonObject stationFaults(const QJsonObject& faults)
{
    // The fault object goes under a "faults" key of the station's bench model.
    return QJsonObject{{"faults", faults}};
}

QHash<QString, QJsonObject> stationChanges(const QJsonObject& faults)
{
    // Keyed by the station's serial, so StationBench merges the faults only into the station's
    // entry.
    return {{QLatin1String(StationBench::StationSerial), stationFaults(faults)}};
}

// Real time on both sides, so that a measurement is still under way when the next command
// goes out.
struct RealTime
{
    // Declared after the bench has connected, so the connection itself still runs sped up. Being a
    // scope object, it restores the speed-up before the bench is destroyed.
    RealTime()
    {
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
    }
    ~RealTime()
    {
        Idler::setTestSpeedUp(StationBench::SpeedUp);
        EmulatedClock::setTestSpeedUp(StationBench::SpeedUp);
    }
};

// Rate code 2 spaces the 1000 points 1e-4 s apart, so the stream lasts about 0.1 s.
const VYRTestStationWaveformSettings Waveform10k(VYST::CH1Voltage, 2);
} // namespace

// The station instrument against the emulated station: its connection hook, the one stream at
// a time, and what becomes of a stream that fails or never comes.
class StationTest : public QObject
{
    Q_OBJECT

private slots:
    void connectionSwitchesTheSupplyOnAndReadsTheCalibration()
    {
        StationBench bench;
        const auto station = bench.connectStation();
        QCOMPARE(station->usbDescription(), QStringLiteral("VYR Test Station"));
        // The connection hook leaves the emulated supply on at 4000 mV and reads the factory
        // calibration.
        QCOMPARE(bench.emulatedStation()->switches().supplyOn, true);
        QCOMPARE(bench.emulatedStation()->switches().supplyMillivolts, 4000);
        QCOMPARE(station->calibration().toData(), EmulatedTestStation::factoryCalibration());
        VYRTestStationSystemMeasurements system;
        QVERIFY(station->readSystemMeasurements(system).isOk());
        QVERIFY(system.supplyOn);
        QVERIFY(qAbs(system.supplyVoltage - 4.0) < 0.02);
        QVERIFY(qAbs(system.external5V - 5.02) < 0.02);
    }

    void commandsWaitWhileAStreamIsPending()
    {
        StationBench bench;
        const auto station = bench.connectStation();
        RealTime realTime;
        QVERIFY(station->measureWaveform(Waveform10k).isOk());
        // Both a plain command and a second stream command are refused while the first stream is
        // pending, and the supply stays on.
        QCOMPARE(station->supplyOff().message(), QStringLiteral("Busy streaming"));
        QCOMPARE(station->measureRipple().message(), QStringLiteral("Busy streaming"));
        QVERIFY(bench.emulatedStation()->switches().supplyOn);
        // After the wait, the 1000-point record is in place and the same supplyOff now succeeds.
        QVERIFY(station->waitForStream(2000).isOk());
        QCOMPARE(station->waveform().points().size(), 1000);
        QCOMPARE(station->waveform().sampleRate(), 2);
        QVERIFY(station->supplyOff().isOk());
        QVERIFY(!bench.emulatedStation()->switches().supplyOn);
    }

    void waitWithNothingPendingReturnsAtOnce()
    {
        StationBench bench;
        const auto station = bench.connectStation();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(station->waitForStream(0).isOk());
        QVERIFY(station->waitForStream(60000).isOk());
        // With no stream pending, even a 60 s wait must come back at once.
        QVERIFY(timer.elapsed() < 1000);
    }

    // A stream command that fails gets no packet: its permit comes back at once.
    void failedStreamCommandGivesThePermitBack_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("waveform refused")
            << QJsonObject{{"status", 2}, {"statusOpcode", 0x20}} << 0 << "Target device is busy";
        QTest::newRow("ripple corrupted") << QJsonObject{{"status", 7}, {"statusOpcode", 0x25}} << 1
                                          << "Instruction stream was corrupted (unexpected return value [7])";
        // No fault is injected for this row; the emulated station itself refuses a frequency
        // measurement of the DUT voltage.
        QTest::newRow("frequency of a supply signal")
            << QJsonObject() << 2 << "Invalid frequency measurement type";
    }
    void failedStreamCommandGivesThePermitBack()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(int, kind);
        QFETCH(QString, message);
        StationBench bench(stationChanges(faults));
        const auto station = bench.connectStation();
        const DeviceResult result =
            kind == 0   ? station->measureWaveform(Waveform10k)
            : kind == 1 ? station->measureRipple()
                        : station->measureFrequency(VYRTestStationFrequencySettings(VYST::DUTVoltage, 0));
        QCOMPARE(result.message(), message);
        // Each stream command fails without being left pending: the station is not streaming, a
        // zero wait succeeds and a plain command goes through.
        QVERIFY(!station->isStreaming());
        QVERIFY(station->waitForStream(0).isOk());
        QVERIFY(station->supplyOff().isOk());
    }

    void statusOfAnyOtherValueIsACorruptedStream()
    {
        // The test expects supplyOff to meet the status injected for opcode 0x2B.
        StationBench bench(stationChanges(QJsonObject{{"status", 7}, {"statusOpcode", 0x2B}}));
        const auto station = bench.connectStation();
        QCOMPARE(station->supplyOff().message(),
                 QStringLiteral("Instruction stream was corrupted (unexpected return value [7])"));
    }

    void aFailingConnectionHookFailsTheConnection()
    {
        // 0x41 is the calibration read. Its busy status aborts connectStation, which rethrows the
        // result.
        StationBench bench(stationChanges(QJsonObject{{"status", 2}, {"statusOpcode", 0x41}}));
        try {
            bench.connectStation();
            QFAIL("connected");
        } catch (const DeviceResult& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Target device is busy"));
        }
    }

    void streamThatNeverComesTimesOut()
    {
        StationBench bench(stationChanges(QJsonObject{{"stallStream", true}}));
        const auto station = bench.connectStation();
        // The ripple command itself succeeds; only its packet never arrives.
        QVERIFY(station->measureRipple().isOk());
        QCOMPARE(station->waitForStream(500).message(), QStringLiteral("Waveform measurement timeout"));
        // A timed-out stream stays pending, so the next stream command is still refused.
        QCOMPARE(station->measureRipple().message(), QStringLiteral("Busy streaming"));
    }

    void stationUnpluggedWhileAStreamIsPending()
    {
        StationBench bench;
        const auto station = bench.connectStation();
        RealTime realTime;
        // Rate code 0 gives 1000 points at 1 kS/s, about 1 s of real time, so the unplug lands
        // mid-stream.
        QVERIFY(station->measureWaveform(VYRTestStationWaveformSettings(VYST::CH1Voltage, 0)).isOk());
        bench.bus()->chip(QLatin1String(StationBench::StationSerial))->setPlugged(false);
        QElapsedTimer timer;
        timer.start();
        // The wait gives up on its own time-out after the unplug and must return well inside 5 s.
        QCOMPARE(station->waitForStream(300).message(), QStringLiteral("Waveform measurement timeout"));
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!station->testLink());
        // Once the link is gone, commands throw rather than returning a result.
        QVERIFY_EXCEPTION_THROWN(station->supplyOff(), DeviceResult);
    }

    void commandsOfAStationNotConnectedThrow()
    {
        // A station that never connected throws on its first command.
        VYRTestStation station;
        try {
            station.supplyOn();
            QFAIL("no exception");
        } catch (const DeviceResult& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Device is not connected"));
        }
    }

    void calibrationWrittenIsReadAtTheNextConnection()
    {
        QTemporaryDir directory;
        VYRTestStationCalibration written;
        {
            StationBench bench({}, directory.path());
            const auto station = bench.connectStation();
            written = station->calibration();
            written.m_scaleFactor[VYST::CH1Voltage] = 17;
            written.m_zeroOffset[VYST::External5V] = -5;
            QVERIFY(station->writeCalibration(written).isOk());
            station->disconnect();
        }
        StationBench again({}, directory.path());
        const auto station = again.connectStation();
        // The calibration read on reconnecting must equal the one written, including the CH1 scale
        // of 17 and the external 5 V offset of −5.
        QCOMPARE(station->calibration(), written);
    }

    void rawAveragesFollowTheSupply()
    {
        StationBench bench;
        const auto station = bench.connectStation();
        VYRTestStationRawAverage averages;
        QVERIFY(station->measureRawAverages(averages).isOk());
        // 4 V in 1 mV counts, 5.02 V likewise, each with its hardware offset.
        QVERIFY(qAbs(averages.average(VYST::DUTVoltage) - 4000) < 20);
        QVERIFY(qAbs(averages.average(VYST::External5V) - 5018) < 20);
        QVERIFY(station->supplyOff().isOk());
        QVERIFY(station->measureRawAverages(averages).isOk());
        // With the supply off, the DUT voltage average falls to within 20 counts of zero.
        QVERIFY(qAbs(averages.average(VYST::DUTVoltage)) < 20);
    }
};

TARVO_TEST_CLASS(StationTest)
#include "StationTest.moc"
