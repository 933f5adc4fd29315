/*
 * Checks program tables end to end. Most tests build a DeviceBench, upload a VYRDocument, and
 * compare the emulated flash at the program table offset with the formatter's image padded to
 * whole 256-byte pages. They then download and compare programs using DeviceTableCheck. Other
 * tests write damaged tables straight into the emulated flash, cut an upload short with a bench
 * fault, or drop or change replies on the wire. Each of those checks the message its case
 * produces.
 */
#include "DeviceBench.h"
#include "DeviceProgressLog.h"
#include "DeviceTableCheck.h"
#include "DeviceTestEnvironment.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceMemory.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "emulator/VirtualBenchFault.h"
#include "programs/VYRIProgramFormatter.h"
#include "programs/VYRSimpleProgram.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString s_basicDevice = QStringLiteral("ZVAH009020002");    // VYR-A HW2, firmware 2
const QString s_extendedDevice = QStringLiteral("ZVBH016010005"); // VYR-C, firmware 2
const QString s_fixedDevice = QStringLiteral("ZVAH009010001");    // VYR-A HW1, firmware 1

// Edge cases of the table formats: a name of 50 characters, Latin-1 characters, sub-millihertz
// and truncating frequencies, the largest frequency and duration, all flags.
void addEdgePrograms(VYRDocument& document)
{
    // 4294967.295 further down is 4294967295 in millihertz, the largest unsigned 32-bit value.
    // 65535 is the largest 16-bit duration.
    auto full = std::make_shared<VYRSimpleProgram>(QString(50, QLatin1Char('N')), VYRIProgram::Dwell);
    full->addEntry(0.0015, 0);
    full->addEntry(518.3, 65535);
    document.addProgram(full);
    auto wide = std::make_shared<VYRSimpleProgram>(QStringLiteral("Gr\u00fc\u00dfe"),
                                                   VYRIProgram::Bipolar | VYRIProgram::Modulated);
    wide->addEntry(95, 180);
    wide->addEntry(2.4, 60);
    wide->addEntry(4294967.295, 0);
    document.addProgram(wide);
    // A program with no entries at all, so the table has to carry an empty program.
    auto empty = std::make_shared<VYRSimpleProgram>(QStringLiteral("Nothing"));
    document.addProgram(empty);
}

// Rounds the image up to whole pages, filling the rest with 0xFF. For example, 1000 bytes with
// 256-byte pages becomes 4 pages, with 24 bytes of 0xFF added. An empty image stays empty.
QByteArray padded(const QByteArray& image, int pageSize)
{
    const int pages = (image.size() + pageSize - 1) / pageSize;
    return image + QByteArray(pages * pageSize - image.size(), '\xFF');
}
} // namespace

// Program tables through VYRDevice and the emulated firmware: what an upload writes reads back
// as the same programs, the flash holds the formatter's image, and tables the device cannot
// hold sensibly are refused without a crash.
class DeviceProgramsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceTestEnvironment> m_pEnvironment;

    // Reads size bytes straight from the emulated flash at the firmware's program table offset,
    // without going over the wire.
    static QByteArray tableOf(const DeviceBench& bench, int size)
    {
        return bench.emulated()->memory()->read(bench.emulated()->firmware().programTableOffset(), size);
    }

private slots:
    void initTestCase() { m_pEnvironment = std::make_unique<DeviceTestEnvironment>(); }

    void cleanupTestCase() { m_pEnvironment.reset(); }

    // Each table format runs with the edge-case programs and with a built-in list. nameCharacters
    // and keepsFlags tell DeviceTableCheck how many name characters come back on that format, and
    // whether flags survive the round trip.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("nameCharacters");
        QTest::addColumn<bool>("keepsFlags");
        QTest::newRow("Basic, edge cases") << s_basicDevice << QString() << 50 << false;
        QTest::newRow("Basic, built-in list") << s_basicDevice << ":basiclist.txt" << 50 << false;
        QTest::newRow("Extended, edge cases") << s_extendedDevice << QString() << 49 << true;
        QTest::newRow("Extended, built-in list") << s_extendedDevice << ":extendedlist.txt" << 49 << true;
    }

    void roundTrip()
    {
        QFETCH(QString, serial);
        QFETCH(QString, list);
        QFETCH(int, nameCharacters);
        QFETCH(bool, keepsFlags);
        VYRDocument uploaded;
        if (list.isEmpty()) {
            addEdgePrograms(uploaded);
        } else {
            QString errors;
            QVERIFY2(uploaded.loadListFile(list, errors), qPrintable(errors));
        }

        DeviceBench bench(serial);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        DeviceProgressLog progress;
        DeviceResult result = device->uploadPrograms(uploaded, progress);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        const QByteArray image = device->programFormatter()->buildImage(uploaded);
        // The flash must hold exactly the formatter's image, up to the end of its last page,
        // padding included.
        QVERIFY(tableOf(bench, padded(image, 256).size()) == padded(image, 256));

        VYRDocument downloaded;
        // The document starts with no programs, so any program it holds after the download came
        // from the device.
        downloaded.clearPrograms();
        result = device->downloadPrograms(downloaded, progress);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        const QStringList differences =
            DeviceTableCheck(nameCharacters, keepsFlags).differences(uploaded, downloaded);
        // Only the first three differences are printed, to keep the failure message short.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 3).join('\n')));
    }

    // A later upload of a shorter table leaves no trace of the longer one before it.
    void shorterTableReplacesALongerOne()
    {
        DeviceBench bench(s_extendedDevice);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        DeviceProgressLog progress;
        VYRDocument longer;
        QString errors;
        QVERIFY(longer.loadListFile(QStringLiteral(":extendedlist.txt"), errors));
        QVERIFY(device->uploadPrograms(longer, progress).isOk());
        VYRDocument shorter;
        addEdgePrograms(shorter);
        QVERIFY(device->uploadPrograms(shorter, progress).isOk());
        const QByteArray image = padded(device->programFormatter()->buildImage(shorter), 256);
        // Only the shorter image's padded length is compared. The download count below shows that
        // no program of the older, longer table is read beyond it.
        QVERIFY(tableOf(bench, image.size()) == image);
        VYRDocument downloaded;
        QVERIFY(device->downloadPrograms(downloaded, progress).isOk());
        QCOMPARE(downloaded.getProgramCount(), shorter.getProgramCount());
    }

    void fixedEntryUploadsButDoesNotDownload()
    {
        DeviceBench bench(s_fixedDevice);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument document;
        addEdgePrograms(document);
        DeviceProgressLog progress;
        QVERIFY(device->uploadPrograms(document, progress).isOk());
        const QByteArray image = padded(device->programFormatter()->buildImage(document), 256);
        QCOMPARE(image.size(), 2 * 256 * 3 + 256); // 5 + 3 × 512 bytes in 7 pages
        QVERIFY(tableOf(bench, image.size()) == image);

        VYRDocument downloaded;
        downloaded.clearPrograms();
        // Upload and flash contents match, but the download is refused before any program is added
        // to the document.
        const DeviceResult refused = device->downloadPrograms(downloaded, progress);
        QCOMPARE(refused.message(), QStringLiteral("Programm donwload is not supported."));
        QCOMPARE(downloaded.getProgramCount(), 0);
    }

    // Tables the flash may hold after a failed or foreign write.
    void damagedTablesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("memorySize");
        QTest::addColumn<QString>("message");
        // 256 × 256 × 256 bytes is the flash size for the first three rows. The last row shrinks
        // it to 14 × 256 × 256.
        const int fullFlash = 256 * 256 * 256;
        QTest::newRow("erased flash") << QByteArray() << fullFlash << "Corrupted program table.";
        QTest::newRow("Basic signature on an Extended device")
            << QByteArray("\xAB\x73\xE3\x00\x01\x01", 6) << fullFlash << "Corrupted program table.";
        // 65535 programs of 255 entries: far more than the program memory holds.
        QTest::newRow("impossible counts")
            << QByteArray("\x5B\x7C\xE3\xFF\xFF", 5) + QByteArray(65535, '\xFF') << fullFlash
            << "Corrupted program table.";
        // A table that declares more than the flash of this device holds: the page reads
        // beyond its end are refused by the device.
        QTest::newRow("table beyond the end of the flash")
            << QByteArray("\x5B\x7C\xE3\x01\x00", 5) + QByteArray(256, '\xFF') << 14 * 256 * 256
            << "Instruction was not recognised by target device";
    }

    void damagedTablesAreRefused()
    {
        QFETCH(QByteArray, table);
        QFETCH(int, memorySize);
        // memorySize overrides the bench model, so each row sets its own flash size.
        DeviceBench bench(s_extendedDevice, {{"memorySize", memorySize}});
        // The damaged table is written into the emulated flash before connecting, so the first
        // download meets it.
        bench.emulated()->memory()->program(bench.emulated()->firmware().programTableOffset(), table);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument downloaded;
        downloaded.clearPrograms();
        DeviceProgressLog progress;
        DeviceResult result;
        // Some refusals are returned and others are thrown; both end up in result.
        try {
            result = device->downloadPrograms(downloaded, progress);
        } catch (const DeviceResult& thrown) {
            result = thrown;
        }
        QTEST(result.message(), "message");
        QCOMPARE(downloaded.getProgramCount(), 0);
        // The link still answers after the refusal.
        QVERIFY(device->testLink());
    }

    // An upload cut off after the old table was erased says what it left; the half-written
    // table then downloads as incomplete, with the programs that were written whole.
    void interruptedUploadAndTheTableItLeft()
    {
        VYRDocument uploaded;
        QString errors;
        QVERIFY(uploaded.loadListFile(QStringLiteral(":extendedlist.txt"), errors));
        DeviceBench bench(s_extendedDevice);
        std::shared_ptr<VYRDevice> device = bench.connect();
        const int pages = padded(device->programFormatter()->buildImage(uploaded), 256).size() / 256;
        VirtualBenchFault unplug;
        unplug.kind = VirtualBenchFault::UnplugAfterBytes;
        // The unplug comes after half the table's page bytes, e.g. 20 pages gives 10 × 256 = 2560
        // bytes. The written count is then only required to be more than a quarter of the pages
        // and fewer than all of them.
        unplug.count = qint64(pages) / 2 * 256;
        unplug.apply(bench.chip());
        DeviceProgressLog progress;
        const DeviceResult result = device->uploadPrograms(uploaded, progress);
        // The message prints the page counts in the current locale's number format. The pattern
        // therefore builds the total with QLocale, and the captured written count is read back
        // with QLocale too.
        const QRegularExpressionMatch match =
            QRegularExpression(
                QStringLiteral("^ZVBH016010005: upload interrupted after (\\S+) of %1 pages — the "
                               "program table is incomplete; upload again \\(.+\\)$")
                    .arg(QLocale().toString(pages)))
                .match(result.message());
        QVERIFY2(match.hasMatch(), qPrintable(result.message()));
        const int written = QLocale().toInt(match.captured(1));
        QVERIFY2(written > pages / 4 && written < pages, qPrintable(result.message()));

        device->disconnect();
        // Applying a default VirtualBenchFault replaces the unplug fault. The chip is then plugged
        // back in, so a new enumeration lists it.
        VirtualBenchFault().apply(bench.chip());
        bench.chip()->setPlugged(true);
        // bench.connect enumerates the bus again, so the device is found again after being plugged
        // back in.
        device = bench.connect();
        VYRDocument downloaded;
        downloaded.clearPrograms();
        const DeviceResult read = device->downloadPrograms(downloaded, progress);
        QCOMPARE(read.message(),
                 QStringLiteral("The program table is incomplete: only %1 of %2 programs could be "
                                "read (an upload was interrupted); upload again")
                     .arg(downloaded.getProgramCount())
                     .arg(uploaded.getProgramCount()));
        QVERIFY(downloaded.getProgramCount() > 0 &&
                downloaded.getProgramCount() < uploaded.getProgramCount());
        // Only the programs that came back are compared, each with its uploaded original looked up
        // by name.
        VYRDocument writtenWhole;
        for (const QString& name : downloaded.getProgramNames())
            writtenWhole.addProgram(uploaded.getProgram(name));
        const QStringList differences = DeviceTableCheck(49, true).differences(writtenWhole, downloaded);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 3).join('\n')));
    }

    // The reply to leaving programming mode is lost: the table read back is complete, so the
    // upload succeeded.
    void lostFinalAcknowledgementReadsTheTableBack()
    {
        DeviceBench bench(s_extendedDevice);
        const std::shared_ptr<USBVirtualInterface> wire = bench.wire();
        // The LeaveProgrammingMode override tells the wire to drop one reply, so the host misses
        // the acknowledgement. The upload must still report success, and the flash must hold the
        // full image.
        bench.emulated()->setCommand(EmulatedVYRFirmware::LeaveProgrammingMode,
                                     {true, nullptr, [wire](const QByteArray&) {
                                          wire->dropReply(1);
                                          return EmulatedVYRDevice::Reply();
                                      }});
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument uploaded;
        addEdgePrograms(uploaded);
        DeviceProgressLog progress;
        const DeviceResult result = device->uploadPrograms(uploaded, progress);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        const QByteArray image = padded(device->programFormatter()->buildImage(uploaded), 256);
        QVERIFY(tableOf(bench, image.size()) == image);
    }

    // Read twice: a byte changed on the way in one read names where the reads differ and
    // takes no program; undisturbed reads agree.
    void verifiedDownloadComparesTwoReads_data()
    {
        // -1 leaves the replies alone. 100 has the wire change reply byte 100 using 0x01. The
        // expected message is only a prefix, because the byte offset that follows it is not fixed
        // by the test.
        QTest::addColumn<int>("corruptedReplyByte");
        QTest::addColumn<QString>("message");
        QTest::newRow("undisturbed") << -1 << QString();
        QTest::newRow("a name byte changed")
            << 100 << "The two reads of the program table differ at page 0, byte ";
    }

    void verifiedDownloadComparesTwoReads()
    {
        QFETCH(int, corruptedReplyByte);
        QFETCH(QString, message);
        DeviceBench bench(s_extendedDevice);
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument uploaded;
        addEdgePrograms(uploaded);
        DeviceProgressLog progress;
        QVERIFY(device->uploadPrograms(uploaded, progress).isOk());
        // Changes one reply byte, so one of the two reads differs from the other.
        if (corruptedReplyByte >= 0)
            bench.wire()->corruptReplyByte(corruptedReplyByte, 0x01);
        VYRDocument downloaded;
        downloaded.clearPrograms();
        // The third argument, true, selects the download that reads the table twice and compares
        // the reads.
        const DeviceResult result = device->downloadPrograms(downloaded, progress, true);
        // An empty expected message means success, and startsWith an empty string always holds, so
        // the undisturbed row only has to pass isOk().
        QVERIFY2(result.isOk() == message.isEmpty() && result.message().startsWith(message),
                 qPrintable(result.message()));
        // When the reads differ, no program is taken and the count stays 0.
        QCOMPARE(downloaded.getProgramCount(), message.isEmpty() ? uploaded.getProgramCount() : 0);
    }
};

// The .moc include below is needed because this Q_OBJECT class is declared in the source file.
TARVO_TEST_CLASS(DeviceProgramsTest)
#include "DeviceProgramsTest.moc"
