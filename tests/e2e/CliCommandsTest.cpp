/*
 * Drives tarvo-cli's info, upload-programs, download-programs and upload-ui commands through
 * CliRun against the emulated devices in the fixture's bench directory. Each test checks exit
 * codes, output text and the memory files the emulator keeps. Every test function starts from a
 * freshly laid-out bench, so state passes only between runs inside one function: an upload writes
 * a device's memory file, and a later download or a direct file read inspects it. Faults and model
 * changes go into the bench through changeBench before the run that should see them. Tests that
 * need unusual table contents write the memory file directly.
 */
#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "TestRegistry.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "emulator/VirtualBench.h"
#include "emulator/VirtualBenchFault.h"
#include "emulator/VirtualBenchModelRegistry.h"
#include "programs/VYRDocument.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRSimpleProgram.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"
#include "vyr/VYRApplicationDescriptor.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// The fixture applies this to Idler and EmulatedClock for the whole test class and resets both to
// 1 afterwards.
const int SpeedUp = 1000;
const QString s_fixedEntry = QStringLiteral("ZVAH009010001"); // VYR-A HW1 1.5, Fixed-entry table
const QString s_vyrC = QStringLiteral("ZVBH016010005");       // VYR-C 2.3, Extended table, first of the bench
const QString s_vyrD2 = QStringLiteral("ZVDH051020008");      // VYR-D HW2 1.4
// Programs tables start at sector 13 of 256 pages of 256 bytes.
const qint64 s_tableOffset = 13 * 256 * 256;

// Reads `size` bytes from `offset`, or everything from there when size is negative. An open or
// seek failure gives an empty array, so callers compare sizes or contents instead of checking a
// flag. With s_tableOffset the first byte read is 13 × 256 × 256 = 851968.
QByteArray readFile(const QString& path, qint64 offset = 0, qint64 size = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return size < 0 ? file.readAll() : file.read(size);
}

// Creates or truncates the file. Returns true only when every byte was written, so a short write
// fails the QVERIFY around the call.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// tarvo-cli's device commands against the virtual bench kept in a directory, run in-process
// with the fixed waits sped up: one run writes into an emulated device, the next reads it back.
class CliCommandsTest : public CliBenchFixture
{
    Q_OBJECT

public:
    CliCommandsTest()
        : CliBenchFixture(SpeedUp)
    {
    }

private slots:
    // With no --device the command picks the first supported VYR device and says so on standard
    // error, which leaves only the info table on standard output.
    void infoOnTheFirstSupportedDevice()
    {
        const CliRun run = cli({"info"});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QVERIFY(run.err.contains("Using ZVBH016010005 (VYR-C), the first supported VYR device."));
        QCOMPARE(run.out, QStringLiteral("Serial number:    ZVBH016010005\n"
                                         "Model:            VYR-C\n"
                                         "Product key:      (16, 1)\n"
                                         "Firmware version: 2.3\n"
                                         "Firmware date:    2021-11-30\n"
                                         "Bootloader:       VYR Bootloader\n"
                                         "Classification:   supported\n"
                                         "Page size:        256 bytes\n"));
    }

    void infoNamesTheDevicesFailure_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // Each row pairs arguments with the text that follows the "tarvo-cli: " prefix. The VYR-E
        // row runs upload-programs, so the super-user refusal is checked on a command other than
        // info.
        QTest::newRow("unknown serial")
            << QStringList{"info", "--device", "ZVAH009019999"}
            << "no device with serial number ZVAH009019999 is attached (tarvo-cli devices lists what is)";
        QTest::newRow("test station")
            << QStringList{"info", "--device", "ZVBH067010001"} << "ZVBH067010001 is not a VYR device";
        QTest::newRow("firmware of no supported generation")
            << QStringList{"info", "--device", "ZVAH009020002"}
            << "Lumen device ZVAH009020002: Unsupported firmware version \"7.0\".";
        QTest::newRow("VYR-E without --super-user")
            << QStringList{"upload-programs", ":basiclist.txt", "--device", "ZVAH070010009"}
            << "ZVAH070010009 (VYR-E) is not supported without --super-user";
    }

    void infoNamesTheDevicesFailure()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // Every row runs with the third bench entry's firmware set to 7.0. Only the
        // unsupported-generation row names that device; the other rows address devices this change
        // leaves alone.
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            entries[2].model.insert("firmware", "7.0"); // the VYR-A HW2
        }));
        const CliRun run = cli(arguments);
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err.trimmed(), QStringLiteral("tarvo-cli: ") + error);
    }

    // The instrument's own text names only the model's USB description, which every unit
    // shares; the command names the unit in front of it.
    void connectFailureNamesTheUnit()
    {
        // Only the VYR-C's info layout changes. Its connect then fails with the model-wide
        // message, so the check shows the command putting the unit's serial in front of that
        // message.
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            for (VirtualBenchEntry& entry : entries)
                if (entry.serial == QLatin1String("ZVBH016010005"))
                    entry.model.insert("infoLayout", 3); // a page without a serial number
        }));
        const CliRun run = cli({"info", "--device", "ZVBH016010005"});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err.trimmed(),
                 QStringLiteral("tarvo-cli: ZVBH016010005: Lumen device: Invalid serial number \"\"."));
    }

    void newestModelNeedsTheSuperUser()
    {
        // The VYR-E still connects without --super-user and only its classification differs. The
        // super-user run's exit code is not checked.
        const CliRun info = cli({"info", "--device", "ZVAH070010009"});
        QVERIFY2(info.code == 0, qPrintable(info.text()));
        QVERIFY(info.out.contains("Classification:   not supported\n"));
        const CliRun super = cli({"info", "--device", "ZVAH070010009", "--super-user"});
        QVERIFY(super.out.contains("Classification:   supported\n"));
    }

    // Upload with read-back in one run, download in the next: the same programs.
    void uploadThenDownloadGivesTheListBack()
    {
        // --verify makes the same run read the table back and report the number of pages compared
        // on standard output.
        const CliRun upload = cli({"upload-programs", ":extendedlist.txt", "--device", s_vyrC, "--verify"});
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        QVERIFY(upload.out.contains(QStringLiteral("to %1 (VYR-C).").arg(s_vyrC)));
        QVERIFY(upload.out.contains(QRegularExpression("Verified [0-9]+ pages.")));
        // Standard error is no terminal here: one progress line per tenth of the way.
        QVERIFY(upload.err.contains("  0%  Entering programming mode\n"));
        QVERIFY(upload.err.contains(QRegularExpression(" 50%  Programming page [0-9]+\n")));

        // This is a separate run, so the programs come back from the memory file the emulated
        // device keeps in the bench directory, not from any state of the upload run.
        const CliRun download = cli({"download-programs", path("back.txt"), "--device", s_vyrC});
        QVERIFY2(download.code == 0, qPrintable(download.text()));
        VYRDocument uploaded;
        VYRDocument downloaded;
        QString errors;
        QVERIFY(uploaded.loadListFile(":extendedlist.txt", errors));
        QVERIFY2(downloaded.loadListFile(path("back.txt"), errors), qPrintable(errors));
        QCOMPARE(downloaded.getProgramCount(), uploaded.getProgramCount());
        // An exact frequency comparison would fail here; firstDifference compares against the
        // millihertz-truncated values the table stores.
        const QString difference = firstDifference(uploaded, downloaded);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A device whose flash loses a bit after the upload: the read-back finds the first
    // difference.
    void verifyReportsTheFirstDifference()
    {
        // The registered kind wraps the ordinary vyr factory and replaces its LeaveProgrammingMode
        // command. Once programming ends, one byte 300 bytes into the table is zeroed before the
        // read-back.
        VirtualBenchModelRegistry::registerFactory(
            "vyr-faulty", [](const VirtualBenchEntry& entry, USBVirtualChip& chip, const QString& directory) {
                EmulatedDeviceModels::factories().value("vyr")(entry, chip, directory);
                auto device = std::dynamic_pointer_cast<EmulatedVYRDevice>(chip.interface(0)->handler());
                const std::shared_ptr<EmulatedDeviceMemory> flash = device->memory();
                device->setCommand(EmulatedVYRFirmware::LeaveProgrammingMode,
                                   {true, nullptr, [flash](const QByteArray&) {
                                        // With 256-byte pages, table offset 300 is page 1, byte 44
                                        // (1 × 256 + 44), which is what the expected message
                                        // names. Only the expected byte value is left open in the
                                        // pattern.
                                        flash->program(s_tableOffset + 300, QByteArray(1, '\0'));
                                        return EmulatedVYRDevice::Reply();
                                    }});
            });
        // Only the entry's kind changes. The factory registered above builds the device when the
        // run opens the bench.
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            entries[0].model.insert("kind", "vyr-faulty"); // the VYR-C
        }));
        const CliRun run = cli({"upload-programs", ":extendedlist.txt", "--device", s_vyrC, "--verify"});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QRegularExpression(
                     "tarvo-cli: verification failed: page 1 differs at byte 44 \\(table offset 300\\): "
                     "device 0x00, expected 0x[0-9a-f]{2}\n")),
                 qPrintable(run.err));
    }

    void refusedListUploadsNothing_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("error");
        // Each row must be refused before any device is used: no "Using" line and no memory file
        // for the VYR-C.
        QTest::newRow("bad entry") << QByteArray("Good\t100:60\nBad\t100:60\tx:10\n") << "[line 2]";
        QTest::newRow("no programs") << QByteArray("\n") << "holds no programs, nothing was uploaded";
        // The explicit size of 36 keeps the embedded zero byte: three 12-byte lines. Without a
        // size the constructor would stop at the zero, after 14 bytes.
        QTest::newRow("zero byte") << QByteArray("Alpha\t10:60\nBe\0ta\t20:60\nGamma\t30:60\n", 36)
                                   << "Invalid zero byte [line 2].";
    }

    void refusedListUploadsNothing()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, error);
        QVERIFY(writeFile(path("list.txt"), list));
        const CliRun run = cli({"upload-programs", path("list.txt"), "--device", s_vyrC});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QVERIFY(!run.err.contains("Using"));
        // Successful uploads leave a memory file that other tests read, so its absence here shows
        // nothing reached the device.
        QVERIFY(!QFile::exists(EmulatedDeviceModels::memoryFile(benchDirectory(), s_vyrC)));
    }

#ifdef Q_OS_LINUX
    void endlessListIsRefused()
    {
        const CliRun run = cli({"upload-programs", "/dev/zero", "--device", s_vyrC});
        QCOMPARE(run.code, 1);
        // A device file is no list: refused before a byte is read (an endless pipe ends at the
        // size limit instead, see ProgramListTest).
        QVERIFY2(run.err.contains("\"/dev/zero\" is not a list file (neither a file nor a pipe)."),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(EmulatedDeviceModels::memoryFile(benchDirectory(), s_vyrC)));
    }
#endif

    // Names a device may hold but a list line cannot are written changed, each with a warning.
    void downloadWarnsOfChangedNames()
    {
        // The first three bytes of the uploaded table are reused below as the formatter's
        // signature, so the hand-built image carries the same signature as the real upload.
        const CliRun upload = cli({"upload-programs", ":basiclist.txt", "--device", s_vyrC});
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        const QString memory = EmulatedDeviceModels::memoryFile(benchDirectory(), s_vyrC);
        const QByteArray signature = readFile(memory, s_tableOffset, 3);
        QCOMPARE(signature.size(), 3);
        VYRDocument odd;
        // A tab and a semicolon cannot stand in a list line and are written as underscores. The
        // empty name is written unchanged, which the count of two warnings checks.
        for (const QString name : {"Tab\there", "a;b", "", "Plain"}) {
            auto pProgram = std::make_shared<VYRSimpleProgram>(name);
            pProgram->addEntry(10, 60);
            odd.addProgram(pProgram);
        }
        // The three bytes are read as a little-endian value: byte 0 is the low byte and byte 2 the
        // high one.
        const quint32 signatureValue =
            quint8(signature[0]) | quint8(signature[1]) << 8 | quint8(signature[2]) << 16;
        // The image overwrites the table in place in the memory file, and the next download run
        // reads that file as the device's flash.
        const QByteArray image = VYRExtendedProgramFormatter(signatureValue).buildImage(odd);
        QFile file(memory);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(s_tableOffset));
        QCOMPARE(file.write(image), qint64(image.size()));
        file.close();

        const CliRun download = cli({"download-programs", path("odd.txt"), "--device", s_vyrC});
        QVERIFY2(download.code == 0, qPrintable(download.text()));
        QVERIFY2(
            download.err.contains("tarvo-cli: warning: the program \"Tab\\there\" cannot be written to a "
                                  "list as it is; it is written as \"Tab_here\".\n"),
            qPrintable(download.err));
        QVERIFY(
            download.err.contains("the program \"a;b\" cannot be written to a list as it is; it is written "
                                  "as \"a_b\".\n"));
        // Exactly two warnings, so neither the empty name nor Plain raises one.
        QCOMPARE(download.err.count("warning"), 2);
        VYRDocument back;
        QString errors;
        QVERIFY2(back.loadListFile(path("odd.txt"), errors), qPrintable(errors));
        // The names come back sorted, not in insertion order: the empty name first, and capitals
        // before lower case.
        QCOMPARE(back.getProgramNames(), QStringList({"", "Plain", "Tab_here", "a_b"}));
    }

    // Values beyond six digits come back exactly: the downloaded file uploads as the same
    // table, byte for byte.
    void downloadedListUploadsTheSameTable()
    {
        // Three decimals with up to seven integer digits. 4294967.295 is 4294967295 mHz, which is
        // 2^32 − 1.
        QVERIFY(writeFile(path("exact.txt"), "Exact\t1234.567:10\t123456.789:20\t4294967.295:5"));
        const CliRun upload = cli({"upload-programs", path("exact.txt"), "--device", s_vyrC});
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        const QString memory = EmulatedDeviceModels::memoryFile(benchDirectory(), s_vyrC);
        // These first 256 table bytes are kept for comparison with the table the second upload
        // leaves.
        const QByteArray first = readFile(memory, s_tableOffset, 256);
        const CliRun download = cli({"download-programs", path("back.txt"), "--device", s_vyrC});
        QVERIFY2(download.code == 0, qPrintable(download.text()));
        // The download writes the values exactly as they were uploaded, with no trailing newline
        // added.
        QCOMPARE(readFile(path("back.txt")), QByteArray("Exact\t1234.567:10\t123456.789:20\t4294967.295:5"));
        const CliRun again = cli({"upload-programs", path("back.txt"), "--device", s_vyrC});
        QVERIFY2(again.code == 0, qPrintable(again.text()));
        QCOMPARE(readFile(memory, s_tableOffset, 256), first);
    }

    // An upload cut off after the erase names what it left; the half-written table then
    // fails its download, which keeps the programs read whole.
    void interruptedUploadAndTheTableItLeft()
    {
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            // The fault kind and count go on the VYR-C's entry. The expected message shows the
            // upload stopping partway through its pages.
            entries[0].fault.kind = VirtualBenchFault::UnplugAfterBytes; // the VYR-C
            entries[0].fault.count = 150000;
        }));
        const CliRun upload = cli({"upload-programs", ":extendedlist.txt", "--device", s_vyrC});
        QCOMPARE(upload.code, 1);
        QVERIFY2(
            upload.err.contains(QRegularExpression(
                "tarvo-cli: upload to ZVBH016010005 \\(VYR-C\\) failed: ZVBH016010005: upload interrupted "
                "after [0-9,.]+ of [0-9,.]+ pages — the program table is incomplete; upload again "
                "\\(.+\\)\n")),
            qPrintable(upload.err));

        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            // A default-constructed fault clears the fault, so the download runs against a working
            // device and only the half-written table can make it fail.
            entries[0].fault = VirtualBenchFault();
        }));
        const CliRun download = cli({"download-programs", path("back.txt"), "--device", s_vyrC});
        QCOMPARE(download.code, 1);
        // The captured number of programs read is later compared with what the failed download
        // still wrote to back.txt.
        const QRegularExpressionMatch match =
            QRegularExpression(
                "failed: The program table is incomplete: only ([0-9]+) of 1920 programs could be "
                "read \\(an upload was interrupted\\); upload again\n")
                .match(download.err);
        QVERIFY2(match.hasMatch(), qPrintable(download.err));
        VYRDocument kept;
        QString errors;
        QVERIFY2(kept.loadListFile(path("back.txt"), errors), qPrintable(errors));
        QCOMPARE(kept.getProgramCount(), match.captured(1).toInt());
        // The count lies strictly between zero and 1920: some programs survived, and the table
        // really is incomplete.
        QVERIFY(kept.getProgramCount() > 0 && kept.getProgramCount() < 1920);
    }

    // Read twice: a byte changed on the way fails the download and names where; nothing is
    // written.
    void verifiedDownloadNamesTheFirstDifference()
    {
        const CliRun upload = cli({"upload-programs", ":basiclist.txt", "--device", s_vyrC});
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        // A clean verified download comes first, so the later failure can only come from the
        // fault, not from --verify itself.
        const CliRun clean = cli({"download-programs", path("clean.txt"), "--device", s_vyrC, "--verify"});
        QVERIFY2(clean.code == 0, qPrintable(clean.text()));
        QVERIFY(clean.out.contains("(read twice, both reads agree)."));
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            // A CorruptByte fault with count 5000 goes on the VYR-C. The pattern below leaves
            // page, byte and both values open.
            entries[0].fault.kind = VirtualBenchFault::CorruptByte;
            entries[0].fault.count = 5000;
        }));
        const CliRun run = cli({"download-programs", path("back.txt"), "--device", s_vyrC, "--verify"});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QRegularExpression(
                     "failed: The two reads of the program table differ at page [0-9]+, byte [0-9]+ \\(table "
                     "offset [0-9]+\\): 0x[0-9a-f]{2}, then 0x[0-9a-f]{2}\n")),
                 qPrintable(run.err));
        // A failed double read writes no list file. The incomplete-table case above is different:
        // it keeps the programs that were read.
        QVERIFY(!QFile::exists(path("back.txt")));
    }

    void missingListFile()
    {
        // No --device is given, and only the open error of the list file is checked.
        const CliRun run = cli({"upload-programs", path("none.txt")});
        QCOMPARE(run.code, 1);
        QVERIFY(run.err.contains(QStringLiteral("Unable to open \"%1\".").arg(path("none.txt"))));
    }

    // VYR-A HW1 with firmware 1 keeps a table of fixed entries, which cannot be read back.
    void fixedEntryTableUploadsButDoesNotDownload()
    {
        const CliRun upload = cli({"upload-programs", ":basiclist.txt", "--device", s_fixedEntry});
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        QVERIFY(upload.out.contains(QStringLiteral("to %1 (VYR-A HW1).").arg(s_fixedEntry)));
        // The first three table bytes are compared with a fixed value, which shows a table was
        // written at the usual offset.
        QCOMPARE(readFile(EmulatedDeviceModels::memoryFile(benchDirectory(), s_fixedEntry), s_tableOffset, 3),
                 QByteArray("\x3B\x73\xE3"));
        const CliRun download = cli({"download-programs", path("back.txt"), "--device", s_fixedEntry});
        QCOMPARE(download.code, 1);
        // section('\n', -2) takes the last line together with the empty part after the final
        // newline; trimming leaves just the message.
        QCOMPARE(download.err.section('\n', -2).trimmed(),
                 QStringLiteral("tarvo-cli: download from %1 (VYR-A HW1) failed: Programm donwload is not "
                                "supported.")
                     .arg(s_fixedEntry));
        // The refused download leaves no list file behind.
        QVERIFY(!QFile::exists(path("back.txt")));
    }

    // The UI region of each layout's device holds exactly the table formatted from the sample
    // style, the rest of it erased.
    void uiUploadOfEachLayout_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("layout");
        QTest::newRow("A") << s_fixedEntry << "A";
        QTest::newRow("C") << s_vyrC << "C";
        QTest::newRow("D") << s_vyrD2 << "D";
    }

    void uiUploadOfEachLayout()
    {
        QFETCH(QString, serial);
        QFETCH(QString, layout);
        // The style samples live in the source tree and are found only through TARVO_SOURCE_DIR.
        // Without that variable each row is skipped, not failed.
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        const QString folder =
            QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/" + layout);
        const CliRun run = cli({"upload-ui", "--style", folder, "--device", serial});
        QVERIFY2(run.code == 0, qPrintable(run.text()));

        // The table as the programmer formats it for the same model and firmware.
        VirtualBench bench;
        QVERIFY(VirtualBench::openDirectory(benchDirectory(), bench, nullptr));
        // The lambda finds the bench entry for this serial; an unknown serial gives an empty model
        // object.
        const EmulatedDeviceConfig model = EmulatedDeviceConfig::fromJson(
            [&] {
                for (const VirtualBenchEntry& entry : bench.entries()) {
                    if (entry.serial == serial)
                        return entry.model;
                }
                return QJsonObject();
            }(),
            serial);
        const DeviceDescriptor descriptor(model.productNumber, model.revisionNumber);
        const FirmwareVersion version(model.firmwareMajor, model.firmwareMinor);
        VYRDocument document;
        // The styling is loaded from the folder the command used, for the model's product key and
        // firmware, so `table` holds the bytes the upload is expected to have written.
        VYRStyling& styling = document.getStyling(descriptor, version);
        styling.setValue(VYRStyling::StyleFolder, folder);
        styling.load(descriptor, version);
        QByteArray table;
        VYRApplicationDescriptor(descriptor, version, styling).format(styling, table);

        const QByteArray memory = readFile(EmulatedDeviceModels::uiMemoryFile(benchDirectory(), serial));
        // The file holds the pages written, up to the last one; the rest of the memory is erased.
        const int pageSize = EmulatedDeviceMemory(model.uiMemorySize, model.pageSize).pageSize();
        QVERIFY(memory.size() <= model.uiMemorySize);
        QCOMPARE(memory.size() % pageSize, 0);
        // For example, with 256-byte pages a 1000-byte table must leave a 1024-byte file whose
        // last 24 bytes are 0xFF.
        QVERIFY(memory.size() >= table.size() && memory.size() - table.size() < pageSize);
        QVERIFY(memory.startsWith(table));
        QVERIFY(memory.mid(table.size()) == QByteArray(memory.size() - table.size(), '\xFF'));
    }

    void uiUploadNeedsAStyle_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // Exit code 2 marks a usage error and 1 a failure of the command itself.
        QTest::newRow("no --style") << QStringList{"upload-ui"} << 2 << "--style DIR is required";
        QTest::newRow("missing folder") << QStringList{"upload-ui", "--style", "/nonexistent/styles"} << 1
                                        << "style folder /nonexistent/styles does not exist";
        // BENCH is replaced by the bench directory, an existing folder with no style file in it.
        // The error names the style file the command looked for.
        QTest::newRow("folder without the model's style file")
            << QStringList{"upload-ui", "--style", "BENCH"} << 1
            << "VYR-C-1.2.vsf: Unable to open style file.";
    }

    void uiUploadNeedsAStyle()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        arguments.replaceInStrings(QStringLiteral("BENCH"), benchDirectory());
        const CliRun run = cli(arguments);
        QTEST(run.code, "code");
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        // No UI memory file exists for the VYR-C, so none of the refusals wrote anything.
        QVERIFY(!QFile::exists(EmulatedDeviceModels::uiMemoryFile(benchDirectory(), s_vyrC)));
    }
};

TARVO_TEST_CLASS(CliCommandsTest)
#include "CliCommandsTest.moc"
