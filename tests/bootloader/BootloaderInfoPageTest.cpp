/*
 * Checks how the host turns a device's info page into a BootloaderDeviceInfo.
 * EmulatedInfoPage::build writes a page of a given size from an EmulatedDeviceConfig, and
 * BootloaderInfoPage::parse reads it back into the record it is passed. The tests cover layout 1
 * and layout 2 pages, and pages the parser does not recognise, which clear the record but still
 * report success. They also cover a page that declares more record data than it holds, which
 * reports corruption and leaves the record as it was, and the isCapable rule, which combines a
 * serial's leading characters with the layout.
 */
#include "bootloader/BootloaderInfoPage.h"

#include "TestRegistry.h"
#include "emulator/EmulatedInfoPage.h"

#include <QTest>

namespace {
// Every parse test reads these values back; the caller picks only the layout, so layout 1 and
// layout 2 pages carry the same input and differ only in what each layout stores.
EmulatedDeviceConfig sampleConfig(int layout)
{
    EmulatedDeviceConfig config;
    config.infoLayout = layout;
    config.infoSerial = QStringLiteral("ZVAH009010042");
    config.bootloaderText = QStringLiteral("Bootloader 2.1 \xE9"); // Latin-1 survives
    config.productNumber = 9;
    config.revisionNumber = 1;
    config.firmwareMajor = 2;
    config.firmwareMinor = 7;
    config.manufactureDate = QDate(2019, 11, 30);
    // Set for both layouts but only carried by layout 2: layoutOneFields expects 0 for it.
    config.extraNumber = 513;
    return config;
}
} // namespace

class BootloaderInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    // A 256-byte layout 1 page yields every base field, while extraNumber and records are absent
    // from this layout and come back as 0 and empty.
    void layoutOneFields()
    {
        BootloaderDeviceInfo info;
        QVERIFY(BootloaderInfoPage::parse(EmulatedInfoPage::build(sampleConfig(1), 256), info).isOk());
        QCOMPARE(info.layoutFlag, 1);
        QCOMPARE(info.layoutVersion, 1);
        QCOMPARE(info.serialText, QStringLiteral("ZVAH009010042"));
        QCOMPARE(info.text, QStringLiteral("Bootloader 2.1 \xE9"));
        QCOMPARE(info.productKey, qMakePair(9, 1));
        QCOMPARE(info.firmwareVersion, FirmwareVersion(2, 7));
        QCOMPARE(info.manufactureDate(), QDate(2019, 11, 30));
        QCOMPARE(info.extraNumber, 0);
        QVERIFY(info.records.isEmpty());
        // Capability follows from the serial and the layout, as capableFlag shows: a ZVAH serial
        // is capable already at layout 1.
        QVERIFY(info.capable);
    }

    // Layout 2 adds extraNumber and a list of named records of numbers; the largest number here,
    // 65535, must come back unchanged.
    void layoutTwoRecords()
    {
        EmulatedDeviceConfig config = sampleConfig(2);
        config.records = {{QStringLiteral("coil"), {1, 2, 3, 65535}},
                          {QStringLiteral("electrodes"), {4, 5, 6, 7}}};
        // The same info is parsed into twice below, so the empty list after the second parse also
        // shows that parse replaces an earlier list instead of adding to it.
        BootloaderDeviceInfo info;
        QVERIFY(BootloaderInfoPage::parse(EmulatedInfoPage::build(config, 256), info).isOk());
        QCOMPARE(info.extraNumber, 513);
        QCOMPARE(info.records.size(), 2);
        QCOMPARE(info.records[0].name, QStringLiteral("coil"));
        QCOMPARE(info.records[0].numbers, (QVector<int>{1, 2, 3, 65535}));
        QCOMPARE(info.records[1].name, QStringLiteral("electrodes"));

        // An empty list is a single byte other than 0x01 at offset 76.
        config.records.clear();
        QVERIFY(BootloaderInfoPage::parse(EmulatedInfoPage::build(config, 256), info).isOk());
        QVERIFY(info.records.isEmpty());
        QCOMPARE(info.layoutVersion, 2);
    }

    // Pages the host cannot make sense of give the empty record, not a failure.
    void unknownPagesGiveTheEmptyRecord_data()
    {
        QTest::addColumn<QByteArray>("page");
        // Each bad page starts from a good layout 1 page with one byte changed: byte 3 set to 3
        // gives the layout 3 row, and byte 2 altered gives the other-magic row.
        QByteArray layout3 = EmulatedInfoPage::build(sampleConfig(1), 256);
        layout3[3] = 3;
        QByteArray badMagic = EmulatedInfoPage::build(sampleConfig(1), 256);
        badMagic[2] = '\xD2';
        QTest::newRow("layout 3") << layout3;
        QTest::newRow("other magic") << badMagic;
        // A 100-byte page is still read as a page in recordRunningPastThePageIsCorrupt, while 99
        // bytes is too short to be read at all.
        QTest::newRow("99 bytes") << EmulatedInfoPage::build(sampleConfig(1), 99);
        QTest::newRow("empty") << QByteArray();
    }

    void unknownPagesGiveTheEmptyRecord()
    {
        QFETCH(QByteArray, page);
        BootloaderDeviceInfo info;
        // Seeded so that the check below shows the record was cleared, not just left alone.
        info.serialText = QStringLiteral("earlier");
        // An unrecognised page is still OK to the caller; only the record's contents show it was
        // not understood.
        QVERIFY(BootloaderInfoPage::parse(page, info).isOk());
        QCOMPARE(info.serialText, QString());
        QCOMPARE(info.layoutFlag, 0);
        QCOMPARE(info.productKey, qMakePair(0, 0));
        QVERIFY(!info.capable);
    }

    // The page claims a record it does not hold: corrupt data, the earlier record stays.
    void recordRunningPastThePageIsCorrupt()
    {
        EmulatedDeviceConfig config = sampleConfig(2);
        config.records = {{QStringLiteral("coil"), {1, 2, 3, 4}}};
        // With the record list at offset 76, 100 bytes leave 24, one short of the 25 this record
        // needs, whereas 76 + 25 fits it exactly.
        const QByteArray page = EmulatedInfoPage::build(config, 100);
        QCOMPARE(page.size(), 100);
        // The 0x01 at offset 76 marks a non-empty list, so the parser goes on to read the record
        // that runs past the end.
        QCOMPARE(page.at(76), '\x01');
        BootloaderDeviceInfo info;
        info.serialText = QStringLiteral("earlier");
        QCOMPARE(BootloaderInfoPage::parse(page, info).message(),
                 QStringLiteral("Data from device is corrupt"));
        // Unlike an unrecognised page, which clears the record, a corrupt one leaves the earlier
        // values in place.
        QCOMPARE(info.serialText, QStringLiteral("earlier"));

        // A record that ends exactly at the page end needs no terminator.
        QVERIFY(BootloaderInfoPage::parse(EmulatedInfoPage::build(config, 76 + 25), info).isOk());
        QCOMPARE(info.records.size(), 1);
    }

    // A lower-case zvap serial counts as well as ZVAH at layout 1, ZVBH becomes capable only at
    // layout 2, the ZVDN row never does, and a bare four-character prefix or an empty serial is
    // not enough.
    void capableFlag_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("capable");
        QTest::newRow("ZVAH layout 1") << "ZVAH00901" << 1 << true;
        QTest::newRow("zvap lower case") << "zvap00901" << 1 << true;
        QTest::newRow("ZVBH layout 1") << "ZVBH03201" << 1 << false;
        QTest::newRow("ZVBH layout 2") << "ZVBH03201" << 2 << true;
        QTest::newRow("ZVDN class N") << "ZVDN05102" << 2 << false;
        QTest::newRow("four characters") << "ZVAH" << 2 << false;
        QTest::newRow("empty") << "" << 1 << false;
    }

    void capableFlag()
    {
        QFETCH(QString, serial);
        QFETCH(int, layout);
        QTEST(BootloaderInfoPage::isCapable(serial, layout), "capable");
    }
};

TARVO_TEST_CLASS(BootloaderInfoPageTest)
#include "BootloaderInfoPageTest.moc"
