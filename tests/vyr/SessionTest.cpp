/*
 * Tests the session layer against the default virtual bench and emulated devices. Device listing
 * is checked with a DeviceWatcher driven by check() and built on the session's device filter,
 * including holding a connected device until it is unplugged. The tests also check refused
 * connections and the device a session produces with or without a registry. VYRProgramVerifier is
 * checked after a program upload, with a flipped byte and with an unplugged chip. Tests that
 * install a bus through USBFtdiIDriver::setCurrent rely on cleanup to clear it after each test.
 */
#include "DeviceBench.h"
#include "DeviceProgressLog.h"
#include "DeviceSerials.h"
#include "DeviceTestEnvironment.h"
#include "TestRegistry.h"
#include "device/DeviceConnector.h"
#include "device/DeviceWatcher.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "emulator/VirtualBench.h"
#include "programs/VYRDocument.h"
#include "programs/VYRIProgramFormatter.h"
#include "usb/USBFtdiIDriver.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRProgramVerifier.h"
#include "vyr/VYRSession.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString s_vyrC = QStringLiteral("ZVBH016010005");  // VYR-C, firmware 2.3
const QString s_vyrCS = QStringLiteral("ZVCH016020006"); // VYR-C-S, firmware 1.1
// Listed only in super-user mode, as watcherListsTheSupportedDevices checks.
const QString s_vyrE = QStringLiteral("ZVAH070010009");
// Never listed through the session's filter.
const QString s_station = QStringLiteral("ZVBH067010001");

} // namespace

// The session layer as a tab or a command uses it: a watcher with the session's filter on the
// default bench, the connect operation and the read-back verification of a program upload.
class SessionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceTestEnvironment> m_pEnvironment;

private slots:
    void initTestCase() { m_pEnvironment = std::make_unique<DeviceTestEnvironment>(); }
    void cleanupTestCase() { m_pEnvironment.reset(); }
    // Tests that install a bus as the current driver would otherwise leave it in place for the
    // tests that follow.
    void cleanup() { USBFtdiIDriver::setCurrent(nullptr); }

    void watcherListsTheSupportedDevices_data()
    {
        QTest::addColumn<bool>("superUser");
        QTest::newRow("plain") << false;
        QTest::newRow("super user") << true;
    }

    // Devices appear and leave; the station, chips without "ZV" and VYR-E (in plain mode) never
    // show.
    void watcherListsTheSupportedDevices()
    {
        QFETCH(bool, superUser);
        // Each test gets a fresh bus, so plug changes made here do not reach other tests.
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        // VYR-C-S starts unplugged so that plugging it in later is a change the watcher must
        // report.
        pBus->chip(s_vyrCS)->setPlugged(false);
        USBFtdiIDriver::setCurrent(pBus);
        const VYRSession session(nullptr, superUser);
        DeviceWatcher watcher(session.deviceFilter());
        QSignalSpy changed(&watcher, &DeviceWatcher::devicesChanged);

        watcher.check();
        // The first check reports a change because the list goes from empty to filled.
        QCOMPARE(changed.count(), 1);
        const QStringList listed = serials(watcher.devices());
        // The two modes differ by exactly one device, VYR-E.
        QCOMPARE(listed.size(), superUser ? 8 : 7);
        QCOMPARE(listed.contains(s_vyrE), superUser);
        QVERIFY(!listed.contains(s_station));
        QVERIFY(!listed.contains(s_vyrCS));
        QVERIFY(!listed.contains(QStringLiteral("K7Q2M9PL")));

        pBus->chip(s_vyrCS)->setPlugged(true);
        watcher.check();
        QCOMPARE(changed.count(), 2);
        QVERIFY(serials(watcher.devices()).contains(s_vyrCS));

        pBus->chip(s_vyrC)->setPlugged(false);
        watcher.check();
        QCOMPARE(changed.count(), 3);
        QVERIFY(!serials(watcher.devices()).contains(s_vyrC));
    }

    // While a connected device is held, the bus is left alone; when the device leaves, the
    // watcher reports the loss once and lists the bus again.
    void heldDeviceIsWatchedUntilItLeaves()
    {
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(pBus);
        const VYRSession session(nullptr, false);
        DeviceWatcher watcher(session.deviceFilter());
        watcher.check();
        std::shared_ptr<VYRDevice> device;
        const DeviceResult result =
            session.connectDevice(watcher.devices().first(), DeviceConnector::KeepProtocolsStopped, device);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        // While a device is held, unplugging another chip is neither listed nor signalled, as the
        // next check shows.
        watcher.hold(device);
        QSignalSpy changed(&watcher, &DeviceWatcher::devicesChanged);
        QSignalSpy lost(&watcher, &DeviceWatcher::instrumentLost);

        pBus->chip(s_vyrCS)->setPlugged(false);
        watcher.check();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(lost.count(), 0);

        // Unplugging the held device's own chip disconnects it, releases the hold and relists the
        // bus in one check.
        pBus->chip(device->serialNumber().fullText())->setPlugged(false);
        watcher.check();
        QCOMPARE(lost.count(), 1);
        QVERIFY(!device->isConnected());
        QVERIFY(!watcher.held());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!serials(watcher.devices()).contains(device->serialNumber().fullText()));
        // A further check does not report the same loss a second time.
        watcher.check();
        QCOMPARE(lost.count(), 1);
    }

    void refusedConnectionLeavesNothingOpen_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("message");
        QTest::newRow("firmware generation not served")
            << s_vyrCS << "2.0"
            << "Lumen device ZVCH016020006: Unsupported firmware version \"2.0\".";
        QTest::newRow("model not known") << s_vyrCS << ""
                                         << "Unsupported device \"17.2\".";
    }

    void refusedConnectionLeavesNothingOpen()
    {
        QFETCH(QString, serial);
        QFETCH(QString, firmware);
        QFETCH(QString, message);
        QJsonObject changes;
        // An empty firmware column means the row changes the product number instead, which
        // produces the unknown-model message.
        if (firmware.isEmpty())
            changes.insert(QStringLiteral("product"), 17);
        else
            changes.insert(QStringLiteral("firmware"), firmware);
        DeviceBench bench(serial, changes);
        const VYRSession session(m_pEnvironment->registry(), false);
        // The device starts non-null, so the later check proves that a refused connect clears it.
        std::shared_ptr<VYRDevice> device = std::make_shared<VYRDevice>();
        const DeviceResult result =
            session.connectDevice(bench.device(), DeviceConnector::KeepProtocolsStopped, device);
        QVERIFY(!result.isOk());
        QCOMPARE(result.message(), message);
        QVERIFY(!device);
        // A wire handle of 0 shows that no connection was left open.
        QCOMPARE(bench.wire()->handle(), USBFtdiHandle(0));

        // Passing no device at all is refused too, and the device stays null.
        QVERIFY(!session.connectDevice(nullptr, DeviceConnector::KeepProtocolsStopped, device).isOk());
        QVERIFY(!device);
    }

    // The connection step needs no document: without a registry the device transfers programs
    // but has no user interface description.
    void registryGivesTheUserInterfaceDescription()
    {
        DeviceBench bench(s_vyrCS);
        const VYRSession plain(nullptr, false);
        std::shared_ptr<VYRDevice> device;
        QVERIFY(plain.connectDevice(bench.device(), DeviceConnector::KeepProtocolsStopped, device).isOk());
        // Without a registry the connected device still gets a program formatter, but it gets no
        // application descriptor.
        QVERIFY(device->programFormatter());
        QVERIFY(!device->applicationDescriptor());
        QCOMPARE(device->uploadUserInterface(m_pEnvironment->document(), nullptr).message(),
                 QStringLiteral("No user interface description for the connected device."));
        device->disconnect();

        const VYRSession withRegistry(m_pEnvironment->registry(), false);
        QVERIFY(
            withRegistry.connectDevice(bench.device(), DeviceConnector::KeepProtocolsStopped, device).isOk());
        // With the registry, the descriptor is the one registered for VYR-C-S at firmware 1.1.
        QCOMPARE(device->applicationDescriptor(), m_pEnvironment->registry()->getApplicationDescriptor(
                                                      DeviceDescriptor(16, 2), FirmwareVersion(1, 1)));
        device->disconnect();
    }

    void verifyMatchAndMismatch_data()
    {
        QTest::addColumn<int>("flipAt"); // offset into the written table; -1 leaves it alone
        QTest::addColumn<QString>("message");
        QTest::newRow("unchanged") << -1 << "";
        QTest::newRow("first byte") << 0 << "page 0 differs at byte 0 (table offset 0): device 0x";
        // Offset 300 falls in the second 256-byte page at 300 − 256 = 44, which matches the
        // expected message.
        QTest::newRow("second page") << 300 << "page 1 differs at byte 44 (table offset 300)";
    }

    void verifyMatchAndMismatch()
    {
        QFETCH(int, flipAt);
        QFETCH(QString, message);
        DeviceBench bench(s_vyrC);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument document;
        QString errors;
        QVERIFY(document.loadListFile(QStringLiteral(":basiclist.txt"), errors));
        DeviceProgressLog progress;
        QVERIFY(device->uploadPrograms(document, progress).isOk());
        // The expected count of pages read is the program image size rounded up to 256-byte pages.
        const int pages = (device->programFormatter()->buildImage(document).size() + 255) / 256;
        if (flipAt >= 0) {
            const qint64 offset = bench.emulated()->firmware().programTableOffset() + flipAt;
            const QByteArray byte = bench.emulated()->memory()->read(offset, 1);
            // Every bit of the byte is inverted, so it differs from the uploaded value whatever it
            // held; the whole memory is replaced with the changed copy.
            bench.emulated()->memory()->setContents([&] {
                QByteArray all = bench.emulated()->memory()->contents();
                all[int(offset)] = char(~byte.at(0));
                return all;
            }());
        }
        // Starting at -1 shows whether the verifier wrote the count at all.
        int pagesRead = -1;
        const DeviceResult result = VYRProgramVerifier::verify(*device, document, &pagesRead);
        if (message.isEmpty()) {
            QVERIFY2(result.isOk(), qPrintable(result.message()));
            QCOMPARE(pagesRead, pages);
        } else {
            QVERIFY(!result.isOk());
            QVERIFY2(result.message().startsWith(message), qPrintable(result.message()));
            // Only whole pages before the differing one count as read: 0 for offset 0, and 1 for
            // offset 300.
            QCOMPARE(pagesRead, flipAt / 256);
        }
    }

    // A device that stops answering mid-way fails the verification; nothing passes as equal.
    void verifyReportsAFailedRead()
    {
        DeviceBench bench(s_vyrC);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument document;
        QString errors;
        QVERIFY(document.loadListFile(QStringLiteral(":basiclist.txt"), errors));
        // The chip is unplugged before verifying, so the first read fails and no page counts as
        // read.
        bench.chip()->setPlugged(false);
        int pagesRead = -1;
        const DeviceResult result = VYRProgramVerifier::verify(*device, document, &pagesRead);
        QVERIFY(!result.isOk());
        QCOMPARE(pagesRead, 0);
    }
};

TARVO_TEST_CLASS(SessionTest)
#include "SessionTest.moc"
