/*
 * Exercises the test station model over its wire together with a VYR device placed in its fixture.
 * Bench builds the station from a JSON model, adds one device as a candidate, opens the host end
 * and puts the device into test mode. command() sends one request and splits its reply, and
 * stream() waits for the next stream packet. The tests cover which device the fixture holds,
 * period and waveform measurements, statuses for bad requests, one measurement at a time, injected
 * faults, calibration storage and how supply and load show in the records. Each test runs
 * EmulatedClock a hundred times faster.
 */
#include "emulator/EmulatedTestStation.h"

#include "EmulatorWire.h"
#include "TestRegistry.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceConfig.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRFirmware.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// A type-8 stream packet's header is its 4-byte type and length pair sent twice.
const int StreamHeader = 8;

// Every request carries id 101; command() reads only the status and length, so the id is never
// checked.
QByteArray request(quint8 opcode, const QByteArray& payload = QByteArray())
{
    QByteArray packet(8, '\0');
    packet[0] = 0x05;
    qToLittleEndian(quint32(101), packet.data() + 1);
    packet[5] = char(opcode);
    qToLittleEndian(quint16(payload.size()), packet.data() + 6);
    return packet + payload;
}

// Each value is cast to char, so callers pass values from 0 to 255.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

// A device with a test mode, as the bench makes it.
std::shared_ptr<EmulatedVYRDevice> device(const QString& serial, const QString& firmware = "1.4")
{
    return std::make_shared<EmulatedVYRDevice>(
        EmulatedDeviceConfig::fromJson(QJsonObject{{"kind", "vyr"}, {"firmware", firmware}}, serial));
}

// Pads to the 8-byte instruction that test mode executes: {2} becomes 02 followed by seven zeros.
QByteArray instruction(std::initializer_list<int> values)
{
    QByteArray out = bytes(values);
    out.append(8 - out.size(), '\0');
    return out;
}

// The station with a VYR-D HW2 in its fixture, in test mode, and the host end of its wire.
struct Bench
{
    std::shared_ptr<EmulatedVYRDevice> dut = device("ZVDH051020008");
    std::shared_ptr<EmulatedTestStation> station;
    std::unique_ptr<EmulatorWire> wire;
    // Bytes that arrived behind the last reply, kept so that a stream packet which came with it is
    // not lost.
    QByteArray carry;

    explicit Bench(const QJsonObject& model = QJsonObject(), const QString& calibrationFile = QString())
    {
        QJsonObject stationModel = model;
        // The kind is forced, so any model passed in configures a station.
        stationModel.insert("kind", "teststation");
        station = std::make_shared<EmulatedTestStation>(
            EmulatedDeviceConfig::fromJson(stationModel, "ZVBH067010001"), nullptr, calibrationFile);
        station->fixture().addCandidate(dut);
        wire = std::make_unique<EmulatorWire>(station);
        dut->firmware().testMode().enter();
    }

    // The reply's status; its payload into `answer`. A stream packet that came right behind
    // the reply is kept for stream().
    int command(quint8 opcode, const QByteArray& payload = QByteArray(), QByteArray* answer = nullptr)
    {
        const QByteArray reply = wire->exchange(request(opcode, payload));
        // -1 marks a short or missing reply, a value that no status byte can take.
        if (reply.size() < 8)
            return -1;
        // The header gives the payload length at offset 6; a reply with 2 payload bytes spans 10,
        // and anything past that is kept in carry.
        const int length = 8 + qFromLittleEndian<quint16>(reply.constData() + 6);
        if (answer)
            *answer = reply.mid(8, length - 8);
        carry += reply.mid(length);
        return quint8(reply.at(5));
    }

    // The payload of the next stream packet; empty when none comes within a second.
    QByteArray stream()
    {
        QByteArray received = carry;
        carry.clear();
        QElapsedTimer timer;
        timer.start();
        // Polls for up to one second of wall-clock time, and qWait lets the event loop deliver
        // bytes between polls.
        while (timer.elapsed() < 1000) {
            received += wire->pending();
            // Stops once the header and the whole payload length it gives at offset 2 are there.
            if (received.size() >= StreamHeader &&
                received.size() >= StreamHeader + qFromLittleEndian<quint16>(received.constData() + 2))
                break;
            QTest::qWait(1);
        }
        // Anything other than a type-8 packet whose two header halves match counts as no packet.
        if (received.size() < StreamHeader || received.at(0) != 0x08 ||
            received.left(4) != received.mid(4, 4))
            return QByteArray();
        return received.mid(StreamHeader);
    }

    void run(int mode, int flags, int hertz)
    {
        // Instruction 1 with the mode, flags, a fixed 0x58 0x02 pair and the frequency as
        // little-endian 16 bits; 1000 Hz goes out as 0xE8 0x03.
        QVERIFY(dut->firmware().testMode().execute(
            instruction({1, mode, flags, 0, 0x58, 0x02, hertz & 0xFF, hertz >> 8})));
    }
};

QVector<int> counts(const QByteArray& data, int from)
{
    QVector<int> values;
    // Reads little-endian 16-bit values from `from` on and drops a trailing odd byte; 202 bytes
    // from offset 2 give 100 counts.
    for (int i = from; i + 1 < data.size(); i += 2)
        values.append(qFromLittleEndian<quint16>(data.constData() + i));
    return values;
}
} // namespace

// The test station's firmware model at the wire: what it measures of the device in its
// fixture and how it counts, stores and refuses.
class EmulatedTestStationTest : public QObject
{
    Q_OBJECT

private slots:
    // The speed-up is global, so cleanup sets it back to 1 after each test.
    void init() { EmulatedClock::setTestSpeedUp(100); }
    void cleanup() { EmulatedClock::setTestSpeedUp(1); }

    void fixtureHoldsTheDeviceOpenedLast()
    {
        EmulatedTestFixture fixture;
        const auto vyrD = device("ZVDH051020008");
        const auto vyrCS = device("ZVCH016020006", "1.1");
        const auto vyrC = device("ZVBH016010005", "2.3");
        const auto oldFirmware = device("ZVCH016020007", "1.0");
        for (const auto& candidate : {vyrD, vyrCS, vyrC, oldFirmware})
            fixture.addCandidate(candidate);
        // With no wire opened yet, the fixture holds the first candidate.
        QCOMPARE(fixture.device(), vyrD);
        // Opening a wire to a candidate puts it in the fixture.
        EmulatorWire wireCS(vyrCS);
        QCOMPARE(fixture.device(), vyrCS);
        EmulatorWire wireC(vyrC); // no test mode: never in the fixture
        // The candidate with firmware "1.0" does not take the fixture either, as the check after
        // it shows.
        EmulatorWire wireOld(oldFirmware);
        QCOMPARE(fixture.device(), vyrCS);
        EmulatorWire wireD(vyrD);
        QCOMPARE(fixture.device(), vyrD);
        // A wired serial picks the device by serial rather than by the wire opened last.
        fixture.setWiredSerial("ZVCH016020006");
        QCOMPARE(fixture.device(), vyrCS);
    }

    // Periods timed with the tick of the range as a 16-bit counter; a period that overflows it
    // makes the station time the signal at range 4 and say so.
    void periodCounts_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("hertz");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("reportedRange");
        QTest::addColumn<int>("carrierCount");
        QTest::addColumn<int>("gapCount");
        // Counts are the tick rate over the frequency: 40000 at 100 Hz means a 4 MHz tick at range
        // 3; 32000 at 1000 Hz means 32 MHz at range 0; 100 Hz at range 0 would need 320000, past
        // 65535, so range 4 gives 1250.
        QTest::newRow("100 Hz at range 3") << 0 << 100 << 3 << 3 << 40000 << 0;
        QTest::newRow("1000 Hz at range 0") << 0 << 1000 << 0 << 0 << 32000 << 0;
        QTest::newRow("10000 Hz at range 0") << 0 << 10000 << 0 << 0 << 3200 << 0;
        QTest::newRow("100 Hz overflows range 0") << 0 << 100 << 0 << 4 << 1250 << 0;
        // Flag 2 modulates the signal: carrier periods come in bursts, and the gap after each
        // burst is timed as one long count.
        QTest::newRow("modulated 100 Hz at range 3") << 2 << 100 << 3 << 4 << 1250 << 13588;
    }
    void periodCounts()
    {
        QFETCH(int, flags);
        QFETCH(int, hertz);
        QFETCH(int, range);
        QFETCH(int, reportedRange);
        QFETCH(int, carrierCount);
        QFETCH(int, gapCount);
        Bench bench;
        QCOMPARE(bench.command(0x2A), 0);
        bench.run(0, flags, hertz);
        // 0x21 with type 0 and the requested range starts the period measurement.
        QCOMPARE(bench.command(0x21, bytes({0, range})), 0);
        const QByteArray packet = bench.stream();
        // Two header bytes, 0 and the range actually used, then 100 16-bit periods.
        QCOMPARE(packet.size(), 202);
        QCOMPARE(int(packet.at(0)), 0);
        QCOMPARE(int(packet.at(1)), reportedRange);
        int gaps = 0;
        for (int count : counts(packet, 2)) {
            // A count above twice the carrier is a gap; for 40000 the allowed error is 40000/500 +
            // 2 = 82.
            const int expected = count > 2 * carrierCount ? gapCount : carrierCount;
            gaps += count > 2 * carrierCount ? 1 : 0;
            QVERIFY2(qAbs(count - expected) <= expected / 500 + 2, qPrintable(QString::number(count)));
        }
        // Bursts of 11 pulses: one gap in every 11 periods.
        QVERIFY(gapCount == 0 ? gaps == 0 : gaps >= 8 && gaps <= 10);
    }

    void continuityCurrentAndRipple()
    {
        Bench bench;
        QCOMPARE(bench.command(0x2A), 0);
        // 0x26 switches the sense resistor across the device's output.
        QCOMPARE(bench.command(0x26), 0);
        QVERIFY(bench.dut->firmware().testMode().execute(instruction({2})));
        // The sense resistor shorts the output, which the device reports.
        QVERIFY(bench.dut->firmware().testMode().output().shorted);
        QCOMPARE(bench.command(0x20, bytes({2, 2})), 0);
        const QByteArray waveform = bench.stream();
        // Two header bytes, then gain 16 and offset 1 for type 2 from the factory calibration,
        // then 1000 signed 16-bit samples.
        QCOMPARE(waveform.size(), 2004);
        QCOMPARE(int(quint8(waveform.at(2))), 16);
        QCOMPARE(int(qint8(waveform.at(3))), 1);
        // The current front end inverts: +182.5 mA reads about -182 counts (offset 1).
        double sum = 0;
        for (int i = 0; i < 1000; ++i)
            sum += qFromLittleEndian<qint16>(waveform.constData() + 4 + 2 * i);
        QVERIFY2(qAbs(sum / 1000 + 181.5) < 2, qPrintable(QString::number(sum / 1000)));

        QCOMPARE(bench.command(0x25), 0);
        const QByteArray ripple = bench.stream();
        // The ripple packet is 100 counts with no header, each between 290 and 306.
        QCOMPARE(ripple.size(), 200);
        for (int count : counts(ripple, 0))
            QVERIFY2(count >= 290 && count <= 306, qPrintable(QString::number(count)));
        // 0x27 takes the sense resistor off, and the device no longer reports a short.
        QCOMPARE(bench.command(0x27), 0);
        QVERIFY(!bench.dut->firmware().testMode().output().shorted);
    }

    void statusesOfTheStation_data()
    {
        QTest::addColumn<int>("opcode");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("status");
        // 0x21 with type 3 asks for periods of the supply voltage and is answered with status 50,
        // not with a measurement.
        QTest::newRow("periods of the supply voltage") << 0x21 << bytes({3, 0}) << 50;
        QTest::newRow("range out of bounds") << 0x21 << bytes({0, 5}) << 1;
        QTest::newRow("sample rate out of bounds") << 0x20 << bytes({0, 5}) << 1;
        QTest::newRow("waveform without settings") << 0x20 << QByteArray() << 1;
        // 0x71 0x17 is 6001 mV little-endian, one over the 6 V limit.
        QTest::newRow("supply above 6 V") << 0x22 << bytes({0x71, 0x17}) << 1;
        // 13 bytes, one short of the 14-byte record that 0x23 stores.
        QTest::newRow("short calibration") << 0x23 << QByteArray(13, '\x10') << 1;
        QTest::newRow("switch with a payload") << 0x26 << bytes({1}) << 1;
        QTest::newRow("raw averages not taken") << 0x42 << QByteArray() << 1;
        QTest::newRow("unknown command") << 0x2E << QByteArray() << 1;
        QTest::newRow("load") << 0x24 << bytes({47}) << 0;
    }
    void statusesOfTheStation()
    {
        QFETCH(int, opcode);
        QFETCH(QByteArray, payload);
        QFETCH(int, status);
        Bench bench;
        QCOMPARE(bench.command(quint8(opcode), payload), status);
    }

    void oneMeasurementAtATime()
    {
        // At real speed the 1000-sample, 1 kS/s waveform takes a second, so it is still running
        // when 0x25 arrives and gets status 2.
        EmulatedClock::setTestSpeedUp(1);
        Bench bench;
        QCOMPARE(bench.command(0x20, bytes({0, 0})), 0); // 1000 samples at 1 kS/s: a second
        QCOMPARE(bench.command(0x25), 2);
        QVERIFY(bench.station->isStreaming());
        QCOMPARE(bench.wire->pending(), QByteArray());
        // Letting go of the port abandons the measurement.
        bench.wire->configure(USBFtdiConfigCall::Close);
        QVERIFY(!bench.station->isStreaming());
    }

    void faultsFromTheBench()
    {
        Bench bench(QJsonObject{
            {"faults", QJsonObject{{"stallStream", true}, {"status", 9}, {"statusOpcode", 0x2B}}}});
        // Status 9 replaces the reply only for opcode 0x2B, and 0x2A still answers 0.
        QCOMPARE(bench.command(0x2B), 9);
        QCOMPARE(bench.command(0x2A), 0);
        // stallStream accepts the ripple request but never sends its packet, so stream() gives up
        // after a second.
        QCOMPARE(bench.command(0x25), 0);
        QCOMPARE(bench.stream(), QByteArray());
    }

    // A fault changed on the running bench answers from the next command on.
    void faultsChangedWhileRunning()
    {
        Bench bench;
        QCOMPARE(bench.command(0x2B), 0);
        bench.station->setFaults(QJsonObject{{"status", 9}, {"statusOpcode", 0x2B}});
        QCOMPARE(bench.command(0x2B), 9);
        // An empty object clears every fault.
        bench.station->setFaults(QJsonObject());
        QCOMPARE(bench.command(0x2B), 0);
    }

    // The device reports its battery from the station's supply and its shorted current from
    // the same physics the station measures, deviations included.
    void deviceReportsWhatTheStationDoesToIt_data()
    {
        QTest::addColumn<bool>("supplyOn");
        QTest::addColumn<int>("supplyMillivolts");
        QTest::addColumn<double>("channelDeviationMa");
        QTest::addColumn<int>("batteryMillivolts");
        QTest::addColumn<int>("shortedMilliamps");
        // Continuity with the bright backlight: 20 mV and 10 mV drop across the contacts.
        QTest::newRow("healthy at 4 V") << true << 4000 << 0.0 << 3970 << 195;
        QTest::newRow("supply at 3.6 V") << true << 3600 << 0.0 << 3570 << 195;
        QTest::newRow("supply off") << false << 4000 << 0.0 << 0 << 195;
        QTest::newRow("channel deviation") << true << 4000 << 25.0 << 3970 << 220;
    }

    void deviceReportsWhatTheStationDoesToIt()
    {
        QFETCH(bool, supplyOn);
        QFETCH(int, supplyMillivolts);
        QFETCH(double, channelDeviationMa);
        Bench bench;
        bench.dut->firmware().setDeviations(QJsonObject{{"channelCurrentMa", channelDeviationMa}});
        QByteArray millivolts(2, '\0');
        // The supply setting is little-endian millivolts.
        qToLittleEndian(quint16(supplyMillivolts), millivolts.data());
        QCOMPARE(bench.command(0x22, millivolts), 0);
        QCOMPARE(bench.command(supplyOn ? 0x2A : 0x2B), 0);
        QCOMPARE(bench.command(0x26), 0); // the sense resistor shorts the output
        QVERIFY(bench.dut->firmware().testMode().execute(instruction({2})));
        const QByteArray record = bench.dut->firmware().testMode().statusRecord();
        // Battery is the supply less the 30 mV dropped across the contacts, so 4000 gives 3970,
        // and it reads 0 with the supply off.
        QTEST(int(qFromLittleEndian<quint16>(record.constData() + 2)), "batteryMillivolts");
        // The shorted current of 195 mA plus a 25 mA channel deviation gives 220.
        QTEST(int(qFromLittleEndian<qint16>(record.constData() + 10)), "shortedMilliamps");
    }

    void calibrationIsKeptInItsFile()
    {
        QTemporaryDir directory;
        const QString file = directory.filePath("ZVBH067010001-calibration.bin");
        const QByteArray written = QByteArray::fromHex("0102030405060711121314151617");
        {
            Bench bench(QJsonObject(), file);
            QByteArray answer;
            QCOMPARE(bench.command(0x41, QByteArray(), &answer), 0);
            // With no file yet, the station answers its factory calibration.
            QCOMPARE(answer, EmulatedTestStation::factoryCalibration());
            QCOMPARE(bench.command(0x23, written), 0);
        }
        Bench again(QJsonObject(), file);
        QByteArray answer;
        QCOMPARE(again.command(0x41, QByteArray(), &answer), 0);
        QCOMPARE(answer, written);
        // A packet carries the stored gain and offset of its type.
        QCOMPARE(again.command(0x20, bytes({6, 4})), 0);
        const QByteArray waveform = again.stream();
        // For type 6 the packet carries byte 13 and then byte 6 of the stored record, 0x17 and
        // 0x07.
        QCOMPARE(waveform.mid(2, 2), bytes({0x17, 0x07}));
    }

    void systemRecordFollowsTheSupply()
    {
        Bench bench;
        QByteArray record;
        QCOMPARE(bench.command(0x40, QByteArray(), &record), 0);
        // The system record is 8 bytes, and byte 6 stays 0 while the supply is off.
        QCOMPARE(record.size(), 8);
        QCOMPARE(int(record.at(6)), 0);
        QCOMPARE(bench.command(0x22, bytes({0xB8, 0x0B})), 0); // 3000 mV
        QCOMPARE(bench.command(0x2A), 0);
        QCOMPARE(bench.command(0x40, QByteArray(), &record), 0);
        // Offset 0 holds the supply in millivolts: 0xB8 0x0B set 3000.
        QVERIFY(qAbs(qFromLittleEndian<qint16>(record.constData()) - 3000) < 10);
        // In test mode with the bright backlight the device draws about 210 mA.
        QVERIFY(qAbs(qFromLittleEndian<qint16>(record.constData() + 2) - 210) < 10);
        // Byte 6 turns to 1 once the supply is on.
        QCOMPARE(int(record.at(6)), 1);
    }

    // 200 ohms across a 27.45 V square wave: 27.18 V, 1.85 W, about 540 mA more at 4 V.
    void dynamicLoadCostsTheSupply()
    {
        Bench bench;
        QCOMPARE(bench.command(0x2A), 0);
        bench.run(0, 0, 100);
        // Instruction 3 with 14 makes the device drive its output while the 100 Hz signal runs.
        QVERIFY(bench.dut->firmware().testMode().execute(instruction({3, 14})));
        QByteArray record;
        QCOMPARE(bench.command(0x40, QByteArray(), &record), 0);
        const int unloaded = qFromLittleEndian<qint16>(record.constData() + 2);
        // 0x24 puts 200 ohms across the output.
        QCOMPARE(bench.command(0x24, bytes({200})), 0);
        QCOMPARE(bench.command(0x40, QByteArray(), &record), 0);
        const int loaded = qFromLittleEndian<qint16>(record.constData() + 2);
        QVERIFY2(qAbs(loaded - unloaded - 543) < 15,
                 qPrintable(QStringLiteral("%1 -> %2").arg(unloaded).arg(loaded)));
        // 0x2D removes the load, so the current falls back to about the unloaded draw.
        QCOMPARE(bench.command(0x2D), 0);
        QCOMPARE(bench.command(0x40, QByteArray(), &record), 0);
        QVERIFY(qAbs(qFromLittleEndian<qint16>(record.constData() + 2) - unloaded) < 15);
    }
};

TARVO_TEST_CLASS(EmulatedTestStationTest)
#include "EmulatedTestStationTest.moc"
