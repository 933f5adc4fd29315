/*
 * Uploads the UI table through the handshake to the emulated firmware and checks the result in the
 * device's UI memory, the progress reports, and the errors for refused, slow or interrupted
 * uploads. Each test points the pair's styling at a sample style folder and pushes it into the
 * registry's descriptor, which formats the expected table. It then builds a bench, connects
 * through the registry and calls uploadUserInterface with the shared document. The shared
 * environment is built once in initTestCase and dropped in cleanupTestCase.
 */
#include "DeviceBench.h"
#include "DeviceProgressLog.h"
#include "DeviceTestEnvironment.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceMemory.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "emulator/VirtualBenchFault.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

QString sampleStyleFolder(const QString& layout)
{
    // Sample styles are found under the source tree named by the environment; initTestCase skips
    // the whole class when it is unset, so this never builds a path from an empty root.
    return QDir(qEnvironmentVariable("TARVO_SOURCE_DIR"))
        .filePath(QStringLiteral("samples/styles/") + layout);
}

// The largest page size (at least the 100 bytes an information page needs) that divides
// `bytes`; 0 when none does.
int dividingPageSize(int bytes)
{
    // Counting down returns the largest fitting size first, and the quotient test demands at least
    // two pages. For example, 1000 bytes gives 500, because 1000 itself divides but yields a
    // single page; a prime or 0 byte count returns 0.
    for (int size = 0xFFFF; size >= 100; --size) {
        if (bytes % size == 0 && bytes / size > 1)
            return size;
    }
    return 0;
}
} // namespace

// The UI table upload through the handshake to the emulated firmware, for one device of each
// UI layout with its sample style: what lands in the device's UI memory is the table the
// descriptor formats, page by page, the last page padded with 0xFF.
class DeviceUiUploadTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and shared by every test, so the styling set by one test stays in
    // the document for the next.
    std::unique_ptr<DeviceTestEnvironment> m_pEnvironment;

    // The pair's styling from a sample folder, as the UI configuration tab would set it.
    VYRStyling& useSampleStyle(const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                               const QString& layout)
    {
        // The styling belongs to the document for this descriptor and firmware pair, which
        // uploadUserInterface later reads.
        VYRStyling& styling = m_pEnvironment->document().getStyling(descriptor, version);
        styling.setValue(VYRStyling::StyleFolder, sampleStyleFolder(layout));
        styling.load(descriptor, version);
        // The registry's descriptor is updated only after loading, so the later format and upload
        // both use the loaded sample style.
        m_pEnvironment->registry()->updateApplicationDescriptor(descriptor, version, styling);
        return styling;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        m_pEnvironment = std::make_unique<DeviceTestEnvironment>();
    }

    void cleanupTestCase() { m_pEnvironment.reset(); }

    void uploadLandsInTheUiMemory_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("oneByteMore");
        // Each layout runs twice: once with a table that splits into whole pages and once with one
        // byte left over for a last page.
        QTest::newRow("A, exact pages") << "ZVAH009010001"
                                        << "A" << false;
        QTest::newRow("A, one byte more") << "ZVAH009010001"
                                          << "A" << true;
        QTest::newRow("C, exact pages") << "ZVBH016010005"
                                        << "C" << false;
        QTest::newRow("C, one byte more") << "ZVBH016010005"
                                          << "C" << true;
        QTest::newRow("D, exact pages") << "ZVDH051010007"
                                        << "D" << false;
        QTest::newRow("D, one byte more") << "ZVDH051010007"
                                          << "D" << true;
    }

    void uploadLandsInTheUiMemory()
    {
        QFETCH(QString, serial);
        QFETCH(QString, layout);
        QFETCH(bool, oneByteMore);

        // A throwaway bench supplies only the model's product, revision and firmware numbers; the
        // upload itself uses the bench built later with the chosen page size.
        const EmulatedDeviceConfig model = DeviceBench(serial).emulated()->config();
        const DeviceDescriptor descriptor(model.productNumber, model.revisionNumber);
        const FirmwareVersion version(model.firmwareMajor, model.firmwareMinor);
        const VYRStyling& styling = useSampleStyle(descriptor, version, layout);
        QVERIFY2(styling.isLoaded(), qPrintable(styling.getStatusText()));
        QByteArray table;
        m_pEnvironment->registry()->getApplicationDescriptor(descriptor, version)->format(styling, table);

        // A page size that splits the table exactly, or leaves one byte for a last page.
        const int pageSize = dividingPageSize(oneByteMore ? table.size() - 1 : table.size());
        if (pageSize == 0)
            QSKIP("No page size of 100 to 65535 bytes splits this table as the row needs.");
        // With one byte more, the leftover byte needs its own page. For example, a 1001-byte table
        // gets page size 500 from 1000, giving 1001 / 500 = 2 pages plus 1, so 3.
        const int pages = table.size() / pageSize + (oneByteMore ? 1 : 0);

        // The bench is built with the page size found above, so the table splits across it exactly
        // as the row intends.
        DeviceBench bench(serial, {{"pageSize", pageSize}});
        const std::shared_ptr<VYRDevice> device = bench.connect(m_pEnvironment->registry());
        DeviceProgressLog progress;
        const DeviceResult result = device->uploadUserInterface(m_pEnvironment->document(), &progress);
        QVERIFY2(result.isOk(), qPrintable(result.message()));

        // begin is called once, with the page count plus 110 as its maximum.
        QCOMPARE(progress.maxima, QList<int>{pages + 110});
        QStringList messages{"Entering programming mode", "Deleting table"};
        for (int page = 0; page < pages; ++page)
            messages << QStringLiteral("Programming page %1").arg(page);
        QCOMPARE(progress.messages, messages);
        QList<int> values;
        for (int value = 0; value < pages + 110; ++value)
            values << value;
        // Repeated values are folded, so this demands that progress climbs through every value
        // from 0 to the maximum minus 1, in order and without gaps.
        QCOMPARE(progress.distinctValues(), values);

        const std::shared_ptr<EmulatedDeviceMemory> ui = bench.emulated()->uiMemory();
        const QByteArray padded = table + QByteArray(pages * pageSize - table.size(), '\xFF');
        // In the 1001-byte example, 3 × 500 − 1001 = 499, which is the page size minus one; exact
        // pages need no padding.
        QCOMPARE(padded.size() - table.size(), oneByteMore ? pageSize - 1 : 0);
        QVERIFY(ui->read(0, padded.size()) == padded);
        // The page after the last one written must still be all 0xFF, so nothing was written past
        // the table.
        QCOMPARE(ui->read(padded.size(), pageSize), QByteArray(pageSize, '\xFF'));
        // The upload must leave programming mode once it is done.
        QVERIFY(!bench.emulated()->firmware().isInProgrammingMode());
    }

    // A UI table that was written before is erased first: the new one is not mixed into it.
    void secondUploadReplacesTheTable()
    {
        const VYRStyling& styling = useSampleStyle(DeviceDescriptor(51, 2), FirmwareVersion(1, 4), "D");
        QVERIFY(styling.isLoaded());
        DeviceBench bench(QStringLiteral("ZVDH051020008"));
        // Pre-filling the UI memory with zeros makes any leftover earlier content show up in the
        // read-back comparison below.
        bench.emulated()->uiMemory()->setContents(QByteArray(4096, '\0'));
        const std::shared_ptr<VYRDevice> device = bench.connect(m_pEnvironment->registry());
        const DeviceResult result = device->uploadUserInterface(m_pEnvironment->document(), nullptr);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        QByteArray table;
        device->applicationDescriptor()->format(styling, table);
        QVERIFY(bench.emulated()->uiMemory()->read(0, table.size()) == table);
    }

    // Page indices are 16 bits: a page size so small that the table needs more pages is
    // refused before anything is erased.
    void tableNeedingTooManyPagesIsRefused()
    {
        QVERIFY(useSampleStyle(DeviceDescriptor(51, 2), FirmwareVersion(1, 4), "D").isLoaded());
        DeviceBench bench(QStringLiteral("ZVDH051020008"));
        // The PageSize command is replaced by a handler whose reply makes the device report 8-byte
        // pages, as the expected message shows.
        bench.emulated()->setCommand(EmulatedVYRFirmware::PageSize,
                                     {true, nullptr, [](const QByteArray&) {
                                          return EmulatedVYRDevice::Reply{0, QByteArray("\x00\x08", 2)};
                                      }});
        const std::shared_ptr<VYRDevice> device = bench.connect(m_pEnvironment->registry());
        const DeviceResult result = device->uploadUserInterface(m_pEnvironment->document(), nullptr);
        QVERIFY(result.message().startsWith(
            QStringLiteral("The user interface table does not fit into the device's pages (")));
        QVERIFY(result.message().endsWith(QStringLiteral(" pages of 8 bytes, at most 65536 pages).")));
        // The refusal happens before programming mode is entered and before the memory is touched.
        QVERIFY(!bench.emulated()->firmware().isInProgrammingMode());
        QVERIFY(!bench.emulated()->uiMemory()->isModified());
    }

    // An erase that outlasts the fixed wait (3 s on the VYR-D HW2) is waited for.
    void slowEraseIsWaitedFor()
    {
        const VYRStyling& styling = useSampleStyle(DeviceDescriptor(51, 2), FirmwareVersion(1, 4), "D");
        QVERIFY(styling.isLoaded());
        // The emulated erase takes 9000 ms, longer than the fixed wait named above.
        DeviceBench bench(QStringLiteral("ZVDH051020008"), {{"uiEraseMs", 9000}});
        const std::shared_ptr<VYRDevice> device = bench.connect(m_pEnvironment->registry());
        const DeviceResult result = device->uploadUserInterface(m_pEnvironment->document(), nullptr);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        QByteArray table;
        device->applicationDescriptor()->format(styling, table);
        QVERIFY(bench.emulated()->uiMemory()->read(0, table.size()) == table);
    }

    // Cut off after the erase: the message names the device and how far the upload got.
    void interruptedUploadSaysWhatItLeft()
    {
        const VYRStyling& styling = useSampleStyle(DeviceDescriptor(51, 2), FirmwareVersion(1, 4), "D");
        QVERIFY(styling.isLoaded());
        DeviceBench bench(QStringLiteral("ZVDH051020008"));
        const std::shared_ptr<VYRDevice> device = bench.connect(m_pEnvironment->registry());
        QByteArray table;
        device->applicationDescriptor()->format(styling, table);
        // The page count assumes 256-byte pages, rounding up; a 3000-byte table, for example,
        // gives (3000 + 255) / 256 = 12.
        const int pages = (table.size() + 255) / 256;
        VirtualBenchFault unplug;
        unplug.kind = VirtualBenchFault::UnplugAfterBytes;
        // The chip is unplugged after the bytes of half the pages; with 12 pages that is 6 × 256 =
        // 1536 bytes, and the integer division also gives 6 for 13 pages.
        unplug.count = qint64(pages) / 2 * 256;
        unplug.apply(bench.chip());
        const DeviceResult result = device->uploadUserInterface(m_pEnvironment->document(), nullptr);
        const QRegularExpressionMatch match =
            QRegularExpression(
                QStringLiteral("^ZVDH051020008: upload interrupted after (\\S+) of %1 pages — the "
                               "UI table is incomplete; upload again \\(.+\\)$")
                    .arg(QLocale().toString(pages)))
                .match(result.message());
        QVERIFY2(match.hasMatch(), qPrintable(result.message()));
        // The message prints numbers in the current locale, so the captured count is parsed with
        // the same locale.
        const int written = QLocale().toInt(match.captured(1));
        // Only bounds are checked, between a quarter of the pages and all of them, rather than an
        // exact count.
        QVERIFY2(written > pages / 4 && written < pages, qPrintable(result.message()));
    }
};

TARVO_TEST_CLASS(DeviceUiUploadTest)
#include "DeviceUiUploadTest.moc"
