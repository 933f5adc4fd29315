/*
 * Checks BootloaderCommRequest and BootloaderInfo without any device or bus. It covers the table
 * that maps a command set and action to an opcode and an unframed flag, the translation of status
 * bytes into DeviceResult messages, and how a page read checks and trims its answer. It also
 * covers how two-byte numeric answers are read, what clone keeps, and how the two- or four-byte
 * info answer is decoded. Each test builds a request, feeds it bytes through setReceivedData or
 * processResponse and reads the outcome back.
 */
#include "TestRegistry.h"
#include "bootloader/BootloaderCommRequest.h"
#include "bootloader/BootloaderInfo.h"

#include <QTest>

class BootloaderRequestTest : public QObject
{
    Q_OBJECT

private slots:
    // Set 0 and set 1 give the same action different opcodes, and an action missing from its set,
    // or any action of set 2, gives opcode 0x00 and stays framed.
    void commandTable_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("opcode");
        QTest::addColumn<bool>("unframed");

        QTest::newRow("0/2 E") << 0 << 2 << 0x45 << false;
        QTest::newRow("0/3 not listed") << 0 << 3 << 0x00 << false;
        QTest::newRow("0/8 read page") << 0 << 8 << 0x64 << false;
        QTest::newRow("0/10 info") << 0 << 10 << 0x70 << false;
        QTest::newRow("0/11 prepare") << 0 << 11 << 0x73 << false;
        QTest::newRow("0/14 S") << 0 << 14 << 0x53 << false;
        QTest::newRow("0/17 not listed") << 0 << 17 << 0x00 << false;
        // The unframed flag belongs to the action, not the set: in set 1, actions 0, 3, 5, 15 and
        // 16 are unframed while 6, 7, 9, 10 and 20 are framed.
        QTest::newRow("1/0") << 1 << 0 << 0x02 << true;
        QTest::newRow("1/3") << 1 << 3 << 0x07 << true;
        QTest::newRow("1/5") << 1 << 5 << 0x08 << true;
        QTest::newRow("1/6") << 1 << 6 << 0x10 << false;
        QTest::newRow("1/7 page data") << 1 << 7 << 0x11 << false;
        QTest::newRow("1/9 page select") << 1 << 9 << 0x13 << false;
        QTest::newRow("1/10 info") << 1 << 10 << 0x14 << false;
        QTest::newRow("1/15") << 1 << 15 << 0x06 << true;
        QTest::newRow("1/16") << 1 << 16 << 0x0A << true;
        QTest::newRow("1/20") << 1 << 20 << 0x1C << false;
        QTest::newRow("2/8 unknown set") << 2 << 8 << 0x00 << false;
    }

    void commandTable()
    {
        QFETCH(int, set);
        QFETCH(int, action);
        const BootloaderCommRequest request(set, action);
        QTEST(int(request.opcode()), "opcode");
        QTEST(request.isUnframed(), "unframed");
        // isAction matches only the action the request was built with, so action + 1 fails even
        // where that action has its own table entry.
        QVERIFY(request.isAction(action));
        QVERIFY(!request.isAction(action + 1));
        // commandTable() returns the same object on every call, not a fresh copy.
        QCOMPARE(&BootloaderCommRequest::commandTable(), &BootloaderCommRequest::commandTable());
    }

    // 0x00, 0x5B and 0x5C all count as success with no message, and 0x01 to 0x03 have their own
    // texts. Other bytes, such as 0x04 and 0xFF here, get the unexpected-return-value text with
    // the byte in decimal: [4] and [255].
    void checkStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("0x00") << 0x00 << QString();
        QTest::newRow("0x5B") << 0x5B << QString();
        QTest::newRow("0x5C") << 0x5C << QString();
        QTest::newRow("0x01") << 0x01 << QStringLiteral("Instruction was not recognised by target device");
        QTest::newRow("0x02") << 0x02 << QStringLiteral("Target device is busy");
        QTest::newRow("0x03") << 0x03 << QStringLiteral("Device was not unlocked for write");
        QTest::newRow("0x04") << 0x04
                              << QStringLiteral(
                                     "Instruction stream was corrupted (unexpected return value [4])");
        QTest::newRow("0xFF") << 0xFF
                              << QStringLiteral(
                                     "Instruction stream was corrupted (unexpected return value [255])");
    }

    void checkStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        const DeviceResult result = BootloaderCommRequest(0, 10).checkStatus(quint8(status));
        QCOMPARE(result.message(), message);
        // A success carries severity 0 and source 0, and each failing byte here gives severity 2
        // and source 3.
        QCOMPARE(result.severity(), message.isEmpty() ? 0 : 2);
        QCOMPARE(result.source(), message.isEmpty() ? 0 : 3);
    }

    // Only an FF FF trailer makes the page valid. Two bytes of trailer are cut off even when they
    // are wrong, an answer that is too short gives an empty page, and with page size 0 nothing is
    // trimmed, so FF FF stays as data.
    void pageReadAnswer_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("page");

        QTest::newRow("sound") << 4 << QByteArray("abcd\xFF\xFF") << true << QByteArray("abcd");
        QTest::newRow("trailer FF FE") << 4 << QByteArray("abcd\xFF\xFE") << false << QByteArray("abcd");
        QTest::newRow("one byte short") << 4 << QByteArray("abc\xFF\xFF") << false << QByteArray();
        QTest::newRow("page size 0") << 0 << QByteArray("\xFF\xFF") << false << QByteArray("\xFF\xFF");
    }

    void pageReadAnswer()
    {
        QFETCH(int, pageSize);
        QFETCH(QByteArray, received);
        BootloaderCommRequest request(0, BootloaderCommRequest::ReadPage, pageSize);
        // With pageSize 4 that is 6: four page bytes plus the two-byte trailer.
        QCOMPARE(request.getExpectedReturnDataCount(), pageSize + 2);
        // No custom response, so the generic reply handling applies, unlike the info request of
        // set 1 below.
        QVERIFY(!request.hasCustomResponse());
        request.setReceivedData(received);
        QTEST(request.isPageValid(), "valid");
        QTEST(request.receivedData(), "page");
    }

    // answer16 reads a two-byte answer high byte first: 01 00 gives 256 and 02 10 gives 0x210. A
    // four-byte answer, or a request such as SelectPage, gives -1.
    void sixteenBitAnswer()
    {
        BootloaderCommRequest info(1, BootloaderCommRequest::GetBootloaderInfo);
        QVERIFY(info.hasCustomResponse());
        // processResponse both accepts and stores the answer, so answer16 can read it afterwards.
        QVERIFY(info.processResponse(QByteArray("\x01\x00", 2)).isOk());
        QCOMPARE(info.answer16(), 256);
        info.setReceivedData(QByteArray("\xFF\x02\x00\x01", 4));
        QCOMPARE(info.answer16(), -1);

        BootloaderCommRequest secondary(1, BootloaderCommRequest::GetSecondaryPageSize);
        QCOMPARE(secondary.getExpectedReturnDataCount(), 2);
        secondary.setReceivedData(QByteArray("\x02\x10", 2));
        QCOMPARE(secondary.answer16(), 0x210);

        BootloaderCommRequest select(1, BootloaderCommRequest::SelectPage);
        select.setReceivedData(QByteArray("\x02\x10", 2));
        QCOMPARE(select.answer16(), -1);
    }

    // A clone keeps the opcode and payload but is a new request, with its own id and not finished,
    // although the original was given a result.
    void cloneKeepsCommandAndPayload()
    {
        BootloaderCommRequest request(1, BootloaderCommRequest::SelectPage);
        request.setPayload(QByteArray("\x00\x07", 2));
        request.setResult(DeviceResult(QStringLiteral("failed")));
        const auto copy = std::static_pointer_cast<BootloaderCommRequest>(request.clone());
        QCOMPARE(copy->opcode(), quint8(0x13));
        QCOMPARE(copy->payload(), QByteArray("\x00\x07", 2));
        QVERIFY(copy->id() != request.id());
        QVERIFY(!copy->isFinished());
    }

    // Two bytes hold the page size alone and are never extended: 01 00 gives 256. Four bytes must
    // start with FF, then the size in bytes 1 and 2; a last byte of 01 marks extended (FF 02 00 01
    // gives 512), while 02 does not. Without the marker, with three bytes or with none, the info
    // is invalid and the page size is 0.
    void bootloaderInfo_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("extended");

        QTest::newRow("2 bytes") << QByteArray("\x01\x00", 2) << true << 256 << false;
        QTest::newRow("4 bytes") << QByteArray("\xFF\x02\x00\x01", 4) << true << 512 << true;
        QTest::newRow("4 bytes, flag clear") << QByteArray("\xFF\x01\x00\x02", 4) << true << 256 << false;
        QTest::newRow("4 bytes without marker") << QByteArray("\x00\x02\x00\x01", 4) << false << 0 << false;
        QTest::newRow("3 bytes") << QByteArray("\xFF\x02\x00", 3) << false << 0 << false;
        QTest::newRow("empty") << QByteArray() << false << 0 << false;
    }

    void bootloaderInfo()
    {
        QFETCH(QByteArray, answer);
        const BootloaderInfo info(answer);
        QTEST(info.isValid(), "valid");
        QTEST(info.pageSize(), "pageSize");
        QTEST(info.isExtended(), "extended");
    }
};

TARVO_TEST_CLASS(BootloaderRequestTest)
#include "BootloaderRequestTest.moc"
