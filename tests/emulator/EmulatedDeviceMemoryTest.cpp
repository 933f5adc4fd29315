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
        EmulatedDeviceMemory memory(1000, 256);
        QCOMPARE(memory.size(), 1024);
        QCOMPARE(memory.pageCount(), 4);
        QCOMPARE(memory.page(3), QByteArray(256, '\xFF'));
        QVERIFY(memory.page(4).isEmpty());
        QVERIFY(memory.page(-1).isEmpty());
        QVERIFY(memory.writePage(1, "abc"));
        QVERIFY(!memory.writePage(4, "abc"));
        QCOMPARE(memory.page(1).left(4), QByteArray("abc\xFF"));
        QVERIFY(memory.erase(256, 2));
        QCOMPARE(memory.page(1).left(3), QByteArray("\xFF\xFF"
                                                    "c"));
        QVERIFY(!memory.erase(1000, 100));
    }

    void savedMemoryLoadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.bin"));
        EmulatedDeviceMemory memory(512, 256);
        memory.writePage(0, "programs");
        QVERIFY(memory.save(path));
        QCOMPARE(QFile(path).size(), qint64(512));

        EmulatedDeviceMemory other(512, 256);
        QVERIFY(other.load(path));
        QCOMPARE(other.contents(), memory.contents());
        QVERIFY(!other.load(dir.filePath(QStringLiteral("missing.bin"))));
        other.setContents("short");
        QCOMPARE(other.size(), 512);
        QCOMPARE(other.contents().mid(5, 2), QByteArray("\xFF\xFF"));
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

        const EmulatedDeviceConfig again = EmulatedDeviceConfig::fromJson(config.toJson(), QString());
        QCOMPARE(again.toJson(), config.toJson());
    }
};

TARVO_TEST_CLASS(EmulatedDeviceMemoryTest)
#include "EmulatedDeviceMemoryTest.moc"
