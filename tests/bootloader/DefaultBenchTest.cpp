/*
 * Checks the default virtual bench end to end. The bench builds a virtual USB bus, and each entry
 * that has a model kind is found on it by serial number. That device is connected through a
 * bootloader test instrument with protocols started, and its reported identity is compared with
 * the emulated device configuration read from the same entry's model. A second test opens a bench
 * from a fresh temporary directory and shows that a page written and saved to a device's memory
 * file is read back by a bus created later from the same bench.
 */
#include "BootloaderBus.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/VirtualBench.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
std::unique_ptr<BootloaderTestInstrument> instrumentFor(const VirtualBenchEntry& entry)
{
    // Entries whose model kind is teststation get an instrument built with the station name; every
    // other kind uses the default constructor.
    if (entry.modelKind() == QLatin1String("teststation"))
        return std::make_unique<BootloaderTestInstrument>(QStringLiteral("VYR Test Station"));
    return std::make_unique<BootloaderTestInstrument>();
}

std::shared_ptr<Device> deviceFor(const std::shared_ptr<USBVirtualBus>& bus, const QString& serial)
{
    // Returns the first enumerated device on this bus whose serial matches, or nullptr when none
    // does, which the caller reports through QVERIFY2 with the serial.
    for (const auto& device : USBDeviceList::enumerate(true, bus)) {
        if (device->serialNumber() == serial)
            return device;
    }
    return nullptr;
}
} // namespace

class DefaultBenchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed once for the class so connect calls reach a bootloader service;
        // cleanupTestCase clears it so later classes run by the shared main in the same process do
        // not inherit it.
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }
    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    // Every emulated device of the default bench, through the real connect path.
    void connectsToEveryEmulatedDevice()
    {
        const VirtualBench bench = VirtualBench::defaultBench();
        const std::shared_ptr<USBVirtualBus> bus = bench.createBus();
        int connected = 0;
        for (const VirtualBenchEntry& entry : bench.entries()) {
            // Entries without a model kind are skipped and not counted, so the final total counts
            // only modelled devices.
            if (entry.modelKind().isEmpty())
                continue;
            const EmulatedDeviceConfig expected = EmulatedDeviceConfig::fromJson(entry.model, entry.serial);
            const std::shared_ptr<Device> device = deviceFor(bus, entry.serial);
            QVERIFY2(device, qPrintable(entry.serial));
            auto instrument = instrumentFor(entry);
            // connect reports failure by throwing DeviceResult; catching it turns the throw into a
            // test failure that names the serial and the message.
            try {
                instrument->connect(device, DeviceConnector::StartProtocols);
            } catch (const DeviceResult& failure) {
                QFAIL(qPrintable(entry.serial + QStringLiteral(": ") + failure.message()));
            }
            QCOMPARE(instrument->serialNumber().fullText(), entry.serial);
            QCOMPARE(instrument->productKey(), qMakePair(expected.productNumber, expected.revisionNumber));
            QCOMPARE(instrument->firmwareVersion(),
                     FirmwareVersion(expected.firmwareMajor, expected.firmwareMinor));
            QCOMPARE(instrument->manufactureDate(), expected.manufactureDate);
            QCOMPARE(instrument->bootloaderText(), expected.bootloaderText);
            // The bootloader version is read from the device rather than the instrument and must
            // equal the configured firmware major and minor pair.
            QCOMPARE(device->bootloaderVersion(), qMakePair(expected.firmwareMajor, expected.firmwareMinor));
            QVERIFY(instrument->testLink());
            instrument->disconnect();
            ++connected;
        }
        // Ten modelled entries are expected on the default bench; a missing or extra one changes
        // this count.
        QCOMPARE(connected, 10);
    }

    void benchDirectoryKeepsTheDeviceMemory()
    {
        QTemporaryDir dir;
        VirtualBench bench;
        QString error;
        // On failure the error text filled in by openDirectory becomes the failure message.
        QVERIFY2(VirtualBench::openDirectory(dir.path(), bench, &error), qPrintable(error));
        const VirtualBenchEntry entry = bench.entries().first();
        const QString path = EmulatedDeviceModels::memoryFile(dir.path(), entry.serial);

        const std::shared_ptr<USBVirtualBus> bus = bench.createBus();
        auto chip = bus->chip(entry.serial);
        // The cast yields null unless interface 0 is handled by an emulated VYR device, and
        // QVERIFY stops the test before memory is touched.
        auto vyr = std::dynamic_pointer_cast<EmulatedVYRDevice>(chip->interface(0)->handler());
        QVERIFY(vyr);
        QCOMPARE(vyr->memory()->filePath(), path);
        vyr->memory()->writePage(0, "stored program table");
        QVERIFY(vyr->memory()->save(path));

        // A bus created afterwards must see the saved text through the memory file; only 20 bytes
        // are compared, the length of "stored program table", since the page can hold more.
        const std::shared_ptr<USBVirtualBus> again = bench.createBus();
        auto reloaded =
            std::dynamic_pointer_cast<EmulatedVYRDevice>(again->chip(entry.serial)->interface(0)->handler());
        QCOMPARE(reloaded->memory()->page(0).left(20), QByteArray("stored program table"));
    }
};

TARVO_TEST_CLASS(DefaultBenchTest)
#include "DefaultBenchTest.moc"
