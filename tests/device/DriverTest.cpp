/*
 * Exercises DeviceDriver against a simulated USB bus from BusFixture. The cases are: requests
 * refused while no device is open, a second open refused while the first stays open, rollback of
 * every socket when one socket of a two-socket chip fails to open, each socket handed to the
 * protocol added in the matching order, closing on destruction, and re-attaching the protocol
 * after an EEPROM profile reopens the socket. Each test builds its own bus, plugs virtual chips,
 * enumerates them with USBDeviceList, then drives a DeviceDriver. It checks both the driver's
 * state and the open flags of the sockets.
 */
#include "DeviceFixture.h"
#include "ProtocolTestRequest.h"
#include "TestRegistry.h"
#include "device/DeviceDriver.h"
#include "device/DeviceHandshakeProtocol.h"
#include "device/DevicePacketProtocol.h"
#include "device/USBDeviceList.h"

#include <QTest>

namespace {
// Rate handed to every driver open in this file; no test below checks anything tied to its value.
const int Baud = 500000;

// Yields the single enumerated device, or nullptr when zero or several are found, so callers can
// QVERIFY it before use.
std::shared_ptr<Device> onlyDevice(BusFixture& bus)
{
    const auto devices = USBDeviceList::enumerate(true, bus.pBus);
    return devices.size() == 1 ? devices.first() : nullptr;
}
} // namespace

class DriverTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs the same check through both entry points: synchronous execute, and post with a null
    // receiver.
    void requestsNeedAnOpenDevice_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("execute") << false;
        QTest::newRow("post") << true;
    }

    void requestsNeedAnOpenDevice()
    {
        QFETCH(bool, posted);
        // The driver has a protocol but never opens a device, so both calls must be refused before
        // the request reaches the protocol.
        DeviceDriver driver(std::make_shared<DeviceHandshakeProtocol>());
        auto request = std::make_shared<ProtocolTestRequest>(1);
        const DeviceResult result = posted ? driver.post(request, nullptr) : driver.execute(request);
        QCOMPARE(result.message(), QStringLiteral("No device is open"));
        QCOMPARE(result.severity(), int(DeviceResult::Error));
        // The request stays unfinished because the refusal happens before any protocol work.
        QVERIFY(!request->isFinished());
        // With no device the queue status reports Warning, not Error; an open device reports
        // Success, as the next test checks.
        QCOMPARE(driver.queueStatus().severity, int(DeviceResult::Warning));
    }

    void secondDeviceIsRefusedAndFirstStaysOpen()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        bus.plug(USBFtdiChipType::XSeries, "ZVDH051020001", 0x0310);
        const auto devices = USBDeviceList::enumerate(true, bus.pBus);
        QCOMPARE(devices.size(), 2);

        auto protocol = std::make_shared<DeviceHandshakeProtocol>();
        DeviceDriver driver(protocol);
        QVERIFY(driver.open(devices[0], Baud).isOk());
        // The second open is refused by message and must not disturb the first: the driver still
        // holds devices[0], its socket stays open and the socket of devices[1] is never opened.
        QCOMPARE(driver.open(devices[1], Baud).message(), QStringLiteral("Another device is already open"));
        QCOMPARE(driver.device(), devices[0]);
        QVERIFY(devices[0]->primarySocket()->isOpen());
        QVERIFY(!devices[1]->primarySocket()->isOpen());
        // Opening hands the primary socket to the protocol; close takes it back, leaving
        // protocol->socket() null.
        QVERIFY(protocol->socket());
        QCOMPARE(driver.queueStatus().severity, int(DeviceResult::Success));

        driver.close();
        QVERIFY(!driver.isOpen());
        QVERIFY(!devices[0]->primarySocket()->isOpen());
        QVERIFY(!protocol->socket());
    }

    void secondarySocketFailureClosesEverySocket()
    {
        BusFixture bus;
        // A DualHighSpeed chip enumerates as one device with two sockets.
        auto chip = bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120, "Station");
        const std::shared_ptr<Device> device = onlyDevice(bus);
        QVERIFY(device);
        QCOMPARE(device->sockets().size(), 2);
        // Channel A (socket 1) is taken by another process between listing and opening.
        chip->interface(0)->setBusyElsewhere(true);

        // The driver must roll back: after the failure neither socket may be open and the protocol
        // keeps no socket.
        auto protocol = std::make_shared<DevicePacketProtocol>();
        DeviceDriver driver(protocol);
        const DeviceResult result = driver.open(device, Baud);
        QVERIFY(!result.isOk());
        QVERIFY(!driver.isOpen());
        for (const auto& socket : device->sockets())
            QVERIFY(!socket->isOpen());
        // The config log of interface 1 records close(), so the rollback closed a socket that had
        // been opened rather than merely skipping it.
        QVERIFY(chip->interface(1)->configTexts().contains(QStringLiteral("close()")));
        QVERIFY(!protocol->socket());
    }

    void openHandsEachSocketToItsProtocol()
    {
        BusFixture bus;
        auto chip = bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120, "Station");
        chip->setHandler(0, blockStreamer(16));
        const std::shared_ptr<Device> device = onlyDevice(bus);
        auto primary = std::make_shared<DevicePacketProtocol>();
        auto secondary = std::make_shared<DevicePacketProtocol>();
        DeviceDriver driver(primary);
        // Protocols pair with sockets in the order they were added: the constructor's protocol
        // takes the primary socket, the added one takes socket 1, as the listIndex comparisons
        // check.
        driver.addProtocol(secondary);
        QCOMPARE(driver.protocolCount(), 2);
        QVERIFY(driver.open(device, Baud).isOk());
        QCOMPARE(primary->socket()->listIndex(), device->primarySocket()->listIndex());
        QCOMPARE(secondary->socket()->listIndex(), device->socket(1)->listIndex());

        // close detaches every protocol, not only the primary one.
        driver.close();
        QVERIFY(!primary->socket());
        QVERIFY(!secondary->socket());
    }

    void closingADriverStillOpenAtDestruction()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        const std::shared_ptr<Device> device = onlyDevice(bus);
        {
            // The scope ends while the device is open, so the driver's destructor alone must close
            // the primary socket.
            DeviceDriver driver(std::make_shared<DeviceHandshakeProtocol>());
            QVERIFY(driver.open(device, Baud).isOk());
        }
        QVERIFY(!device->primarySocket()->isOpen());
    }

    void eepromProfileAReattachesTheReopenedSocket()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::XSeries, "ZVDH051020001", 0x0310);
        const std::shared_ptr<Device> device = onlyDevice(bus);
        auto protocol = std::make_shared<DeviceHandshakeProtocol>();
        DeviceDriver driver(protocol);
        QVERIFY(driver.open(device, Baud).isOk());
        // Keeps the old socket pointer to prove that profile A leaves a different, open socket
        // attached to the protocol.
        const std::shared_ptr<DeviceISocket> before = protocol->socket();
        QVERIFY(driver.applyEepromProfileA().isOk());
        QVERIFY(protocol->socket() != before);
        QVERIFY(protocol->socket()->isOpen());
        // Profile B must also succeed on the reattached socket.
        QVERIFY(driver.applyEepromProfileB().isOk());
    }
};

TARVO_TEST_CLASS(DriverTest)
#include "DriverTest.moc"
