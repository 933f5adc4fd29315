#include "device/DeviceWatcher.h"

#include "DeviceFixture.h"
#include "DeviceSerials.h"
#include "TestRegistry.h"
#include "usb/USBFtdiIDriver.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Keeps the devices whose serial number does not end in "X".
class NoXFilter : public USBDeviceList::IFilter
{
public:
    bool accept(const std::shared_ptr<Device>& pDevice) override
    {
        return !pDevice->serialNumber().endsWith(QLatin1Char('X'));
    }
};

} // namespace

// The watcher on the current USB backend: devices appearing and leaving are reported once,
// filtered; an unchanged bus and a paused watcher report nothing.
class DeviceWatcherTest : public QObject
{
    Q_OBJECT

    BusFixture m_bus;

private slots:
    void init()
    {
        m_bus = BusFixture();
        USBFtdiIDriver::setCurrent(m_bus.pBus);
    }

    void cleanup() { USBFtdiIDriver::setCurrent(nullptr); }

    void reportsDevicesAppearingAndLeaving()
    {
        DeviceWatcher watcher(std::make_shared<NoXFilter>());
        QSignalSpy changed(&watcher, &DeviceWatcher::devicesChanged);
        watcher.check();
        QCOMPARE(changed.count(), 0);
        QVERIFY(watcher.devices().isEmpty());

        const auto pFirst = m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0100);
        m_bus.plug(USBFtdiChipType::RSeries, "ZVAH00901000X", 0x0101);
        m_bus.plug(USBFtdiChipType::RSeries, "K7Q2M9PL", 0x0102);
        watcher.check();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(serials(watcher.devices()), QStringList{"ZVAH009010001"});

        // Nothing changed, nothing reported.
        watcher.check();
        QCOMPARE(changed.count(), 1);

        pFirst->setPlugged(false);
        watcher.check();
        QCOMPARE(changed.count(), 2);
        QVERIFY(watcher.devices().isEmpty());
    }

    void pausedWatcherDoesNotLook()
    {
        DeviceWatcher watcher(std::make_shared<NoXFilter>());
        QSignalSpy changed(&watcher, &DeviceWatcher::devicesChanged);
        watcher.setPaused(true);
        m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0100);
        watcher.check();
        QCOMPARE(changed.count(), 0);
        watcher.setPaused(false);
        watcher.check();
        QCOMPARE(changed.count(), 1);
    }

    // Started, it looks once per interval on its own; stopped, it no longer does.
    void timerDrivesTheChecks()
    {
        DeviceWatcher watcher(std::make_shared<NoXFilter>(), 20);
        QSignalSpy changed(&watcher, &DeviceWatcher::devicesChanged);
        m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0100);
        watcher.start();
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 2000);
        QVERIFY(watcher.isActive());
        watcher.stop();
        m_bus.plug(USBFtdiChipType::RSeries, "ZVAH009020002", 0x0101);
        QTest::qWait(100);
        QCOMPARE(changed.count(), 1);
    }
};

TARVO_TEST_CLASS(DeviceWatcherTest)
#include "DeviceWatcherTest.moc"
