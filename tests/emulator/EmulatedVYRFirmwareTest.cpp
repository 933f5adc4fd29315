/*
 * Checks the emulated VYR firmware byte by byte through an EmulatorWire, with no host protocol
 * code in between. Each test builds a device from a small JSON model and sends opcodes and
 * payloads through the helper `command`. It compares every one-byte status reply, and the bytes
 * that follow it, with the expected values. The tests cover programming mode, flash-style page
 * writes and sector erases, busy erases on the emulated clock, the UI table's own memory, test
 * mode and its status record, and saving written memories to files. Tests that speed up the
 * emulated clock depend on `cleanup` to set it back.
 */
#include "emulator/EmulatedVYRFirmware.h"

#include "EmulatorWire.h"
#include "TestRegistry.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
using Firmware = EmulatedVYRFirmware;

// Status bytes that open every reply: 0 accepts a command, 1 refuses it, and 2 means an erase is
// still running.
const QByteArray Ok(1, '\x00');
const QByteArray NotRecognised(1, '\x01');
const QByteArray Busy(1, '\x02');

// Builds a device config from a JSON model; `eraseMs` sets both the UI and the program table erase
// times, so one value controls either erase test.
EmulatedDeviceConfig config(const QString& serial = QStringLiteral("ZVDH051020008"),
                            const QString& firmware = QStringLiteral("1.1"), int eraseMs = 0)
{
    const QJsonObject model{{"firmware", firmware}, {"uiEraseMs", eraseMs}, {"tableEraseMs", eraseMs}};
    return EmulatedDeviceConfig::fromJson(model, serial);
}

// Encodes a page or size index as two big-endian bytes, so 256 becomes 0x01 0x00; the value is cut
// to 16 bits first.
QByteArray be16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}

// The host's side of one framed command: the opcode, and the payload only after a success.
QByteArray command(EmulatorWire& wire, quint8 opcode, const QByteArray& payload = QByteArray())
{
    // A refused opcode ends the exchange at once, so a test expecting a refusal never sends
    // payload bytes the device would then read as opcodes.
    const QByteArray first = wire.exchange(QByteArray(1, char(opcode)));
    if (payload.isEmpty() || first != Ok)
        return first;
    return first + wire.exchange(payload);
}

QByteArray page(char fill, int size = 256)
{
    return QByteArray(size, fill);
}

// Select page, page data, write: the page write sequence of both tables.
QByteArray writePage(EmulatorWire& wire, quint8 writeCode, int index, const QByteArray& data)
{
    // When every step succeeds the replies are Ok five times: two for the select, two for the page
    // data and one for the write. A refused write leaves four Oks followed by NotRecognised.
    QByteArray replies = command(wire, Firmware::SelectPage, be16(index));
    replies += command(wire, Firmware::PageData, data);
    return replies + command(wire, writeCode);
}

// Builds the fixed 8-byte test instruction payload; the listed values fill the first bytes and the
// rest stay zero, so instruction({5}) is 05 followed by seven zeros.
QByteArray instruction(std::initializer_list<int> bytes)
{
    QByteArray payload(8, '\0');
    int i = 0;
    for (int b : bytes)
        payload[i++] = char(b);
    return payload;
}

// Wraps a GetTestInfo reply with its leading status byte removed, so offsets count from the first
// byte of the status record.
struct Record
{
    explicit Record(const QByteArray& reply)
        : bytes(reply.mid(1))
    {
    }
    // Fields of the record are little-endian, unlike the big-endian page index the host sends.
    int u16(int offset) const { return qFromLittleEndian<quint16>(bytes.constData() + offset); }
    int s16(int offset) const { return qFromLittleEndian<qint16>(bytes.constData() + offset); }
    quint32 u32(int offset) const { return qFromLittleEndian<quint32>(bytes.constData() + offset); }
    int u8(int offset) const { return quint8(bytes.at(offset)); }
    QByteArray bytes;
};
} // namespace

class EmulatedVYRFirmwareTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test, so a speed-up set by one test never carries into the next.
    void cleanup() { EmulatedClock::setTestSpeedUp(1); }

    void pageSizeAnswersTwoBytes()
    {
        EmulatedDeviceConfig c = config();
        // 0x0200 should come back as Ok followed by the big-endian bytes 0x02 0x00.
        c.pageSize = 0x0200;
        c.extendedInfo = true;
        EmulatorWire wire(std::make_shared<EmulatedVYRDevice>(c));
        QCOMPARE(command(wire, Firmware::PageSize), QByteArray("\x00\x02\x00", 3));
    }

    // Every write and erase needs programming mode; the page read does not.
    void writesNeedProgrammingMode_data()
    {
        // Rows that carry a payload check that the payload is still taken before the refusal,
        // which keeps the byte stream in step.
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("erase UI table") << int(Firmware::EraseUiTable) << QByteArray();
        QTest::newRow("write UI page") << int(Firmware::WriteUiPage) << QByteArray();
        QTest::newRow("erase program table") << int(Firmware::EraseProgramTable) << QByteArray();
        QTest::newRow("write program page") << int(Firmware::WriteProgramPage) << QByteArray();
        QTest::newRow("select sector") << int(Firmware::SelectSector) << QByteArray(1, 13);
        QTest::newRow("erase sector") << int(Firmware::EraseSector) << QByteArray();
        QTest::newRow("clear session") << int(Firmware::ClearSession) << QByteArray();
    }

    void writesNeedProgrammingMode()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        EmulatorWire wire(device);
        // Page and page data are loaded first, so the only missing condition is programming mode.
        QCOMPARE(command(wire, Firmware::SelectPage, be16(0)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::PageData, page('\x00')), Ok + Ok);
        // A payload is taken (first status 0) and then refused.
        QCOMPARE(command(wire, quint8(code), payload),
                 payload.isEmpty() ? NotRecognised : Ok + NotRecognised);
        // Neither memory may be marked modified, so a refused write cannot cause a save later.
        QVERIFY(!device->memory()->isModified());
        QVERIFY(!device->uiMemory()->isModified());
        // Page 0 still reads as erased 0xFF bytes, because the refused command changed nothing.
        QCOMPARE(command(wire, Firmware::ReadPage), Ok + page('\xFF'));
    }

    // The program table starts at sector 13; a page written twice without an erase keeps the
    // zero bits of both, a sector erase clears it again.
    void programPagesBehaveAsFlash()
    {
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        EmulatorWire wire(device);
        // Sector 13 with 256 pages of 256 bytes per sector: 13 * 65536 = 851968.
        const int tableStart = 13 * 256 * 256;
        QCOMPARE(device->firmware().programTableOffset(), qint64(tableStart));
        QCOMPARE(command(wire, Firmware::EnterProgrammingMode), Ok);
        QCOMPARE(command(wire, Firmware::ClearSession), Ok);
        QCOMPARE(command(wire, Firmware::SelectSector, QByteArray(1, 13)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::EraseSector), Ok);
        QCOMPARE(writePage(wire, Firmware::WriteProgramPage, 1, page('\x0F')), Ok + Ok + Ok + Ok + Ok);
        // Page 1 of the table sits one page past the table start, at offset 851968 + 256.
        QCOMPARE(device->memory()->read(tableStart + 256, 256), page('\x0F'));
        // The second write without an erase can only clear bits: 0x0F AND 0x3C gives 0x0C, which
        // the read below shows.
        QCOMPARE(writePage(wire, Firmware::WriteProgramPage, 1, page('\x3C')), Ok + Ok + Ok + Ok + Ok);
        QCOMPARE(command(wire, Firmware::SelectPage, be16(1)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::ReadPage), Ok + page('\x0C'));

        // The page data is used up by a write.
        QCOMPARE(command(wire, Firmware::WriteProgramPage), NotRecognised);
        QCOMPARE(command(wire, Firmware::SelectSector, QByteArray(1, 13)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::EraseSector), Ok);
        QCOMPARE(command(wire, Firmware::SelectPage, be16(1)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::ReadPage), Ok + page('\xFF'));
        QCOMPARE(command(wire, Firmware::LeaveProgrammingMode), Ok);
        QVERIFY(!device->firmware().isInProgrammingMode());
    }

    void sectorAndPageLimits_data()
    {
        QTest::addColumn<int>("sector");
        QTest::addColumn<bool>("accepted");
        // Sectors below the table start are refused even in programming mode; the payload byte is
        // still taken, so the first status is always Ok.
        QTest::newRow("firmware sector 12") << 12 << false;
        QTest::newRow("first table sector") << 13 << true;
        QTest::newRow("last sector") << 255 << true;
    }

    void sectorAndPageLimits()
    {
        QFETCH(int, sector);
        QFETCH(bool, accepted);
        EmulatorWire wire(std::make_shared<EmulatedVYRDevice>(config()));
        QCOMPARE(command(wire, Firmware::EnterProgrammingMode), Ok);
        QCOMPARE(command(wire, Firmware::SelectSector, QByteArray(1, char(sector))),
                 Ok + (accepted ? Ok : NotRecognised));
    }

    void readsOutsideTheFlashAreRefused()
    {
        EmulatedDeviceConfig small = config();
        // The memory ends at the end of sector 13, so table pages 0 to 255 exist and page 256 lies
        // past the end.
        small.memorySize = 14 * 256 * 256; // the first table sector only
        auto device = std::make_shared<EmulatedVYRDevice>(small);
        EmulatorWire wire(device);
        // A read with no page selected is refused.
        QCOMPARE(command(wire, Firmware::ReadPage), NotRecognised); // no page selected
        QCOMPARE(command(wire, Firmware::SelectPage, be16(255)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::ReadPage), Ok + page('\xFF'));
        // Selecting an out-of-range page is accepted; the refusal only comes when that page is
        // read or written.
        QCOMPARE(command(wire, Firmware::SelectPage, be16(256)), Ok + Ok);
        QCOMPARE(command(wire, Firmware::ReadPage), NotRecognised);
        QCOMPARE(command(wire, Firmware::EnterProgrammingMode), Ok);
        QCOMPARE(command(wire, Firmware::SelectSector, QByteArray(1, 14)), Ok + NotRecognised);
        // Select and page data both succeed, so only the write itself is refused.
        QCOMPARE(writePage(wire, Firmware::WriteProgramPage, 256, page('\x00')),
                 Ok + Ok + Ok + Ok + NotRecognised);
    }

    // Any command that arrives while a table erase runs is answered "busy" and dropped (its
    // payload is not waited for); the erase ends on the emulated clock.
    void erasesKeepTheDeviceBusy_data()
    {
        QTest::addColumn<int>("eraseCode");
        QTest::newRow("UI table") << int(Firmware::EraseUiTable);
        QTest::newRow("program table") << int(Firmware::EraseProgramTable);
    }

    void erasesKeepTheDeviceBusy()
    {
        QFETCH(int, eraseCode);
        // With the clock sped up 100 times, the 5000 ms erase has to end within the 2000 ms wait
        // below.
        EmulatedClock::setTestSpeedUp(100);
        auto device =
            std::make_shared<EmulatedVYRDevice>(config(QStringLiteral("ZVDH051020008"), "1.1", 5000));
        EmulatorWire wire(device);
        QCOMPARE(command(wire, Firmware::EnterProgrammingMode), Ok);
        // Both memories get zeros first, so the erased table shows as 0xFF and any effect on the
        // other memory would be visible.
        device->memory()->program(device->firmware().programTableOffset(), page('\x00'));
        device->uiMemory()->program(0, page('\x00'));
        QCOMPARE(command(wire, quint8(eraseCode)), Ok);
        QVERIFY(device->firmware().isBusy());
        // Only the opcode byte is sent, because a busy device does not wait for the payload; the
        // second opcode shows that the command after it is dropped as well.
        QCOMPARE(wire.exchange(QByteArray(1, char(Firmware::SelectPage))), Busy);
        QCOMPARE(wire.exchange(QByteArray(1, char(0x70))), Busy);
        QTRY_VERIFY_WITH_TIMEOUT(!device->firmware().isBusy(), 2000);
        // A full command works again after the erase, which shows that the dropped bytes left no
        // half-read command behind.
        QCOMPARE(command(wire, Firmware::SelectPage, be16(0)), Ok + Ok);
        const auto erased = eraseCode == Firmware::EraseUiTable ? device->uiMemory() : device->memory();
        QCOMPARE(erased->read(
                     eraseCode == Firmware::EraseUiTable ? 0 : device->firmware().programTableOffset(), 256),
                 page('\xFF'));
    }

    void uiPagesGoToTheirOwnMemory()
    {
        EmulatedDeviceConfig c = config();
        // A 100-byte page size places UI page 3 at offset 300.
        c.pageSize = 100;
        auto device = std::make_shared<EmulatedVYRDevice>(c);
        EmulatorWire wire(device);
        QCOMPARE(command(wire, Firmware::EnterProgrammingMode), Ok);
        QCOMPARE(command(wire, Firmware::EraseUiTable), Ok);
        QCOMPARE(writePage(wire, Firmware::WriteUiPage, 3, page('A', 100)), Ok + Ok + Ok + Ok + Ok);
        // Page data of the wrong length never completes: the device waits for the rest.
        QCOMPARE(command(wire, Firmware::PageData, page('B', 99)), Ok);
        // The 100th byte completes the page data; no write follows, so these 'B' bytes never reach
        // memory.
        QCOMPARE(wire.exchange("B"), Ok);
        QCOMPARE(command(wire, Firmware::LeaveProgrammingMode), Ok);
        // The UI memory holds 300 erased bytes and then page 3; the program table below stays
        // entirely erased.
        QCOMPARE(device->uiMemory()->read(0, 400), page('\xFF', 300) + page('A', 100));
        QCOMPARE(device->memory()->read(device->firmware().programTableOffset(), 400), page('\xFF', 400));
    }

    void testModeOnlyWhereTheModelHasIt_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("available");
        // The expected availability depends on both the serial and the firmware version, so one
        // serial appears with three firmware versions.
        QTest::newRow("VYR-D HW2 1.0") << "ZVDH051020008"
                                       << "1.0" << false;
        QTest::newRow("VYR-D HW2 1.1") << "ZVDH051020008"
                                       << "1.1" << true;
        QTest::newRow("VYR-D HW2 2.0") << "ZVDH051020008"
                                       << "2.0" << true;
        QTest::newRow("VYR-C-S 1.1") << "ZVCH016020006"
                                     << "1.1" << true;
        QTest::newRow("VYR-C 2.3") << "ZVBH016010005"
                                   << "2.3" << false;
        QTest::newRow("VYR-D HW1 1.3") << "ZVDH051010007"
                                       << "1.3" << false;
    }

    void testModeOnlyWhereTheModelHasIt()
    {
        QFETCH(QString, serial);
        QFETCH(QString, firmware);
        QFETCH(bool, available);
        auto device = std::make_shared<EmulatedVYRDevice>(config(serial, firmware));
        EmulatorWire wire(device);
        // Outside test mode, GetTestInfo is refused, and a TestInstruction has its payload taken
        // before it is refused.
        QCOMPARE(command(wire, Firmware::GetTestInfo), NotRecognised);
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({5})), Ok + NotRecognised);
        QCOMPARE(command(wire, Firmware::EnterTestMode), available ? Ok : NotRecognised);
        QCOMPARE(device->firmware().testMode().isActive(), available);
        // An available test mode answers with 25 bytes: the status byte and a 24-byte record.
        QCOMPARE(command(wire, Firmware::GetTestInfo).size(), available ? 25 : 1);
    }

    void instructionsDriveTheStatusRecord()
    {
        // Sped up 1000 times, the 600 s program counts down quickly enough for the remaining time
        // to drop within the 2000 ms wait.
        EmulatedClock::setTestSpeedUp(1000);
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        EmulatorWire wire(device);
        QCOMPARE(command(wire, Firmware::EnterTestMode), Ok);
        Record idle(command(wire, Firmware::GetTestInfo));
        QCOMPARE(idle.bytes.size(), 24);
        QCOMPARE(idle.u16(0), 0);
        // Offset 22 reads 2 before instruction 5 and 1 after it.
        QCOMPARE(idle.u8(22), 2); // bright until dimmed

        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({5})), Ok + Ok);
        // Sets the amplitude to 14, the value that `output().amplitude` reports later.
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({3, 14})), Ok + Ok);
        // Both outputs, modulated and dwell, 600 s at 100 Hz.
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({1, 1, 6, 0, 0x58, 0x02, 100, 0})),
                 Ok + Ok);
        device->firmware().testMode().setOutputShorted(true);
        Record running(command(wire, Firmware::GetTestInfo));
        QCOMPARE(running.u16(0), 1);
        QCOMPARE(running.u16(4), 1);
        QCOMPARE(running.u16(6), 100);
        // The value at offset 8 grows with amplitude: 4700 + 1650 * 14 = 27800.
        QCOMPARE(running.u16(8), 4700 + 1650 * 14);
        QCOMPARE(running.s16(10), 195);
        // Offset 12 holds the remaining time in milliseconds, at most 600 * 1000 and above zero
        // while the program plays.
        QVERIFY(running.u32(12) <= 600000u && running.u32(12) > 0u);
        QCOMPARE(running.u32(16), 1u);
        QCOMPARE(running.u8(20), 1);
        // Offsets 20 and 21 repeat bytes 1 and 2 of the start instruction.
        QCOMPARE(running.u8(21), 6);
        QCOMPARE(running.u8(22), 1);
        QCOMPARE(running.u8(23), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Record(command(wire, Firmware::GetTestInfo)).u32(12) < running.u32(12),
                                 2000);

        // Refused instructions change nothing.
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({3, 15})), Ok + NotRecognised);
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({6})), Ok + NotRecognised);
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({1, 3})), Ok + NotRecognised);
        QCOMPARE(device->firmware().testMode().output().amplitude, 14);

        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({0})), Ok + Ok);
        Record stopped(command(wire, Firmware::GetTestInfo));
        // Instruction 0 stops the output and clears offsets 0, 4 and 16.
        QCOMPARE(stopped.u16(0), 0);
        QCOMPARE(stopped.u16(4), 0);
        QCOMPARE(stopped.u32(16), 0u);
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({2})), Ok + Ok);
        // Instruction 2 leaves the value at offset 10 as it was.
        QCOMPARE(Record(command(wire, Firmware::GetTestInfo)).s16(10), 195);
        QCOMPARE(command(wire, Firmware::LeaveTestMode), Ok);
        // After test mode ends, the record is refused again.
        QCOMPARE(command(wire, Firmware::GetTestInfo), NotRecognised);
    }

    void programRunsOutOnTheEmulatedClock()
    {
        EmulatedClock::setTestSpeedUp(1000);
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        EmulatorWire wire(device);
        QCOMPARE(command(wire, Firmware::EnterTestMode), Ok);
        // A 10 s program at 50 Hz; at 1000 times speed it ends in about 10 ms of real time.
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({1, 0, 0, 0, 10, 0, 50, 0})), Ok + Ok);
        QVERIFY(device->firmware().testMode().output().playing);
        QTRY_VERIFY_WITH_TIMEOUT(!device->firmware().testMode().output().playing, 2000);
        Record done(command(wire, Firmware::GetTestInfo));
        QCOMPARE(done.u16(0), 0);
        // A finished program reports zero remaining time.
        QCOMPARE(done.u32(12), 0u);
    }

    // The host reconfigures the bridge for test mode: it cycles the port and reopens it.
    void testModeSurvivesThePortCycle()
    {
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        EmulatorWire wire(device);
        QCOMPARE(command(wire, Firmware::EnterTestMode), Ok);
        // Only the opcode is sent, so the device is left waiting for an 8-byte payload when the
        // port cycles.
        QCOMPARE(wire.exchange(QByteArray(1, char(Firmware::TestInstruction))), Ok);
        for (auto kind : {USBFtdiConfigCall::CyclePort, USBFtdiConfigCall::Close, USBFtdiConfigCall::Open})
            wire.configure(kind);
        // The instruction cut off by the cycle is abandoned; the next byte is an opcode.
        QCOMPARE(command(wire, Firmware::TestInstruction, instruction({5})), Ok + Ok);
        QVERIFY(device->firmware().testMode().isActive());
        // Instruction 5 is read as a fresh command and dims the backlight, and test mode is still
        // active after the cycle.
        QCOMPARE(device->firmware().testMode().output().backlight, int(EmulatedVYRTestMode::BacklightDim));
    }

    // Written memories are saved when programming mode ends and when the port closes; a memory
    // nothing was written into is never saved.
    void changedMemoriesAreSaved()
    {
        QTemporaryDir dir;
        const QString flashPath = dir.filePath("flash.bin");
        const QString uiPath = dir.filePath("ui.bin");
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        device->memory()->setFilePath(flashPath);
        device->uiMemory()->setFilePath(uiPath);
        EmulatorWire wire(device);
        QCOMPARE(command(wire, Firmware::EnterProgrammingMode), Ok);
        QCOMPARE(command(wire, Firmware::EraseUiTable), Ok);
        QCOMPARE(writePage(wire, Firmware::WriteUiPage, 0, page('U')), Ok + Ok + Ok + Ok + Ok);
        // Writing alone does not save; the file appears only after programming mode ends.
        QVERIFY(!QFile::exists(uiPath));
        QCOMPARE(command(wire, Firmware::LeaveProgrammingMode), Ok);
        QFile ui(uiPath);
        QVERIFY(ui.open(QIODevice::ReadOnly));
        // The file holds the memory up to its last written byte.
        QCOMPARE(ui.size(), qint64(page('U').size()));
        QCOMPARE(ui.readAll(), page('U'));
        // The flash memory received no writes in programming mode, so no flash file exists.
        QVERIFY(!QFile::exists(flashPath));

        // Programs the flash memory directly, bypassing the wire, so only the port close below can
        // cause its save.
        device->memory()->program(device->firmware().programTableOffset(), "P");
        wire.configure(USBFtdiConfigCall::Close);
        QFile flash(flashPath);
        QVERIFY(flash.open(QIODevice::ReadOnly));
        QVERIFY(flash.seek(device->firmware().programTableOffset()));
        // Everything after the seek is the single written byte, because the file ends at the last
        // written byte.
        QCOMPARE(flash.readAll(), QByteArray("P"));
    }
};

TARVO_TEST_CLASS(EmulatedVYRFirmwareTest)
#include "EmulatedVYRFirmwareTest.moc"
