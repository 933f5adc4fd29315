/*
 * Exercises DeviceHolder against a virtual USB bus. Before each test a fresh bus with one chip
 * becomes the current driver, and a stub bootloader service answering with that chip's serial is
 * installed; cleanup removes both. Tests connect through a connector around a TestInstrument with
 * protocols kept stopped, and read ownership through DeviceOwnership. They drive the holder's
 * watcher by calling check directly instead of waiting for its timer, then inspect results,
 * selection, device lists and emitted signals.
 */
#include "device/DeviceHolder.h"

#include "DeviceFixture.h"
#include "DeviceSerials.h"
#include "StubInstrument.h"
#include "TestRegistry.h"
#include "device/DeviceOwnership.h"
#include "device/DeviceWatcher.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualInterface.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString s_serial = QStringLiteral("ZVAH009010001");

// Accepts every device, so watched lists contain every plugged chip.
class AnyFilter : public USBDeviceList::IFilter
{
public:
    bool accept(const std::shared_ptr<Device>&) override { return true; }
};

// Each call makes a new TestInstrument, so no two connects share one.
DeviceHolder::Connector testConnector()
{
    return DeviceHolder::instrumentConnector(std::make_shared<TestInstrument>(),
                                             DeviceConnector::KeepProtocolsStopped);
}

} // namespace

// Holders of one process share one record: a held device is refused to another holder with the
// holder's name, one open in another program is told as such, and a selection is a serial
// number that never moves to another unit.
class DeviceHolderTest : public QObject
{
    Q_OBJECT

    BusFixture m_bus;
    std::shared_ptr<USBVirtualChip> m_pChip;

    // Enumerates again on every call, so each connect gets a freshly listed device; nullptr when
    // the serial is not plugged.
    std::shared_ptr<Device> listed(const QString& serial) const
    {
        for (const auto& pDevice : USBDeviceList::enumerate(true, m_bus.pBus)) {
            if (pDevice->serialNumber() == serial)
                return pDevice;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        // A new fixture per test means chips plugged or unplugged by one test never reach the
        // next.
        m_bus = BusFixture();
        USBFtdiIDriver::setCurrent(m_bus.pBus);
        m_pChip = m_bus.plug(USBFtdiChipType::RSeries, s_serial, 0x0300);
        // The stub's serial is set to the plugged chip's serial before a copy is shared as the
        // service.
        StubBootloaderService stub;
        stub.serial = s_serial;
        DeviceIBootloaderService::setConcreteService(std::make_shared<StubBootloaderService>(stub));
    }

    void cleanup()
    {
        DeviceIBootloaderService::setConcreteService(nullptr);
        USBFtdiIDriver::setCurrent(nullptr);
    }

    void heldDeviceIsRefusedWithTheHoldersName()
    {
        DeviceHolder manual(QStringLiteral("Manual Test tab"));
        DeviceHolder other(QStringLiteral("Auto Test tab"));
        QVERIFY(manual.connect(listed(s_serial), testConnector()).isOk());
        QCOMPARE(DeviceOwnership::holderName(s_serial), QStringLiteral("Manual Test tab"));

        // The second holder asks for the serial while the first holds it; the refusal is an error
        // whose message names the holding tab.
        const DeviceResult refused = other.connect(listed(s_serial), testConnector());
        QCOMPARE(refused.message(),
                 s_serial +
                     QStringLiteral(" is connected in the Manual Test tab. Disconnect it there first."));
        QVERIFY(refused.isError());
        QVERIFY(!other.isConnected());
        // Claiming is refused for the same reason as connecting.
        QVERIFY(!other.claim(listed(s_serial)).isOk());
        // The refused holder's release leaves the holder's claim alone.
        other.release();
        QVERIFY(manual.isConnected() && manual.instrument()->testLink());

        // Releasing the owner clears the ownership record, after which the other holder can
        // connect.
        manual.release();
        QVERIFY(!manual.isConnected());
        QVERIFY(DeviceOwnership::holderName(s_serial).isEmpty());
        QVERIFY(other.connect(listed(s_serial), testConnector()).isOk());
    }

    // The driver only answers "Device not opened" for a device another program has open.
    void deviceOpenInAnotherProgramIsToldAsSuch()
    {
        DeviceHolder holder(QStringLiteral("Programs tab"));
        const std::shared_ptr<Device> pDevice = listed(s_serial);
        // Interface 0 is marked as open elsewhere, so the open fails with the driver's
        // DeviceNotOpened status; the holder words it as another program's use and keeps the
        // native code.
        m_pChip->interface(0)->setBusyElsewhere(true);
        const DeviceResult busy = holder.connect(pDevice, testConnector());
        QCOMPARE(busy.message(),
                 s_serial + QStringLiteral(" is in use by another program. Close it there first."));
        QCOMPARE(busy.nativeCode(), int(USBFtdiStatus::DeviceNotOpened));
        QVERIFY(!holder.isConnected());
        // A failed open leaves no ownership record.
        QVERIFY(DeviceOwnership::holderName(s_serial).isEmpty());

        m_pChip->interface(0)->setBusyElsewhere(false);
        QVERIFY(holder.connect(listed(s_serial), testConnector()).isOk());
    }

    void thrownFailureComesBackAsResult()
    {
        const DeviceResult failure(QStringLiteral("Target device is busy"));
        // guarded returns a thrown DeviceResult as its result; connect does the same for a
        // throwing connector and then leaves the serial unclaimed.
        QCOMPARE(DeviceHolder::guarded([&]() -> DeviceResult { throw failure; }), failure);
        DeviceHolder holder(QStringLiteral("Batch tab"));
        const DeviceResult result = holder.connect(
            listed(s_serial),
            [&](const std::shared_ptr<Device>&, std::shared_ptr<DeviceAbstractInstrument>&) -> DeviceResult {
                throw failure;
            });
        QCOMPARE(result, failure);
        QVERIFY(DeviceOwnership::holderName(s_serial).isEmpty());
    }

    void selectionStaysOnItsSerialNumber()
    {
        DeviceHolder holder(QStringLiteral("Auto Test tab"));
        // The interval is 1000 ms, but the test calls check itself rather than waiting.
        holder.watch(std::make_shared<AnyFilter>(), 1000);
        QSignalSpy changed(&holder, &DeviceHolder::devicesChanged);
        m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009010002", 0x0301);
        holder.watcher()->check();
        QCOMPARE(changed.count(), 1);
        // The first list chooses its first device.
        QCOMPARE(holder.selection(), s_serial);
        holder.select(QStringLiteral("ZVAH009010002"));

        const auto pChosen = m_bus.pBus->chip(QStringLiteral("ZVAH009010002"));
        // Unplugging the selected unit drops it from the list while the selection stays its
        // serial: selectedDevice becomes null, and a unit plugged afterwards is not chosen in its
        // place.
        pChosen->setPlugged(false);
        holder.watcher()->check();
        QCOMPARE(serials(holder.devices()), QStringList{s_serial});
        QVERIFY(!holder.selectedDevice());
        m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009010003", 0x0302);
        holder.watcher()->check();
        QCOMPARE(holder.devices().size(), 2);
        QVERIFY(!holder.selectedDevice());

        // Replugging the same serial makes it the selected device again.
        pChosen->setPlugged(true);
        holder.watcher()->check();
        QVERIFY(holder.selectedDevice());
        QCOMPARE(holder.selectedDevice()->serialNumber(), QStringLiteral("ZVAH009010002"));
    }

    void lostDeviceIsReportedAndLetGo()
    {
        DeviceHolder holder(QStringLiteral("Manual Test tab"));
        holder.watch(std::make_shared<AnyFilter>(), 1000);
        holder.watcher()->check();
        QVERIFY(holder.connect(holder.selectedDevice(), testConnector()).isOk());
        // The connected instrument is what the watcher holds.
        QCOMPARE(holder.watcher()->held(), holder.instrument());
        QSignalSpy lost(&holder, &DeviceHolder::lost);
        // Unplugging the connected chip and checking emits lost once, disconnects the holder and
        // clears the ownership record.
        m_pChip->setPlugged(false);
        holder.watcher()->check();
        QCOMPARE(lost.count(), 1);
        QVERIFY(!holder.isConnected());
        QVERIFY(DeviceOwnership::holderName(s_serial).isEmpty());
    }
};

TARVO_TEST_CLASS(DeviceHolderTest)
#include "DeviceHolderTest.moc"
