/*
 * Exercises BootloaderService against emulated devices on a BootloaderBus. It reads the info page
 * over the handshake protocol through a DeviceDriver, connects a test station over packets through
 * BootloaderTestInstrument, and checks the messages connect throws when a page, product key or
 * firmware cannot be used or the device stops answering. initTestCase registers a
 * BootloaderService as the prototype behind DeviceIBootloaderService::service, and cleanupTestCase
 * removes it. connectFailure turns each thrown DeviceResult into text for comparison.
 */
#include "bootloader/BootloaderService.h"

#include "BootloaderBus.h"
#include "TestRegistry.h"
#include "device/DeviceDriver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
// The chip's serial, not the page's: after connect, the device reports the serial from its info
// page instead, as connectsOverPackets checks for the station.
const QString VyrSerial = QStringLiteral("ZVAH009010001");
const QString StationSerial = QStringLiteral("ZVBH067010001");

// Product key (9, 1) is among those the default BootloaderTestInstrument lists, so failures in the
// refusal tests come from the single field each row changes.
EmulatedDeviceConfig vyrConfig()
{
    EmulatedDeviceConfig config;
    config.infoSerial = QStringLiteral("ZVAH009010042");
    config.productNumber = 9;
    config.revisionNumber = 1;
    config.firmwareMajor = 2;
    config.firmwareMinor = 4;
    config.bootloaderText = QStringLiteral("VYR bootloader");
    config.manufactureDate = QDate(2022, 6, 1);
    return config;
}

// connect reports failure by throwing a DeviceResult, not by returning one, so the message is
// caught here; an empty string means it connected.
QString connectFailure(BootloaderTestInstrument& instrument, const std::shared_ptr<Device>& device)
{
    try {
        instrument.connect(device, DeviceConnector::KeepProtocolsStopped);
    } catch (const DeviceResult& failure) {
        return failure.message();
    }
    return QString();
}
} // namespace

class BootloaderServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }
    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    // Each call to service() returns a new object, and a new one has no record yet: it is not
    // capable and its serial is empty.
    void serviceIsMadeFromThePrototype()
    {
        const auto first = DeviceIBootloaderService::service();
        const auto second = DeviceIBootloaderService::service();
        QVERIFY(first && second && first != second);
        QVERIFY(!first->isCapable());
        QCOMPARE(first->serialText(), QString());
    }

    // Both forms of the info answer: layout 1 with the two-byte answer and 256-byte pages, and
    // layout 2 with the four-byte extended answer and 512-byte pages.
    void readsThePageOverTheHandshake_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("extended");
        QTest::newRow("layout 1, 2-byte info") << 1 << 256 << false;
        QTest::newRow("layout 2, 4-byte info") << 2 << 512 << true;
    }

    void readsThePageOverTheHandshake()
    {
        QFETCH(int, layout);
        QFETCH(int, pageSize);
        QFETCH(bool, extended);
        EmulatedDeviceConfig config = vyrConfig();
        config.infoLayout = layout;
        config.pageSize = pageSize;
        config.extendedInfo = extended;
        config.records = {{QStringLiteral("coil"), {1, 2, 3, 4}}};
        BootloaderBus bus;
        bus.plugVYR(config, VyrSerial);
        const std::shared_ptr<Device> device = bus.device(VyrSerial);
        QVERIFY(device);

        // The service reads through a driver opened here, with no instrument and no connect
        // involved.
        DeviceDriver driver(std::make_shared<DeviceHandshakeProtocol>());
        QVERIFY(driver.open(device, 500000).isOk());
        BootloaderService service;
        const DeviceResult result = service.readDeviceInfo(driver);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        QCOMPARE(service.serialText(), QStringLiteral("ZVAH009010042"));
        QCOMPARE(service.serialNumber().productKey(), qMakePair(9, 1));
        QCOMPARE(service.productKey(), qMakePair(9, 1));
        QCOMPARE(service.firmwareVersion(), FirmwareVersion(2, 4));
        QCOMPARE(service.bootloaderText(), QStringLiteral("VYR bootloader"));
        QCOMPARE(service.manufactureDate(), QDate(2022, 6, 1));
        QVERIFY(service.isCapable());
        // Only layout 2 carries records, so the coil record appears only in that row.
        QCOMPARE(service.deviceInfo().records.size(), layout == 2 ? 1 : 0);
        // Reading the page also stores the firmware version on the device as its bootloader
        // version, (2, 4) here.
        QCOMPARE(device->bootloaderVersion(), qMakePair(2, 4));
        // Opcodes only: none of the three commands carries a payload.
        auto chip = bus.pBus->chip(VyrSerial);
        // In order: 0x70 info, 0x73 prepare and 0x64 read page, the set 0 opcodes for actions 10,
        // 11 and 8 in BootloaderRequestTest's table.
        QCOMPARE(chip->interface(0)->hostBytes(), QByteArray("\x70\x73\x64"));
    }

    // The station answers on channel B of a dual-channel chip over the packet protocol. Three
    // requests fill in its serial, product key (67, 1) and firmware 1.4, where the minor 4 comes
    // from vyrConfig.
    void connectsOverPackets()
    {
        EmulatedDeviceConfig config = vyrConfig();
        config.infoSerial = QStringLiteral("ZVBH067010007");
        config.productNumber = 67;
        config.firmwareMajor = 1;
        config.extendedInfo = true;
        BootloaderBus bus;
        auto station = bus.plugStation(config, StationSerial);
        const std::shared_ptr<Device> device = bus.device(StationSerial);
        QVERIFY(device);
        BootloaderTestInstrument instrument(QStringLiteral("VYR Test Station"));
        QCOMPARE(connectFailure(instrument, device), QString());
        QCOMPARE(station->requestsServed(), 3);
        QCOMPARE(instrument.serialNumber().fullText(), QStringLiteral("ZVBH067010007"));
        QCOMPARE(device->serialNumber(), QStringLiteral("ZVBH067010007"));
        QCOMPARE(instrument.productKey(), qMakePair(67, 1));
        QCOMPARE(instrument.firmwareVersion(), FirmwareVersion(1, 4));
        QVERIFY(instrument.testLink());
        instrument.disconnect();
        QVERIFY(!instrument.isConnected());
    }

    void connectRefusesWhatItCannotUse_data()
    {
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("message");

        // (7, 1) is not a supported key, so the message names it as product.revision and has no
        // device prefix.
        QTest::newRow("unsupported key (7, 1)")
            << QJsonObject{{"product", 7}, {"revision", 1}} << QStringLiteral("Unsupported device \"7.1\".");
        // The key is supported, so the page has been read and the message carries its serial
        // before the firmware complaint.
        QTest::newRow("unsupported firmware")
            << QJsonObject{{"firmware", "5.2"}}
            << QStringLiteral("Lumen device ZVAH009010042: Unsupported firmware version \"5.2\".");
        // A layout 3 page parses to the empty record, so connect fails on the empty serial rather
        // than on corruption.
        QTest::newRow("layout 3 page")
            << QJsonObject{{"infoLayout", 3}} << QStringLiteral("Lumen device: Invalid serial number \"\".");
        QTest::newRow("page trailer FF FE") << QJsonObject{{"pageTrailer", "fffe"}}
                                            << QStringLiteral("Lumen device: Data from device is corrupt");
        QTest::newRow("page size 0") << QJsonObject{{"pageSize", 0}}
                                     << QStringLiteral("Lumen device: Data from device is corrupt");
        QTest::newRow("page shorter than its records")
            << QJsonObject{{"infoLayout", 2},
                           {"pageSize", 100},
                           {"records",
                            QJsonArray{QJsonObject{{"name", "coil"}, {"numbers", QJsonArray{1, 2, 3, 4}}}}}}
            << QStringLiteral("Lumen device: Data from device is corrupt");
        // A 64-byte page is below the size the parser reads as a page, so it too yields the empty
        // record and an empty serial.
        QTest::newRow("page of 64 bytes")
            << QJsonObject{{"pageSize", 64}} << QStringLiteral("Lumen device: Invalid serial number \"\".");
    }

    void connectRefusesWhatItCannotUse()
    {
        QFETCH(QJsonObject, change);
        // Each row's fields are laid over vyrConfig's JSON form, so a row names only what it
        // changes.
        QJsonObject model = vyrConfig().toJson();
        for (auto it = change.begin(); it != change.end(); ++it)
            model.insert(it.key(), it.value());
        BootloaderBus bus;
        bus.plugVYR(EmulatedDeviceConfig::fromJson(model, VyrSerial), VyrSerial);
        const std::shared_ptr<Device> device = bus.device(VyrSerial);
        BootloaderTestInstrument instrument;
        QTEST(connectFailure(instrument, device), "message");
        // A refused connect leaves nothing open: the instrument is not connected and the device's
        // primary socket is closed.
        QVERIFY(!instrument.isConnected());
        QVERIFY(!device->primarySocket()->isOpen());
    }

    void statusByteOutOfTheTable()
    {
        BootloaderBus bus;
        auto vyr = bus.plugVYR(vyrConfig(), VyrSerial);
        // The device now answers 0x73 (prepare) with status 0x04, a byte the status table has no
        // text of its own for.
        vyr->setCommand(0x73, {true, nullptr, [](const QByteArray&) {
                                   return EmulatedVYRDevice::Reply{0x04, {}};
                               }});
        BootloaderTestInstrument instrument;
        QCOMPARE(
            connectFailure(instrument, bus.device(VyrSerial)),
            QStringLiteral("Lumen device: Instruction stream was corrupted (unexpected return value [4])"));
    }

    void silentDeviceTimesOut()
    {
        BootloaderBus bus;
        bus.plugVYR(vyrConfig(), VyrSerial);
        // A stalled interface never answers, so connect ends with the time-out message instead of
        // waiting forever.
        bus.pBus->chip(VyrSerial)->interface(0)->setStalled(true);
        BootloaderTestInstrument instrument;
        QCOMPARE(connectFailure(instrument, bus.device(VyrSerial)),
                 QStringLiteral("Lumen device: Communication timed out"));
    }

    void failedReadKeepsTheEarlierRecord()
    {
        BootloaderBus bus;
        auto vyr = bus.plugVYR(vyrConfig(), VyrSerial);
        DeviceDriver driver(std::make_shared<DeviceHandshakeProtocol>());
        QVERIFY(driver.open(bus.device(VyrSerial), 500000).isOk());
        BootloaderService service;
        QVERIFY(service.readDeviceInfo(driver).isOk());
        // After a good first read, the page read (0x64) now answers 0x02, which is reported as
        // busy.
        vyr->setCommand(0x64, {true, nullptr, [](const QByteArray&) {
                                   return EmulatedVYRDevice::Reply{0x02, {}};
                               }});
        QCOMPARE(service.readDeviceInfo(driver).message(), QStringLiteral("Target device is busy"));
        // The failed read leaves the record from the first read in place.
        QCOMPARE(service.serialText(), QStringLiteral("ZVAH009010042"));
    }
};

TARVO_TEST_CLASS(BootloaderServiceTest)
#include "BootloaderServiceTest.moc"
