/*
 * Crosses five device operations with five bench faults. Each fault is parsed from JSON and
 * applied to the target's chip on a new default-bench bus. For "info" the fault is applied before
 * connecting; for the other operations it is applied after a clean connection. The timer starts
 * just before the step that meets the fault. Each row must end in a failed DeviceResult with a
 * non-empty message within BoundMs. The target is then disconnected and the healthy device is
 * connected on the same bus, to show the bus still works.
 */
#include "DeviceProgressLog.h"
#include "DeviceTestEnvironment.h"
#include "TestRegistry.h"
#include "device/USBDeviceList.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/VirtualBench.h"
#include "emulator/VirtualBenchFault.h"
#include "programs/VYRDocument.h"
#include "styling/VYRStyling.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <functional>

namespace {

// A test-mode-capable device with a UI, and the healthy device connected afterwards.
const QString s_target = QStringLiteral("ZVDH051020008");
// The fault is applied only to the target's chip, so this device on the same bus is not touched by
// it.
const QString s_healthy = QStringLiteral("ZVBH016010005");
// Every wait of an operation ends within its time-outs: far below what a hang would take.
const qint64 BoundMs = 20000;

// The device layer throws some failures and returns others; both count.
DeviceResult attempt(const std::function<DeviceResult()>& work)
{
    // Returns a DeviceResult whether the work returns it or throws it, so callers always check
    // isOk(). Exceptions of any other type pass through.
    try {
        return work();
    } catch (const DeviceResult& failure) {
        return failure;
    }
}

// Returns the VYRDevice even when connecting failed, with the failure put in result, so the caller
// can still disconnect it. Only a serial missing from the enumeration gives nullptr, with a "not
// listed" result.
std::shared_ptr<VYRDevice> connectTo(const std::shared_ptr<USBVirtualBus>& pBus, const QString& serial,
                                     std::shared_ptr<const VYRApplicationRegistry> registry,
                                     DeviceResult& result)
{
    for (const auto& pDevice : USBDeviceList::enumerate(true, pBus)) {
        if (pDevice->serialNumber() != serial)
            continue;
        auto pVyr = std::make_shared<VYRDevice>(registry);
        result = attempt([&] {
            pVyr->connect(pDevice, DeviceConnector::StartProtocols);
            pVyr->connectionStep();
            // A default-constructed DeviceResult is the success value: the caller checks it with
            // isOk() after a clean connection.
            return DeviceResult();
        });
        return pVyr;
    }
    result = DeviceResult(QStringLiteral("%1 is not listed").arg(serial));
    return nullptr;
}

} // namespace

// Every device operation under every kind of bench fault ends in an error with a message, in
// bounded time, without a crash; the next connection to a healthy device on the same bus works.
class DeviceFaultMatrixTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_pEnvironment = std::make_unique<DeviceTestEnvironment>(); }
    void cleanupTestCase() { m_pEnvironment.reset(); }

    void everyOperationFailsClearly_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("fault");
        // The stall lasts 600000 ms, thirty times BoundMs. A stall row therefore passes only if
        // the operation's own time-outs end it.
        const QList<QPair<const char*, QByteArray>> faults{
            {"unplug after bytes", R"({"unplugAfterBytes": 1})"},
            {"unplug after time", R"({"unplugAfterMs": 0})"},
            {"stall", R"({"stallAfterBytes": 0, "stallMs": 600000})"},
            {"corrupt first byte", R"({"corruptByte": 0})"},
            {"drop first reply", R"({"dropReply": 1})"},
        };
        // 5 operations × 5 faults gives 25 rows, each named "operation, fault".
        for (const char* operation :
             {"info", "upload programs", "download programs", "upload UI", "test mode"}) {
            for (const auto& fault : faults)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(operation, fault.first)))
                    << QString(operation) << fault.second;
        }
    }

    void everyOperationFailsClearly()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, fault);
        VirtualBenchFault parsed;
        QString error;
        // A fault text that fails to parse stops the row with the parser's error, instead of
        // running it with no fault.
        QVERIFY2(VirtualBenchFault::fromJson(QJsonDocument::fromJson(fault).object(), parsed, &error),
                 qPrintable(error));
        // Each row gets its own bus, so a fault from one row never carries over into the next.
        const auto pBus = VirtualBench::defaultBench().createBus();

        DeviceResult result;
        std::shared_ptr<VYRDevice> pDevice;
        QElapsedTimer clock;
        if (operation == "info") {
            // The fault strikes while connecting: the information page is read then.
            parsed.apply(pBus->chip(s_target));
            clock.start();
            pDevice = connectTo(pBus, s_target, m_pEnvironment->registry(), result);
        } else {
            // The sample style is loaded before connecting, so the registry already holds the
            // target's styled descriptor when the device takes it.
            if (operation == "upload UI")
                QVERIFY(useSampleStyle(*pBus->chip(s_target)));
            pDevice = connectTo(pBus, s_target, m_pEnvironment->registry(), result);
            QVERIFY2(result.isOk(), qPrintable(result.message()));
            // Applied after the clean connection, so the fault hits the operation itself. The
            // timer then measures only that operation.
            parsed.apply(pBus->chip(s_target));
            clock.start();
            result = attempt([&] { return run(operation, *pDevice); });
        }
        QVERIFY2(!result.isOk(), "the operation reported success under the fault");
        QVERIFY(!result.message().isEmpty());
        QVERIFY2(clock.elapsed() < BoundMs, qPrintable(QString::number(clock.elapsed())));
        // pDevice is null only when the target was not listed. A device whose connection failed is
        // still disconnected here.
        if (pDevice)
            pDevice->disconnect();

        // Connecting reads the healthy device's information page over the wire.
        const auto pHealthy = connectTo(pBus, s_healthy, m_pEnvironment->registry(), result);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        QVERIFY(pHealthy->applicationDescriptor());
        pHealthy->disconnect();
    }

private:
    // The target's styling from its sample folder, so that the UI upload reaches the wire.
    bool useSampleStyle(const USBVirtualChip& chip)
    {
        // Looks up the emulated device behind the chip's command interface to read its model
        // numbers. Returns false if that handler is not an EmulatedVYRDevice or TARVO_SOURCE_DIR
        // is unset.
        const auto pEmulated = std::dynamic_pointer_cast<EmulatedVYRDevice>(
            chip.interface(EmulatedDeviceModels::commandInterface(chip))->handler());
        if (!pEmulated || qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            return false;
        const EmulatedDeviceConfig& model = pEmulated->config();
        const DeviceDescriptor descriptor(model.productNumber, model.revisionNumber);
        const FirmwareVersion version(model.firmwareMajor, model.firmwareMinor);
        VYRStyling& styling = m_pEnvironment->document().getStyling(descriptor, version);
        styling.setValue(
            VYRStyling::StyleFolder,
            QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath(QStringLiteral("samples/styles/D")));
        styling.load(descriptor, version);
        // Puts the styled descriptor for this product and firmware version into the registry; the
        // return value says whether the style loaded.
        m_pEnvironment->registry()->updateApplicationDescriptor(descriptor, version, styling);
        return styling.isLoaded();
    }

    // Maps an operation name to its VYRDevice call; "test mode", and any name not matched above
    // it, goes to enterTestMode. A download goes into a scratch document, so the shared document
    // stays as the environment holds it.
    DeviceResult run(const QString& operation, VYRDevice& device)
    {
        DeviceProgressLog progress;
        VYRDocument& document = m_pEnvironment->document();
        if (operation == "upload programs")
            return device.uploadPrograms(document, progress);
        if (operation == "download programs") {
            VYRDocument downloaded;
            return device.downloadPrograms(downloaded, progress);
        }
        if (operation == "upload UI")
            return device.uploadUserInterface(document, &progress);
        return device.enterTestMode();
    }

    std::unique_ptr<DeviceTestEnvironment> m_pEnvironment;
};

TARVO_TEST_CLASS(DeviceFaultMatrixTest)
#include "DeviceFaultMatrixTest.moc"
