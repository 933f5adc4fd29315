/*
 * Tests USBDeviceList against a simulated bus from BusFixture, where each chip is plugged with a
 * chip type, serial, location and optional description. enumerate(false) lists every chip ordered
 * by location. enumerate(true) narrows the list by serial and builds one device per dual-channel
 * chip with two sockets. It drops chips that share a location or whose second interface is busy
 * elsewhere. update() reports whether the filtered list changed, and a clone shares sockets with
 * its source.
 */
#include "device/USBDeviceList.h"

#include "DeviceFixture.h"
#include "DeviceSerials.h"
#include "TestRegistry.h"
#include "device/DeviceSerialNumber.h"
#include "device/USBFtdiBufferedSocket.h"
#include "device/USBFtdiDevice.h"
#include "device/USBFtdiSocket.h"
#include "usb/USBFtdiEmptyDriver.h"

#include <QTest>

namespace {

// Accepts a device only when its serial parses to the given product key; updateReportsChanges
// relies on it to keep one of three plugged chips.
class ProductFilter : public USBDeviceList::IFilter
{
public:
    explicit ProductFilter(QPair<int, int> key)
        : m_key(key)
    {
    }
    bool accept(const std::shared_ptr<Device>& pDevice) override
    {
        return DeviceSerialNumber(pDevice->serialNumber()).productKey() == m_key;
    }

private:
    QPair<int, int> m_key;
};

} // namespace

class USBDeviceListTest : public QObject
{
    Q_OBJECT
private slots:
    void emptyBusGivesEmptyList()
    {
        QVERIFY(USBDeviceList::enumerate(true, std::make_shared<USBFtdiEmptyDriver>()).isEmpty());
        QVERIFY(USBDeviceList::enumerate(false, std::make_shared<USBVirtualBus>()).isEmpty());
    }

    void groupsAndOrdersByLocation()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120, "Station");
        bus.plug(USBFtdiChipType::XSeries, "zvbp00101", 0x0110);
        bus.plug(USBFtdiChipType::RSeries, "K7Q2M9PL", 0x0100);

        // The order follows the locations 0x0100, 0x0110, 0x0120 and 0x0300, not plug order.
        QCOMPARE(serials(USBDeviceList::enumerate(false, bus.pBus)),
                 (QStringList{"K7Q2M9PL", "zvbp00101", "ZVBH067010001", "ZVAH009010001"}));
        // The prefix test is case-sensitive although the serial number parses.
        const auto devices = USBDeviceList::enumerate(true, bus.pBus);
        QCOMPARE(serials(devices), (QStringList{"ZVBH067010001", "ZVAH009010001"}));

        const auto& pDual = devices.first();
        QCOMPARE(pDual->description(), QString("Station"));
        QCOMPARE(pDual->deviceId(), USBFtdiChipType::DualChannelDeviceId);
        QCOMPARE(pDual->sockets().size(), 2);
        // Rows in plug order: ZVAH 0, dual A 1, dual B 2, ...; channel B is socket 0.
        auto pUart = std::dynamic_pointer_cast<USBFtdiSocket>(pDual->primarySocket());
        QVERIFY(pUart);
        QVERIFY(pUart->isUartChannel());
        QCOMPARE(pUart->listIndex(), 2);
        // Channel A, list row 1, becomes the single secondary socket and is buffered.
        auto pStream = std::dynamic_pointer_cast<USBFtdiBufferedSocket>(pDual->secondarySockets().value(0));
        QVERIFY(pStream);
        QCOMPARE(pStream->listIndex(), 1);
        QCOMPARE(devices.last()->sockets().size(), 1);
    }

    // A dual chip with one interface busy elsewhere is left out completely rather than listed with
    // one socket.
    void halfVisibleDualChipIsIgnored()
    {
        BusFixture bus;
        auto pDual = bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120);
        pDual->interface(1)->setBusyElsewhere(true);
        QVERIFY(USBDeviceList::enumerate(true, bus.pBus).isEmpty());
        pDual->interface(1)->setBusyElsewhere(false);
        QCOMPARE(USBDeviceList::enumerate(true, bus.pBus).size(), 1);
    }

    // Two single-channel chips at location 0x0300 are both dropped, not just the second one.
    void singleChannelChipsSharingALocationAreIgnored()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010002", 0x0300);
        QVERIFY(USBDeviceList::enumerate(true, bus.pBus).isEmpty());
    }

    // update() returns true only when the filtered list changed: first fill, unplug and replug do;
    // a repeat with nothing changed does not. setCurrent makes the fixture bus the driver update
    // reads, and it is reset to nullptr at the end.
    void updateReportsChanges()
    {
        BusFixture bus;
        USBFtdiIDriver::setCurrent(bus.pBus);
        auto pVyr = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        bus.plug(USBFtdiChipType::XSeries, "ZVDH051020001", 0x0310);
        bus.plug(USBFtdiChipType::XSeries, "zvah00901", 0x0320);

        USBDeviceList list;
        list.setFilter(std::make_shared<ProductFilter>(qMakePair(9, 1)));
        QVERIFY(list.update());
        QCOMPARE(serials(list.devices()), QStringList{"ZVAH009010001"});
        QVERIFY(!list.update());

        pVyr->setPlugged(false);
        QVERIFY(list.update());
        QVERIFY(list.devices().isEmpty());
        pVyr->setPlugged(true);
        QVERIFY(list.update());
        QCOMPARE(list.devices().size(), 1);
        USBFtdiIDriver::setCurrent(nullptr);
    }

    // The clone compares equal, holds the same socket pointers and keeps the bootloader version;
    // changing its serial makes the two unequal.
    void cloneSharesSockets()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120, "Station");
        const auto devices = USBDeviceList::enumerate(true, bus.pBus);
        auto pDevice = std::dynamic_pointer_cast<USBFtdiDevice>(devices.first());
        pDevice->setBootloaderVersion(1, 4);
        const auto pClone = pDevice->clone();
        QVERIFY(*pClone == *pDevice);
        QCOMPARE(pClone->sockets(), pDevice->sockets());
        QCOMPARE(pClone->bootloaderVersion(), qMakePair(1, 4));
        pClone->setSerialNumber("ZVBH06701XXXX");
        QVERIFY(*pClone != *pDevice);
    }
};

TARVO_TEST_CLASS(USBDeviceListTest)

#include "USBDeviceListTest.moc"
