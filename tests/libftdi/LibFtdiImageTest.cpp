/*
 * Tests the hardware backend's helpers that work without a bus: chip type from the USB release
 * number, location ids from bus, address and port path, string pointers in raw EEPROM images, the
 * X-series block translation, and status texts. None of these tests calls REQUIRE_SOFT_USB, since
 * they build their inputs directly.
 */
#include "SoftFtdiEeprom.h"
#include "TestRegistry.h"
#include "usb/USBFtdiEepromImage.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBFtdiUsbDevice.h"
#include "usb/USBFtdiXSeriesEeprom.h"

#include <QObject>
#include <QTest>

// The hardware backend's pieces that need no bus: chip families, location ids, raw EEPROM
// images and the X-series translation's edge cases.
class LibFtdiImageTest : public QObject
{
    Q_OBJECT

private slots:
    void chipTypeFromReleaseNumber_data()
    {
        QTest::addColumn<quint16>("release");
        QTest::addColumn<quint32>("type");
        // Releases 0x0600, 0x0700, 0x0900 and 0x1000 map to types 5, 6, 8 and 9; any other release
        // gives 3.
        QTest::newRow("R series") << quint16(0x0600) << 5u;
        QTest::newRow("dual channel") << quint16(0x0700) << 6u;
        QTest::newRow("high-speed FIFO") << quint16(0x0900) << 8u;
        QTest::newRow("X series") << quint16(0x1000) << 9u;
        QTest::newRow("unknown") << quint16(0x1234) << 3u;
    }
    void chipTypeFromReleaseNumber()
    {
        QFETCH(quint16, release);
        QFETCH(quint32, type);
        USBFtdiUsbDevice device;
        device.releaseNumber = release;
        QCOMPARE(device.chipType(), type);
    }

    void locationIds_data()
    {
        QTest::addColumn<QVector<quint8>>("ports");
        QTest::addColumn<int>("interfaces");
        QTest::addColumn<int>("interfaceIndex");
        QTest::addColumn<quint32>("location");
        // With bus 3 and address 7, the expected ids put the bus in the top byte and each port in
        // one nibble below it, so ports 1, 4, 2 give 0x03142000. The low nibble is 0 for a
        // single-channel chip and 2 for channel B of a two-channel chip.
        QTest::newRow("single channel behind a hub") << QVector<quint8>{1, 4, 2} << 1 << 0 << 0x03142000u;
        QTest::newRow("channel B") << QVector<quint8>{2} << 2 << 1 << 0x03200002u;
        // A port above 15, or a sixth hub level, cannot be packed into nibbles, so the expected id
        // holds the address in place of the ports: 0x70 for address 7.
        QTest::newRow("port beyond 15: the address") << QVector<quint8>{1, 16} << 1 << 0 << 0x03000070u;
        QTest::newRow("six hubs deep: the address")
            << QVector<quint8>{1, 1, 1, 1, 1, 1} << 1 << 0 << 0x03000070u;
    }
    void locationIds()
    {
        QFETCH(QVector<quint8>, ports);
        QFETCH(int, interfaces);
        QFETCH(int, interfaceIndex);
        QFETCH(quint32, location);
        USBFtdiUsbDevice device;
        device.bus = 3;
        device.address = 7;
        device.ports = ports;
        device.interfaceCount = interfaces;
        QCOMPARE(device.locationId(interfaceIndex), location);
    }

    void imagesCheckEveryPointer()
    {
        SoftFtdiEeprom::Identity identity;
        identity.serial = QStringLiteral("ZVAH00901");
        // The type, product id and release match what the type-5 soft chip reports.
        QByteArray bytes = SoftFtdiEeprom::factoryImage(5, 0x6001, 0x0600, identity);
        USBFtdiEepromImage image(bytes, 0x80);
        QVERIFY(image.hasValidChecksum());
        QVERIFY(image.allStringsFit());
        QCOMPARE(image.string(USBFtdiEepromImage::Serial), QStringLiteral("ZVAH00901"));
        // Strings longer than the image refuse, changing nothing.
        const QString tooLong[3] = {QStringLiteral("FTDI"), QString(60, QLatin1Char('p')),
                                    QStringLiteral("s")};
        QVERIFY(!image.setStrings(tooLong, 0x18, 0x80));
        QCOMPARE(image.bytes(), bytes);
        // A length byte reaching into the checksum word.
        bytes[0x13] = char(0x7F - (quint8(bytes.at(0x12)) & 0x7F));
        const USBFtdiEepromImage damaged(bytes, 0x80);
        QVERIFY(!damaged.stringFits(USBFtdiEepromImage::Serial));
        // A string that does not fit reads back as empty.
        QCOMPARE(damaged.string(USBFtdiEepromImage::Serial), QString());
    }

    void xSeriesWriteKeepsWhatTheBlockCannotSay()
    {
        SoftFtdiEeprom::Identity identity;
        identity.serial = QStringLiteral("ZVDH05102");
        USBFtdiEepromImage image(SoftFtdiEeprom::factoryImage(9, 0x6015, 0x1000, identity), 0x100);
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        // A return of 0 means success; read fills the block and the strings from the image.
        QCOMPARE(USBFtdiXSeriesEeprom::read(image, block, strings), 0);
        const QByteArray before = image.bytes();
        // A drive strength the chip does not have, and more power than the byte holds.
        block.bytes[18] = 10;
        block.bytes[10] = quint8(1000 & 0xFF);
        block.bytes[11] = quint8(1000 >> 8);
        QCOMPARE(USBFtdiXSeriesEeprom::write(image, block, strings), 0);
        // Drive strength 10 is not stored, so byte 0x0C keeps its old value.
        QCOMPARE(image.byte(0x0C), quint8(before.at(0x0C)));
        // 1000 does not fit in the single power byte, so the byte ends up at 0xFF.
        QCOMPARE(image.byte(0x09), quint8(0xFF));
        QVERIFY(SoftFtdiEeprom::sealed(image.bytes(), 9));
        // Only the power byte and the checksum moved.
        for (int offset = 0; offset < 0xFE; ++offset) {
            if (offset != 0x09)
                QCOMPARE(image.byte(offset), quint8(before.at(offset)));
        }
    }

    void accessDeniedNamesTheRule()
    {
        const QString text = USBFtdiStatus::text(USBFtdiStatus::AccessDenied);
        // The access-denied text must name the rules file; an unknown code such as 42 gives the
        // generic text.
        QVERIFY(text.contains("70-tarvo-programmer.rules"));
        QCOMPARE(USBFtdiStatus::text(42), QStringLiteral("Unknown error"));
    }
};

TARVO_TEST_CLASS(LibFtdiImageTest)
#include "LibFtdiImageTest.moc"
