/*
 * Table-driven checks of DeviceSerialNumber parsing and of DeviceResult::fromDriverStatus. Each
 * parse row gives an input with its expected validity, decoded fields and normalized full text.
 * Invalid rows expect zeros and an empty full text. For every row, parse also checks two derived
 * values: the prefix is the first nine characters of the full text, and the product key pairs
 * product with revision.
 */
#include "device/DeviceSerialNumber.h"

#include "TestRegistry.h"
#include "device/DeviceResult.h"

#include <QTest>

class DeviceSerialNumberTest : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("board");
        QTest::addColumn<bool>("variant");
        QTest::addColumn<int>("classCode");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("fullText");

        // A nine-character short form is valid and is padded with unit 0000: ZVAH00901 gives
        // ZVAH009010000, product 9, revision 1.
        QTest::newRow("short form") << "ZVAH00901" << true << 0 << false << 0 << 9 << 1 << "ZVAH009010000";
        // Lower case is accepted and upper-cased in the full text.
        QTest::newRow("lower case") << "zvbp00101" << true << 1 << false << 1 << 1 << 1 << "ZVBP001010000";
        // Board letter C reads as board code 1, the same as B, with the variant flag set.
        QTest::newRow("board C is B's variant")
            << "ZVCN016020042" << true << 1 << true << 2 << 16 << 2 << "ZVCN016020042";
        QTest::newRow("board D") << "ZVDH051020007" << true << 2 << false << 0 << 51 << 2 << "ZVDH051020007";
        // An all-X unit is valid and upper-cased; the next row shows that a mix of digits and X is
        // not.
        QTest::newRow("unit unassigned")
            << "ZVCH00102xxxx" << true << 1 << true << 0 << 1 << 2 << "ZVCH00102XXXX";
        QTest::newRow("unit neither digits nor X")
            << "ZVCH0010200XX" << false << 0 << false << 0 << 0 << 0 << "";
        QTest::newRow("wrong length") << "ZVAH0090" << false << 0 << false << 0 << 0 << 0 << "";
        // Ten characters, between the short and full lengths, is rejected although it begins like
        // a valid serial.
        QTest::newRow("ten characters") << "ZVAH009010" << false << 0 << false << 0 << 0 << 0 << "";
        QTest::newRow("no prefix") << "XVAH00901" << false << 0 << false << 0 << 0 << 0 << "";
        QTest::newRow("board E") << "ZVEH00901" << false << 0 << false << 0 << 0 << 0 << "";
        QTest::newRow("class X") << "ZVAX00901" << false << 0 << false << 0 << 0 << 0 << "";
        // A sign among the product digits makes the text invalid rather than giving a negative
        // product.
        QTest::newRow("signed product") << "ZVAH-1201" << false << 0 << false << 0 << 0 << 0 << "";
        QTest::newRow("letters in revision") << "ZVAH009A1" << false << 0 << false << 0 << 0 << 0 << "";
        QTest::newRow("empty") << "" << false << 0 << false << 0 << 0 << 0 << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const DeviceSerialNumber serial(text);
        QCOMPARE(serial.isValid(), valid);
        QTEST(serial.boardCode(), "board");
        QTEST(serial.boardVariant(), "variant");
        QTEST(serial.classCode(), "classCode");
        QTEST(serial.productNumber(), "product");
        QTEST(serial.revisionNumber(), "revision");
        QTEST(serial.fullText(), "fullText");
        QCOMPARE(serial.prefixText(), serial.fullText().left(9));
        QCOMPARE(serial.productKey(), qMakePair(serial.productNumber(), serial.revisionNumber()));
    }

    void unitNumber()
    {
        const DeviceSerialNumber serial("ZVAH009010042");
        QCOMPARE(serial.unitNumber(), 42);
        QVERIFY(!serial.unitUnassigned());
        // Unassigned detection ignores the case of the X letters.
        QVERIFY(DeviceSerialNumber("ZVAH00901XxXx").unitUnassigned());
    }

    void driverStatusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Statuses map to fixed texts, with 9 and 10 sharing one; 18, 42 and -1 all give Unknown
        // error.
        QTest::newRow("0") << 0 << "Valid";
        QTest::newRow("4") << 4 << "Communication error";
        QTest::newRow("9") << 9 << "Unable to write";
        QTest::newRow("10") << 10 << "Unable to write";
        QTest::newRow("15") << 15 << "EEPROM not programmed";
        QTest::newRow("17") << 17 << "Unsupported devices";
        QTest::newRow("18") << 18 << "Unknown error";
        QTest::newRow("42") << 42 << "Unknown error";
        QTest::newRow("-1") << -1 << "Unknown error";
    }

    void driverStatusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        const DeviceResult result = DeviceResult::fromDriverStatus(status);
        QCOMPARE(result.message(), message);
        QCOMPARE(result.nativeCode(), status);
        QCOMPARE(result.source(), int(DeviceResult::DriverSource));
        // Only status 0 counts as success; its text then reads Success while its message keeps the
        // driver's Valid.
        QCOMPARE(result.severity(), status == 0 ? int(DeviceResult::Success) : int(DeviceResult::Error));
        QCOMPARE(result.text(), status == 0 ? QString("Success") : message);
    }
};

TARVO_TEST_CLASS(DeviceSerialNumberTest)

#include "DeviceSerialNumberTest.moc"
