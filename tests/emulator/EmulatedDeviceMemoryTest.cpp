/*
 * Checks the flash memory model's page geometry, erased state and file handling through its public
 * calls. Sizes round up to whole pages, and bytes never written read 0xFF. Pages and erases
 * outside the memory are refused. Only the part up to the highest written byte is held and saved.
 * The file tests cover saving, loading, deferred loading at first use and how pages written before
 * that use sit over the file. The last test builds a device config from a bench JSON entry and
 * round-trips it.
 */
#include "emulator/EmulatedDeviceMemory.h"

#include "TestRegistry.h"
#include "emulator/EmulatedDeviceConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class EmulatedDeviceMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesStayInsideTheMemory()
    {
        // 1000 bytes in 256-byte pages round up to four pages of 1024 bytes, so page 3 is the last
        // valid index.
        EmulatedDeviceMemory memory(1000, 256);
        QCOMPARE(memory.size(), 1024);
        QCOMPARE(memory.pageCount(), 4);
        QCOMPARE(memory.page(3), QByteArray(256, '\xFF'));
        QVERIFY(memory.page(4).isEmpty());
        QVERIFY(memory.page(-1).isEmpty());
        // A write shorter than the page fills it from its start and leaves the rest erased, as the
        // check on page 1 shows.
        QVERIFY(memory.writePage(1, "abc"));
        QVERIFY(!memory.writePage(4, "abc"));
        QCOMPARE(memory.page(1).left(4), QByteArray("abc\xFF"));
        // Erase takes an absolute byte offset: 256 is the first byte of page 1, so "ab" becomes
        // 0xFF 0xFF and "c" remains.
        QVERIFY(memory.erase(256, 2));
        QCOMPARE(memory.page(1).left(3), QByteArray("\xFF\xFF"
                                                    "c"));
        // 1000 + 100 = 1100 runs past the 1024-byte end, so the whole erase is refused.
        QVERIFY(!memory.erase(1000, 100));
    }

    void savedMemoryLoadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.bin"));
        EmulatedDeviceMemory memory(512, 256);
        memory.writePage(0, "programs");
        QVERIFY(memory.save(path));
        // The file holds what was written, not the erased rest.
        QCOMPARE(QFile(path).size(), qint64(8));

        EmulatedDeviceMemory other(512, 256);
        QVERIFY(other.load(path));
        QCOMPARE(other.contents(), memory.contents());
        QVERIFY(!other.load(dir.filePath(QStringLiteral("missing.bin"))));
        // Contents shorter than the memory do not shrink it: the 507 bytes after "short" read as
        // erased.
        other.setContents("short");
        QCOMPARE(other.size(), 512);
        QCOMPARE(other.contents().mid(5, 2), QByteArray("\xFF\xFF"));
    }

    // Only the part up to the highest written byte is held: erasing up to it lowers it, a file
    // of the full size (as older benches wrote them) is held without its erased tail.
    void heldPartFollowsTheHighWaterMark()
    {
        // One MiB in 256-byte pages with nothing written, so nothing is held.
        EmulatedDeviceMemory memory(1 << 20, 256);
        QCOMPARE(memory.heldSize(), 0);
        QVERIFY(memory.program(5000, "ab"));
        QCOMPARE(memory.heldSize(), 5002);
        // The erase spans 4096..8191 and covers the two programmed bytes, so the mark falls to the
        // erase's start.
        QVERIFY(memory.erase(4096, 4096));
        QCOMPARE(memory.heldSize(), 4096);
        // This erase lies wholly below the mark and leaves it at 4096.
        QVERIFY(memory.erase(0, 256));
        QCOMPARE(memory.heldSize(), 4096);
        QCOMPARE(memory.read(0, 2), QByteArray("\xFF\xFF"));

        // A full-size image whose last non-erased byte is at 70000 is held as 70001 bytes, yet
        // contents() still returns the whole MiB.
        QByteArray full(memory.size(), '\xFF');
        full[70000] = 'x';
        full[1] = 'y';
        memory.setContents(full);
        QCOMPARE(memory.heldSize(), 70001);
        QCOMPARE(memory.contents(), full);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.bin"));
        QVERIFY(memory.save(path));
        // Only the held part goes to the file, and loading it back pads the rest as erased.
        QCOMPARE(QFile(path).size(), qint64(70001));
        EmulatedDeviceMemory other(1 << 20, 256);
        QVERIFY(other.load(path));
        QCOMPARE(other.contents(), full);
    }

    // A bench reads a device's file when the device is first used; a page the device writes
    // when it is built (its information page) stays written over the file's contents.
    void fileIsReadAtFirstUse()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.bin"));
        EmulatedDeviceMemory memory(1024, 256);
        // Registering the path reads nothing yet: the file is created afterwards and its contents
        // still appear at the first read.
        memory.loadOnFirstUse(path);
        QVERIFY(memory.writePage(1, "info"));
        QVERIFY(!memory.writePage(4, "info"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(256, 'a') + QByteArray(256, 'b') + "c");
        file.close();

        QCOMPARE(memory.filePath(), path);
        // This read is the first use: the file's bytes are laid under page 1, which was written
        // earlier.
        QCOMPARE(memory.page(0), QByteArray(256, 'a'));
        QCOMPARE(memory.page(1), "info" + QByteArray(252, 'b'));
        QCOMPARE(memory.read(512, 2), QByteArray("c\xFF"));
        // Loading the file is not a modification, yet saveIfModified still reports success and the
        // file keeps its 513 bytes.
        QVERIFY(!memory.isModified());
        QVERIFY(memory.saveIfModified());
        QCOMPARE(QFile(path).size(), qint64(513));

        // Contents set before first use replace the file's.
        EmulatedDeviceMemory replaced(1024, 256);
        replaced.loadOnFirstUse(path);
        replaced.setContents("new");
        QCOMPARE(replaced.read(0, 4), QByteArray("new\xFF"));
    }

    void configFromTheBenchEntry()
    {
        const QJsonObject model{{"kind", "vyr"},
                                {"firmware", "3.1"},
                                {"infoLayout", 2},
                                {"pageSize", 512},
                                {"extendedInfo", true},
                                {"bootloaderText", "BL"},
                                {"manufactureDate", "2023-02-28"},
                                {"pageTrailer", "fffe"}};
        // From the serial passed alongside the entry the config takes the product and revision
        // numbers checked below; the hex pageTrailer text becomes raw bytes.
        const EmulatedDeviceConfig config =
            EmulatedDeviceConfig::fromJson(model, QStringLiteral("ZVAH009030007"));
        QCOMPARE(config.infoSerial, QStringLiteral("ZVAH009030007"));
        QCOMPARE(config.productNumber, 9);
        QCOMPARE(config.revisionNumber, 3);
        QCOMPARE(config.firmwareMajor, 3);
        QCOMPARE(config.firmwareMinor, 1);
        QCOMPARE(config.infoLayout, 2);
        QCOMPARE(config.pageSize, 512);
        QVERIFY(config.extendedInfo);
        QCOMPARE(config.manufactureDate, QDate(2023, 2, 28));
        QCOMPARE(config.pageTrailer, QByteArray("\xFF\xFE"));

        // Feeding toJson back in with an empty serial must give the same JSON, so every field
        // survives the round trip.
        const EmulatedDeviceConfig again = EmulatedDeviceConfig::fromJson(config.toJson(), QString());
        QCOMPARE(again.toJson(), config.toJson());
    }
};

TARVO_TEST_CLASS(EmulatedDeviceMemoryTest)
#include "EmulatedDeviceMemoryTest.moc"
