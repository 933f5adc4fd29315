/*
 * Runs the command-line tool end to end through the hardware backend against the default virtual
 * bench. Each bench entry is plugged as a software FTDI chip, and the chip's channels carry the
 * handlers of that entry's device model. Each test builds a SoftBench, runs one command through
 * CliRun, and checks the exit code and output. The speed-up factors set at the start of the case
 * apply to the idler and the emulated clock until the case ends.
 */
#include "../e2e/CliRun.h"
#include "LibFtdiBench.h"
#include "TestRegistry.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "emulator/VirtualBenchModelRegistry.h"
#include "programs/VYRDocument.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Factor handed to both Idler and EmulatedClock for the whole test case; cleanupTestCase puts both
// back to 1.
const int SpeedUp = 1000;
const QString s_vyrA = QStringLiteral("ZVAH009010001");  // R series
const QString s_vyrC = QStringLiteral("ZVBH016010005");  // high-speed FIFO chip
const QString s_vyrD2 = QStringLiteral("ZVDH051020008"); // X series

// The default virtual bench as software chips on the umockdev bus: every entry's device
// model sits behind its chip, as on the virtual bus.
struct SoftBench
{
    // Declared before models, so C++ destroys it after them.
    LibFtdiBench bench;
    QList<std::shared_ptr<USBVirtualChip>> models;

    SoftBench()
    {
        // Ports count up from 1 in bench order, so the first entry sits on port 1, the second on
        // port 2, and so on.
        int port = 1;
        for (const VirtualBenchEntry& entry : VirtualBench::defaultBench().entries()) {
            const auto pChip = bench.plug(entry.chipType, entry.serial, port++, entry.description);
            // The model factories attach to a virtual chip; their handlers then move over.
            auto pModel = std::make_shared<USBVirtualChip>(entry.chipType, entry.serial, entry.description,
                                                           entry.locationId, entry.deviceId);
            // With no factory for the entry's model kind, the model gets no handlers, and the
            // chip's channels keep the handlers they already had.
            if (const auto factory = VirtualBenchModelRegistry::factory(entry.modelKind()))
                factory(entry, *pModel, QString());
            // Interface i of the model maps to channel i of the soft chip; an interface without a
            // handler leaves that channel untouched.
            for (int i = 0; i < pModel->interfaceCount(); ++i) {
                if (const auto pHandler = pModel->interface(i)->handler())
                    pChip->channel(i)->setHandler(pHandler);
            }
            // Holding the model keeps it alive for the bench's lifetime, next to the handlers that
            // the chip channels now share.
            models << pModel;
        }
    }
};

} // namespace

// tarvo-cli without --simulate, so through the hardware backend, against the default bench's
// device models on software FTDI chips.
class LibFtdiEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Idler::setTestSpeedUp(SpeedUp);
        EmulatedClock::setTestSpeedUp(SpeedUp);
    }

    void cleanupTestCase()
    {
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
    }

    void devicesListsTheBench()
    {
        REQUIRE_SOFT_USB();
        SoftBench soft;
        const CliRun run = CliRun::run({"devices"});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        // The listing must contain exactly the bench serials that start with ZV; every other entry
        // of the default bench must be absent.
        for (const VirtualBenchEntry& entry : VirtualBench::defaultBench().entries())
            QCOMPARE(run.out.contains(entry.serial), entry.serial.startsWith("ZV"));
        // The test station's two channels are one device.
        QVERIFY(!run.out.contains("ZVBH067010001A"));
    }

    void infoConnectsAndReadsTheInformationPage_data()
    {
        // Each row pairs a bench serial with the firmware version that the info command must print
        // for it.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("R series") << s_vyrA << "1.5";
        QTest::newRow("high-speed FIFO") << s_vyrC << "2.3";
        QTest::newRow("X series") << s_vyrD2 << "1.4";
    }
    void infoConnectsAndReadsTheInformationPage()
    {
        REQUIRE_SOFT_USB();
        QFETCH(QString, serial);
        QFETCH(QString, firmware);
        SoftBench soft;
        const CliRun run = CliRun::run({"info", "--device", serial});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QVERIFY(run.out.contains("Serial number:    " + serial));
        QVERIFY(run.out.contains("Firmware version: " + firmware));
        // Every row expects the same 256-byte page size.
        QVERIFY(run.out.contains("Page size:        256 bytes"));
    }

    void programsGoUpAndComeBack()
    {
        REQUIRE_SOFT_USB();
        SoftBench soft;
        // Holds the downloaded list; QTemporaryDir removes it when the test ends.
        QTemporaryDir directory;
        const CliRun upload =
            CliRun::run({"upload-programs", ":extendedlist.txt", "--device", s_vyrC, "--verify"});
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        QVERIFY(upload.out.contains(QRegularExpression("Verified [0-9]+ pages.")));
        const QString back = directory.filePath("back.txt");
        const CliRun download = CliRun::run({"download-programs", back, "--device", s_vyrC});
        QVERIFY2(download.code == 0, qPrintable(download.text()));
        // Both lists are parsed back and compared by program names only.
        VYRDocument uploaded;
        VYRDocument downloaded;
        QString errors;
        QVERIFY(uploaded.loadListFile(":extendedlist.txt", errors));
        QVERIFY2(downloaded.loadListFile(back, errors), qPrintable(errors));
        QCOMPARE(downloaded.getProgramNames(), uploaded.getProgramNames());
    }

    void uiUploadReachesTheDevice()
    {
        REQUIRE_SOFT_USB();
        // The style folder comes from the source tree, so without TARVO_SOURCE_DIR the test skips
        // rather than fails.
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        SoftBench soft;
        const QString folder = QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/D");
        const CliRun run = CliRun::run({"upload-ui", "--style", folder, "--device", s_vyrD2});
        // Only the exit code is checked.
        QVERIFY2(run.code == 0, qPrintable(run.text()));
    }
};

TARVO_TEST_CLASS(LibFtdiEndToEndTest)
#include "LibFtdiEndToEndTest.moc"
