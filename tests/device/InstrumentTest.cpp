/*
 * Tests the connect and disconnect cycle of TestInstrument against one virtual chip, with the
 * bootloader service replaced by a StubBootloaderService whose fields script what the device
 * reports. init builds a fresh bus and device before each test, and cleanup clears the installed
 * service so no stub outlives its test. Each test installs a stub and connects. It then checks
 * either the identity read back or that a failure leaves the instrument disconnected, the socket
 * closed and the protocol stopped.
 */
#include "DeviceFixture.h"
#include "StubInstrument.h"
#include "TestRegistry.h"
#include "device/USBDeviceList.h"

#include <QTest>

class InstrumentTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init before each test function, so plug state changed by one test does not carry
    // into the next.
    BusFixture m_bus;
    std::shared_ptr<USBVirtualChip> m_pChip;
    std::shared_ptr<Device> m_pDevice;

    // Installs a copy of the stub as the process-wide service; later changes to the caller's stub
    // have no effect.
    void install(const StubBootloaderService& stub)
    {
        DeviceIBootloaderService::setConcreteService(std::make_shared<StubBootloaderService>(stub));
    }

private slots:
    void init()
    {
        m_bus = BusFixture();
        m_pChip = m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        const auto devices = USBDeviceList::enumerate(true, m_bus.pBus);
        QCOMPARE(devices.size(), 1);
        m_pDevice = devices.first();
    }

    // Clears the global service after every test so a stub from one test cannot answer in another.
    void cleanup() { DeviceIBootloaderService::setConcreteService(nullptr); }

    void connectIdentifiesTheDevice()
    {
        install(StubBootloaderService());
        TestInstrument instrument;
        // KeepProtocolsStopped connects without starting the protocol, checked below by
        // isRunning() being false.
        instrument.connect(m_pDevice, DeviceConnector::KeepProtocolsStopped);
        QVERIFY(instrument.isConnected());
        QCOMPARE(instrument.device(), m_pDevice);
        // The device now reports a serial that differs from the one the chip was plugged with, so
        // connect updates the device from what the service read.
        QCOMPARE(m_pDevice->serialNumber(), QStringLiteral("ZVAH009010042"));
        QCOMPARE(instrument.serialNumber().fullText(), QStringLiteral("ZVAH009010042"));
        QCOMPARE(instrument.productKey(), qMakePair(9, 1));
        QCOMPARE(instrument.firmwareVersion(), FirmwareVersion(2, 3));
        QCOMPARE(instrument.manufactureDate(), QDate(2021, 3, 15));
        QCOMPARE(instrument.bootloaderText(), QStringLiteral("Boot 4"));
        QVERIFY(!instrument.protocol()->isRunning());
        QVERIFY(instrument.testLink());

        // Disconnect must close the primary socket as well as clear the connected state.
        instrument.disconnect();
        QVERIFY(!instrument.isConnected());
        QVERIFY(!m_pDevice->primarySocket()->isOpen());
    }

    void startFlagStartsTheProtocols()
    {
        install(StubBootloaderService());
        TestInstrument instrument;
        instrument.connect(m_pDevice, DeviceConnector::StartProtocols);
        QVERIFY(instrument.protocol()->isRunning());
        instrument.disconnect();
        QVERIFY(!instrument.protocol()->isRunning());
    }

    // Each row makes connect fail at a different check: a failed information read, a serial text
    // that does not parse, an unsupported product key, or an unsupported firmware major; message
    // is the text the thrown DeviceResult must carry.
    void connectFailuresCloseTheDriver_data()
    {
        QTest::addColumn<QString>("readFailure");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("message");

        const QString serial = QStringLiteral("ZVAH009010042");
        // The read failure is prefixed without a serial number.
        QTest::newRow("information page not read")
            << QStringLiteral("Target device is busy") << serial << 9 << 1 << 2
            << QStringLiteral("Lumen device: Target device is busy");
        QTest::newRow("serial text not a serial number")
            << QString() << QStringLiteral("XQ-17") << 9 << 1 << 2
            << QStringLiteral("Lumen device: Invalid serial number \"XQ-17\".");
        // This message has no device prefix, and the key shows as product.revision, here 7.1.
        QTest::newRow("unsupported product key (7, 1)")
            << QString() << serial << 7 << 1 << 2 << QStringLiteral("Unsupported device \"7.1\".");
        // Only the major is set and the minor is always 0 below, so major 3 shows as 3.0; this
        // message's prefix includes the serial.
        QTest::newRow("unsupported firmware")
            << QString() << serial << 9 << 1 << 3
            << QStringLiteral("Lumen device ZVAH009010042: Unsupported firmware version \"3.0\".");
    }

    void connectFailuresCloseTheDriver()
    {
        QFETCH(QString, readFailure);
        QFETCH(int, major);
        StubBootloaderService stub;
        // An empty readFailure keeps the stub's default readResult; otherwise the read returns an
        // error built from that text.
        if (!readFailure.isEmpty())
            stub.readResult = DeviceResult(readFailure);
        QFETCH(QString, serial);
        stub.serial = serial;
        QFETCH(int, product);
        QFETCH(int, revision);
        stub.key = qMakePair(product, revision);
        stub.firmware = FirmwareVersion(major, 0);
        install(stub);

        TestInstrument instrument;
        try {
            // StartProtocols is used so the test also proves that a failed connect leaves the
            // protocol stopped.
            instrument.connect(m_pDevice, DeviceConnector::StartProtocols);
            QFAIL("connect succeeded");
        } catch (const DeviceResult& failure) {
            QTEST(failure.message(), "message");
            QCOMPARE(failure.severity(), int(DeviceResult::Error));
        }
        QVERIFY(!instrument.isConnected());
        QVERIFY(!m_pDevice->primarySocket()->isOpen());
        QVERIFY(!instrument.protocol()->isRunning());
    }

    void openFailureIsThrownUnchanged()
    {
        install(StubBootloaderService());
        // Opening the primary socket beforehand makes the driver's own open fail; connect must
        // rethrow that failure with its message untouched.
        m_pDevice->primarySocket()->open(500000);
        TestInstrument instrument;
        try {
            instrument.connect(m_pDevice, DeviceConnector::KeepProtocolsStopped);
            QFAIL("connect succeeded");
        } catch (const DeviceResult& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Device already open"));
        }
        QVERIFY(!instrument.isConnected());
    }

    void linkTestAfterUnplugAnswersFalseAndLetsGo()
    {
        install(StubBootloaderService());
        TestInstrument instrument;
        instrument.connect(m_pDevice, DeviceConnector::KeepProtocolsStopped);
        QVERIFY(instrument.testLink());

        // After unplugging, the link test answers false, the instrument disconnects itself, and
        // the last call logged on interface 0 is close().
        m_pChip->setPlugged(false);
        QVERIFY(!instrument.testLink());
        QVERIFY(!instrument.isConnected());
        const QStringList calls = m_pChip->interface(0)->configTexts();
        QCOMPARE(calls.last(), QStringLiteral("close()"));

        // After replugging, the link test still answers false without touching the chip: the
        // config log equals the earlier snapshot.
        m_pChip->setPlugged(true);
        QVERIFY(!instrument.testLink());
        QCOMPARE(m_pChip->interface(0)->configTexts(), calls);
    }
};

TARVO_TEST_CLASS(InstrumentTest)
#include "InstrumentTest.moc"
