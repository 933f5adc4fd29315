/*
 * Tests the three program table formatters against fake devices. It covers the bytes of the table
 * image each formatter builds, the exact order of device steps and progress reports during an
 * upload, the limits an upload refuses before touching the device, and downloads that rebuild
 * programs from device memory. FakeCommunicator and FakeProgress write to one shared log, so each
 * expected list interleaves device commands with progress lines. For the whole test case, Idler
 * waits are sped up a thousandfold and QSettings points at a temporary directory.
 */
#include "FakeCommunicator.h"
#include "FakeProgress.h"
#include "TestRegistry.h"
#include "device/Idler.h"
#include "programs/VYRBasicProgramFormatter.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRFixedEntryProgramFormatter.h"
#include "programs/VYRSimpleProgram.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Signatures are written into images lowest byte first: 0xE373AB begins the basic image as AB 73
// E3.
const quint32 BasicSignature = 0xE373AB;
const quint32 ExtendedSignature = 0xE37C5B;
const quint32 FixedSignature = 0xE3733B;
// Every refused download in corruptedTablesAreRefused must report this message.
const QString Corrupted = QStringLiteral("Corrupted program table.");

enum Format { Basic, Extended, Fixed };

// Any value other than Basic or Extended yields the fixed-entry formatter. Each call builds a
// fresh formatter object.
std::shared_ptr<VYRIProgramFormatter> formatter(int format)
{
    switch (format) {
    case Basic:
        return std::make_shared<VYRBasicProgramFormatter>(BasicSignature);
    case Extended:
        return std::make_shared<VYRExtendedProgramFormatter>(ExtendedSignature);
    default:
        return std::make_shared<VYRFixedEntryProgramFormatter>(FixedSignature);
    }
}

// Builds a simple program from the given entries, adds it to the document and returns it, so a
// test can later compare object identity.
std::shared_ptr<VYRSimpleProgram> addSimple(VYRDocument& document, const QString& name,
                                            const VYRIProgram::Entries& entries, qint32 flags = 0)
{
    auto pProgram = std::make_shared<VYRSimpleProgram>(name, flags);
    for (const VYRIProgram::Entry& entry : entries)
        pProgram->addEntry(entry.frequency, entry.duration);
    document.addProgram(pProgram);
    return pProgram;
}

// The document of the table examples: program "A", flags 5, entries (95, 180) and (2.4, 60).
void fillExample(VYRDocument& document)
{
    addSimple(document, QStringLiteral("A"), {{95, 180}, {2.4, 60}}, 5);
}

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the expected
// images only group fields visually.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Pads a name with zero bytes to fill the 50-byte name field of the tables. The names passed here
// are shorter than 50 characters.
QByteArray nameField(const char* name)
{
    QByteArray field(name);
    return field + QByteArray(50 - field.size(), '\0');
}

// The log lines of entering programming mode: the command, then progress 0 to 9.
QStringList enteringLines()
{
    // Ten progress lines stand for a wait of 100 steps, because FakeProgress merges repeated
    // values into one line.
    QStringList lines{QStringLiteral("message Entering programming mode"), QStringLiteral("enter")};
    for (int value = 0; value < 10; ++value)
        lines << QStringLiteral("progress %1").arg(value);
    return lines;
}

// For each page the formatter sets a message, then reports progress page + offset, then programs
// the page. The offset is the number of progress steps spent before the first page.
QStringList pageLines(int page, int progressOffset, int size)
{
    return {QStringLiteral("message Programming page %1").arg(page),
            QStringLiteral("progress %1").arg(page + progressOffset),
            QStringLiteral("program %1 %2").arg(page).arg(size)};
}

// What survives a trip through the table: millihertz, the low 16 bits of the duration.
VYRIProgram::Entries asStored(const VYRIProgram::Entries& entries)
{
    // For example, 518.3 Hz becomes 518.299 Hz and a duration of 70000 s becomes 4464 s.
    VYRIProgram::Entries stored;
    for (const VYRIProgram::Entry& entry : entries)
        stored.append({std::floor(entry.frequency * 1000.0) / 1000.0, entry.duration & 0xFFFF});
    return stored;
}

} // namespace

class ProgramFormatterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSettings writes go into the temporary directory, not into the user's real settings.
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        // Shortens Idler waits so the fixed waits of uploads pass quickly. cleanupTestCase sets
        // the factor back to 1.
        Idler::setTestSpeedUp(1000);
    }

    void cleanupTestCase() { Idler::setTestSpeedUp(1); }

    void imagesOfTheExampleProgram_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("expected");
        // Each entry is four bytes of millihertz followed by two bytes of seconds, both
        // big-endian. So 0x00017318 is 95000 mHz and 0x00B4 is 180 s, then 0x00000960 is 2400 mHz
        // and 0x003C is 60 s.
        const QByteArray entries = hex("000173 1800B4 000009 60003C");
        // The extended image is the signature, program count 1, entry count 2, the name, flags 5,
        // then the entries.
        QTest::newRow("extended") << int(Extended)
                                  << hex("5B7CE3 0001 02") + nameField("A") + hex("05") + entries;
        // The basic image has the same layout as extended, without the flags byte.
        QTest::newRow("basic") << int(Basic) << hex("AB73E3 0001 02") + nameField("A") + entries;
        // The fixed-entry image has no entry count byte and pads each program to 77 entry slots,
        // two used and 75 zeroed, giving 5 + 50 + 77 × 6 = 517 bytes.
        QTest::newRow("fixed entry") << int(Fixed)
                                     << hex("3B73E3 0001") + nameField("A") + entries +
                                            QByteArray(75 * 6, '\0');
    }

    void imagesOfTheExampleProgram()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, expected);
        VYRDocument document;
        fillExample(document);
        QCOMPARE(formatter(format)->buildImage(document).toHex(), expected.toHex());
    }

    void entryEncoding_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QByteArray>("expected");
        // Frequencies are floored to whole millihertz: 0.0015 Hz is 1.5 mHz, stored as 1. The test
        // expects 518.3 Hz to store 518299 (0x7E89B), because 518.3 × 1000 lands just below 518300
        // in floating point.
        QTest::newRow("0.0015 Hz is 1 mHz") << 0.0015 << 1 << hex("00000001 0001");
        QTest::newRow("518.3 Hz truncates to 518299") << 518.3 << 180 << hex("0007E89B 00B4");
        // buildImage does not reject long durations: 70000 is 0x11170, and only the low 16 bits,
        // 0x1170, are kept.
        QTest::newRow("70000 s keeps its low 16 bits") << 1.0 << 70000 << hex("000003E8 1170");
        QTest::newRow("largest storable frequency") << 4294967.295 << 0 << hex("FFFFFFFF 0000");
    }

    void entryEncoding()
    {
        QFETCH(double, frequency);
        QFETCH(int, duration);
        QFETCH(QByteArray, expected);
        VYRDocument document;
        addSimple(document, QStringLiteral("E"), {{frequency, duration}});
        const QByteArray image = formatter(Extended)->buildImage(document);
        // Skips the 5-byte extended header, the entry count byte, the 50-byte name and the flags
        // byte to reach the single entry.
        QCOMPARE(image.mid(5 + 1 + 50 + 1).toHex(), expected.toHex());
    }

    void namesInTheNameField()
    {
        VYRDocument document;
        const QString longName = QString(50, QLatin1Char('x'));
        addSimple(document, longName, {{1, 1}});
        addSimple(document, QStringLiteral("\u00e9\u0101z"), {{1, 1}});
        const QByteArray basic = formatter(Basic)->buildImage(document);
        // The first name comes after five header bytes and one entry-count byte for each of the
        // two programs.
        const int records = 5 + 2;
        // Names sort by code unit: "xxx…" before "é…".
        QCOMPARE(basic.mid(records, 50), QByteArray(50, 'x'));
        // The second name starts 56 bytes later: 50 name bytes plus one 6-byte entry. é is written
        // as its Latin-1 byte 0xE9, and ā, which is outside Latin-1, as a zero byte.
        QCOMPARE(basic.mid(records + 56, 50), QByteArray("\xE9\0z", 3) + QByteArray(47, '\0'));
        const QByteArray extended = formatter(Extended)->buildImage(document);
        // The extended format keeps 49 characters of the name and ends the field with a zero byte.
        QCOMPARE(extended.mid(records, 50), QByteArray(49, 'x') + QByteArray(1, '\0'));
    }

    void emptyDocumentIsOnePaddedPage()
    {
        VYRDocument document;
        // An empty document builds to just the signature and a zero program count.
        QCOMPARE(formatter(Basic)->buildImage(document).toHex(), QByteArray("ab73e30000"));
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        QVERIFY(formatter(Basic)->upload(device, document, progress).isOk());
        // The formatter pads the five-byte image with 0xFF to one full 256-byte page and writes it
        // as a single page.
        QCOMPARE(device.memory, hex("AB73E3 0000") + QByteArray(251, char(0xFF)));
        QCOMPARE(log.filter(QStringLiteral("program ")), QStringList{QStringLiteral("program 0 256")});
    }

    void basicUploadSequence()
    {
        VYRDocument document;
        fillExample(document); // 68 bytes: three pages of 32
        QStringList log;
        FakeCommunicator device(log, 32);
        FakeProgress progress(log);
        QVERIFY(formatter(Basic)->upload(device, document, progress).isOk());

        // begin 13 counts ten steps for entering programming mode plus one step per page. The
        // basic format clears the session and deletes sector 13 before writing the first page.
        QStringList expected{QStringLiteral("pageSize"), QStringLiteral("begin 13")};
        expected << enteringLines() << QStringLiteral("message Clearing session")
                 << QStringLiteral("clearSession") << QStringLiteral("message Deleting sector 13")
                 << QStringLiteral("progress 10") << QStringLiteral("sector 13") << pageLines(0, 10, 32)
                 << pageLines(1, 10, 32) << pageLines(2, 10, 32) << QStringLiteral("leave");
        QCOMPARE(log, expected);
        QCOMPARE(progress.values.count(0), 10); // ten progress steps per value while waiting
    }

    void sectorsFollowEvery256Pages()
    {
        VYRDocument document;
        VYRIProgram::Entries entries;
        for (int i = 0; i < 100; ++i)
            entries.append({100.0 + i, 60});
        addSimple(document, QStringLiteral("Long"), entries); // 5 + 1 + 50 + 600 = 656 bytes
        QStringList log;
        // With a page size of 1, every byte is a page, so the 656 pages cross two 256-page
        // boundaries. Sectors 14 and 15 are therefore deleted before pages 256 and 512.
        FakeCommunicator device(log, 1);
        FakeProgress progress(log);
        QVERIFY(formatter(Basic)->upload(device, document, progress).isOk());
        QCOMPARE(log.filter(QStringLiteral("sector ")),
                 QStringList({"message Deleting sector 13", "sector 13", "message Deleting sector 14",
                              "sector 14", "message Deleting sector 15", "sector 15"}));
        const int at = log.indexOf(QStringLiteral("message Deleting sector 14"));
        // Deleting a sector shares the progress value of the page it precedes: 256 + 10 = 266.
        QCOMPARE(log.mid(at, 6),
                 QStringList({"message Deleting sector 14", "progress 266", "sector 14",
                              "message Programming page 256", "progress 266", "program 256 1"}));
        // begin 666 is the ten entering steps plus one step for each of the 656 pages.
        QCOMPARE(log.at(1), QStringLiteral("begin 666"));
        // The uploaded memory must equal the built image exactly, since 656 bytes fill a whole
        // number of 1-byte pages and nothing is padded.
        QCOMPARE(device.memory, formatter(Basic)->buildImage(document));
    }

    void fixedEntryUploadSequence()
    {
        VYRDocument document;
        fillExample(document); // 517 bytes: three pages of 256
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        QVERIFY(formatter(Fixed)->upload(device, document, progress).isOk());

        // begin 113 is ten entering steps, a 100-step wait after deleteTable, and three pages.
        QStringList expected{QStringLiteral("pageSize"), QStringLiteral("begin 113")};
        expected << enteringLines() << QStringLiteral("message Deleting table")
                 << QStringLiteral("deleteTable");
        // After deleteTable, progress runs from 10 to 109 with one log line per value, each value
        // reported ten times.
        for (int value = 10; value < 110; ++value)
            expected << QStringLiteral("progress %1").arg(value);
        expected << pageLines(0, 110, 256) << pageLines(1, 110, 256) << pageLines(2, 110, 256)
                 << QStringLiteral("leave");
        QCOMPARE(log, expected);
        QCOMPARE(progress.values.count(109), 10);
    }

    void communicatorFailureLeavesAtOnce()
    {
        VYRDocument document;
        fillExample(document);
        QStringList log;
        FakeCommunicator device(log, 32);
        // The write of the second page throws, and that exception must carry upload out without
        // any further device step.
        device.failOn = QStringLiteral("program 1 32");
        FakeProgress progress(log);
        try {
            formatter(Extended)->upload(device, document, progress);
            QFAIL("the failure was swallowed");
        } catch (const DeviceResult& result) {
            QCOMPARE(result.message(), QStringLiteral("Target device is busy"));
        }
        // The failing write is the last line: no leave or later program step follows it.
        QCOMPARE(log.last(), QStringLiteral("program 1 32"));
    }

    void uploadRefusesWhatTheTableCannotHold_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("message");

        // The expected messages name program Bad, not "Zzz also bad", even though that program is
        // also out of range. The first offending program in name order is the one reported.
        const QString entries =
            QStringLiteral("Program \"Bad\" has %1 entries; the program table holds at most %2 per program.");
        const QString duration = QStringLiteral(
            "Program \"Bad\" has a duration of %1 s; the program table holds durations from 0 to 65535 s.");
        const QString frequency =
            QStringLiteral("Program \"Bad\" has a frequency of %1 Hz; the program table "
                           "holds frequencies from 0 Hz to below 4294967.296 Hz.");
        // Basic and extended tables hold at most 255 entries per program, and fixed-entry tables
        // at most 77.
        QTest::newRow("basic, 256 entries") << int(Basic) << 256 << 10.0 << 1 << entries.arg(256).arg(255);
        QTest::newRow("extended, 256 entries")
            << int(Extended) << 256 << 10.0 << 1 << entries.arg(256).arg(255);
        QTest::newRow("fixed, 78 entries") << int(Fixed) << 78 << 10.0 << 1 << entries.arg(78).arg(77);
        QTest::newRow("duration 65536") << int(Basic) << 1 << 10.0 << 65536 << duration.arg(65536);
        QTest::newRow("negative duration") << int(Fixed) << 1 << 10.0 << -1 << duration.arg(-1);
        QTest::newRow("frequency 4294967.296")
            << int(Extended) << 1 << 4294967.296 << 1 << frequency.arg(QStringLiteral("4294967.296"));
        QTest::newRow("negative frequency") << int(Basic) << 1 << -2.0 << 1 << frequency.arg(-2);
        // NaN fails the frequency range check and is printed as nan in the message.
        QTest::newRow("not a number")
            << int(Basic) << 1 << std::nan("") << 1 << frequency.arg(QStringLiteral("nan"));
    }

    void uploadRefusesWhatTheTableCannotHold()
    {
        QFETCH(int, format);
        QFETCH(int, entryCount);
        QFETCH(double, frequency);
        QFETCH(int, duration);
        QFETCH(QString, message);
        VYRDocument document;
        // "Aaa fits" sorts before Bad and is valid, so the error must come from Bad.
        addSimple(document, QStringLiteral("Aaa fits"), {{5, 5}});
        // The offending entry sits in a part of a combination, as only combinations get long.
        auto pPart = std::make_shared<VYRSimpleProgram>(QStringLiteral("Part"));
        // Adds entryCount - 1 valid entries, then puts the entry under test last.
        for (int i = 1; i < entryCount; ++i)
            pPart->addEntry(10, 1);
        pPart->addEntry(frequency, duration);
        // The combination's message reports entryCount entries, the entries of its single part.
        auto pBad = std::make_shared<VYRCombinationProgram>(QStringLiteral("Bad"));
        pBad->addPart(pPart);
        document.addProgram(pBad);
        addSimple(document, QStringLiteral("Zzz also bad"), {{-1, -1}});

        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        const DeviceResult result = formatter(format)->upload(device, document, progress);
        QVERIFY(result.isError());
        QCOMPARE(result.message(), message);
        // Validation runs before any device call, not even the page size query.
        QCOMPARE(log, QStringList());
    }

    void uploadAcceptsTheLimits_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("entryCount");
        QTest::newRow("basic, 255 entries") << int(Basic) << 255;
        QTest::newRow("extended, 255 entries") << int(Extended) << 255;
        QTest::newRow("fixed, 77 entries") << int(Fixed) << 77;
    }

    void uploadAcceptsTheLimits()
    {
        QFETCH(int, format);
        QFETCH(int, entryCount);
        VYRDocument document;
        // Every entry except the first holds the largest storable frequency and duration. The
        // first holds zero for both.
        VYRIProgram::Entries entries(entryCount, {4294967.295, 65535});
        entries.first() = {0.0, 0};
        addSimple(document, QStringLiteral("Edge"), entries);
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        QVERIFY(formatter(format)->upload(device, document, progress).isOk());
    }

    void uploadRefusesZeroPageSize()
    {
        VYRDocument document;
        fillExample(document);
        QStringList log;
        FakeCommunicator device(log, 0);
        FakeProgress progress(log);
        const DeviceResult result = formatter(Basic)->upload(device, document, progress);
        QCOMPARE(result.message(), QStringLiteral("The device reported a page size of 0."));
        // Only the page size was queried: the zero ends the upload before programming mode is
        // entered.
        QCOMPARE(log, QStringList{QStringLiteral("pageSize")});
    }

    void roundTripThroughTheDevice_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("list");
        QTest::newRow("basic") << int(Basic) << ":/basiclist.txt";
        QTest::newRow("extended") << int(Extended) << ":/extendedlist.txt";
    }

    void roundTripThroughTheDevice()
    {
        QFETCH(int, format);
        QFETCH(QString, list);
        VYRDocument source;
        QString errors;
        // The list files come from the test's Qt resources, and errors collects any load problems.
        QVERIFY(source.loadListFile(list, errors));
        // Adds a 50-character name, frequencies that lose precision, the largest duration and all
        // flag bits set, to show what the table truncates.
        addSimple(source, QString(50, QLatin1Char('N')), {{0.0015, 65535}, {518.3, 1}}, 0xFF);
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        QVERIFY(formatter(format)->upload(device, source, progress).isOk());

        log.clear();
        VYRDocument target;
        FakeProgress downloadProgress(log);
        QVERIFY(formatter(format)->download(device, target, downloadProgress).isOk());
        // The download reads exactly the 256-byte pages the image spans, rounded up. For example,
        // a 517-byte image would take three reads.
        QCOMPARE(device.readCount, (formatter(format)->buildImage(source).size() + 255) / 256);
        QCOMPARE(target.getProgramCount(), source.getProgramCount());
        for (const auto& pProgram : source.getPrograms()) {
            // The extended format cuts names to 49 characters.
            const QString name = format == Extended ? pProgram->getName().left(49) : pProgram->getName();
            QVERIFY2(target.containsProgram(name), qPrintable(name));
            const auto pRead = target.getProgram(name);
            // The extended format keeps only the low three flag bits. Basic stores no flags, so
            // programs read back from it have flags 0.
            QCOMPARE(pRead->getFlags(), format == Extended ? pProgram->getFlags() & 7 : 0);
            QCOMPARE(pRead->getEntries(), asStored(pProgram->getEntries()));
        }
        // Checks the progress around the read of page 100, where the reported value moves from 9
        // to 10.
        const int firstMessage = log.indexOf(QStringLiteral("message Reading page 100"));
        QCOMPARE(log.mid(firstMessage + 1, 4),
                 QStringList({"progress 9", "message Reading page 100", "progress 10", "read 100"}));
        // Progress stays between 0 and 99 however many pages are read.
        for (int value : downloadProgress.values)
            QVERIFY(value >= 0 && value < 100);
    }

    void smallTableReadsTheFirstHundredPages()
    {
        VYRDocument source;
        fillExample(source);
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        QVERIFY(formatter(Extended)->upload(device, source, progress).isOk());
        log.clear();
        VYRDocument target;
        QVERIFY(formatter(Extended)->download(device, target, progress).isOk());
        // Page 0 is read before the first message appears. The download reads 100 pages even
        // though this table fits in one, with one progress step per ten pages, ending at 9.
        QCOMPARE(log.mid(0, 4), QStringList({"begin 100", "read 0", "message Reading page 1", "progress 0"}));
        QCOMPARE(log.filter(QStringLiteral("read ")).size(), 100);
        QCOMPARE(log.last(), QStringLiteral("progress 9"));
        const auto pA = target.getProgram(QStringLiteral("A"));
        QCOMPARE(pA->getFlags(), 5);
        // 95 Hz and 2.4 Hz are whole millihertz values, so they come back exactly.
        QCOMPARE(pA->getEntries(), VYRIProgram::Entries({{95, 180}, {2.4, 60}}));
    }

    void downloadKeepsProgramsAlreadyPresent()
    {
        VYRDocument source;
        fillExample(source);
        addSimple(source, QStringLiteral("B"), {{7, 7}});
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        QVERIFY(formatter(Basic)->upload(device, source, progress).isOk());
        VYRDocument target;
        const auto pMine = addSimple(target, QStringLiteral("A"), {{1, 2}}, 2);
        QVERIFY(formatter(Basic)->download(device, target, progress).isOk());
        // The existing A is kept as the same object. Only B is added from the device.
        QCOMPARE(target.getProgram(QStringLiteral("A")), std::shared_ptr<VYRIProgram>(pMine));
        QCOMPARE(target.getProgram(QStringLiteral("B"))->getEntries(), VYRIProgram::Entries({{7, 7}}));
    }

    void fixedEntryDownloadIsRefused()
    {
        QStringList log;
        FakeCommunicator device(log);
        FakeProgress progress(log);
        VYRDocument document;
        // The fixed-entry format refuses downloads without taking any device step.
        const DeviceResult result = formatter(Fixed)->download(device, document, progress);
        QVERIFY(result.isError());
        QCOMPARE(result.message(), QStringLiteral("Programm donwload is not supported."));
        QCOMPARE(log, QStringList());
    }

    void corruptedTablesAreRefused_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("memory");
        QTest::addColumn<int>("replySize");
        QTest::addColumn<int>("maximumReads");

        // Erased memory reads as 0xFF, so no signature matches.
        QTest::newRow("erased flash") << int(Basic) << QByteArray() << 256 << 100;
        QTest::newRow("other format's signature") << int(Extended) << hex("AB73E3 0000") << 256 << 100;
        // 65535 programs of 255 entries each: far more than the device's program memory.
        QTest::newRow("impossible counts")
            << int(Basic) << hex("AB73E3 FFFF") + QByteArray(65535, char(0xFF)) << 256 << 257;
        // The counts fit, but the device's replies are short, so the table never fills up.
        QTest::newRow("table larger than the data")
            << int(Extended) << hex("5B7CE3 0064") + QByteArray(100, char(40)) << 100 << 100 + 167;
    }

    void corruptedTablesAreRefused()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, memory);
        QFETCH(int, replySize);
        QFETCH(int, maximumReads);
        QStringList log;
        FakeCommunicator device(log);
        device.memory = memory;
        device.replySize = replySize;
        FakeProgress progress(log);
        VYRDocument document;
        addSimple(document, QStringLiteral("Mine"), {{1, 1}});
        const DeviceResult result = formatter(format)->download(device, document, progress);
        QCOMPARE(result.message(), Corrupted);
        QVERIFY(result.isError());
        // Reads are capped, so a bogus count cannot keep the download reading without end.
        // maximumReads is the limit each row allows.
        QVERIFY2(device.readCount <= maximumReads, qPrintable(QString::number(device.readCount)));
        // A refused download leaves the document's own program in place and adds nothing.
        QCOMPARE(document.getProgramNames(), QStringList{QStringLiteral("Mine")});
    }

private:
    // Holds the QSettings files for the test case. The directory is removed when the test object
    // is destroyed.
    QTemporaryDir m_settingsDir;
};

TARVO_TEST_CLASS(ProgramFormatterTest)
#include "ProgramFormatterTest.moc"
