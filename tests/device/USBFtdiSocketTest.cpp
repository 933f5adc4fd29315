/*
 * Exercises USBFtdiSocket and USBFtdiBufferedSocket against emulated chips on a BusFixture bus.
 * Each test builds a socket on a bus row, opens it, and checks three things: the configuration
 * calls logged by the chip's interface, the DeviceResult values returned or thrown, and the queue
 * status. Open and profile calls return their DeviceResult, while read and write failures throw it
 * and are caught by thrownBy. Tests that speed up Idler reset the speed-up to 1 right after the
 * slow call and before any check, because a failing check returns early and would leave the
 * speed-up in force.
 */
#include "device/USBFtdiSocket.h"

#include "DeviceFixture.h"
#include "TestRegistry.h"
#include "device/Idler.h"
#include "device/USBFtdiBufferedSocket.h"
#include "usb/USBFtdiStatus.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Selects which socket makeSocket builds. Data rows store it as int, and tests cast it back with
// SocketKind(kind).
enum SocketKind { Plain, UartChannel, Buffered };

// A socket on the first row of a single chip, or on channel A/B of a dual-channel chip.
std::shared_ptr<DeviceISocket> makeSocket(const BusFixture& bus, SocketKind kind)
{
    // Plain and any other value reach the default branch. Only UartChannel passes UartChannelFlag
    // and uses row 1.
    switch (kind) {
    case UartChannel:
        return std::make_shared<USBFtdiSocket>(bus.pBus, 1, USBFtdiSocket::UartChannelFlag);
    case Buffered:
        return std::make_shared<USBFtdiBufferedSocket>(bus.pBus, 0);
    default:
        return std::make_shared<USBFtdiSocket>(bus.pBus, 0);
    }
}

// The interface a socket of `kind` talks to.
std::shared_ptr<USBVirtualInterface> interfaceOf(const std::shared_ptr<USBVirtualChip>& pChip,
                                                 SocketKind kind)
{
    // Must agree with makeSocket: the UART socket is built on row 1, so its calls are logged on
    // interface 1.
    return pChip->interface(kind == UartChannel ? 1 : 0);
}

// Runs the action and returns the DeviceResult it throws. If nothing is thrown, a default
// DeviceResult comes back, whose message and codes will not match what a test expects. Exceptions
// of other types pass through to QtTest.
DeviceResult thrownBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DeviceResult& result) {
        return result;
    }
    return DeviceResult();
}

// Expected call texts, spelled exactly as configTexts() logs them, so whole sequences can be
// compared as lists.
const QString Open = "open()";
const QString Purge = "purge(3)";
const QString Uart8E1 = "setDataCharacteristics(8, 0, 2)";
const QString Uart8N1 = "setDataCharacteristics(8, 0, 0)";
const QString NoFlow = "setFlowControl(0x00, 0x00, 0x00)";
const QString RtsCts = "setFlowControl(0x100, 0x00, 0x00)";
const QString Baud = "setBaudRate(500000)";
const QString Latency = "setLatencyTimer(2)";
const QString UartSizes = "setUsbParameters(8192, 256)";
const QString BitModeReset = "setBitMode(0xff, 0x00)";

} // namespace

class USBFtdiSocketTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the chip type, serial, socket kind, the full call sequence of open and the
    // thread priority the socket then reports. Every sequence starts with open() and a record or
    // block read and ends with purge(3). UART rows set baud, data characteristics and 8192/256
    // sizes and expect priority 7. FIFO rows skip baud and data characteristics, use 65536 as the
    // first size and expect priority 6.
    void openConfiguresByChipAndBoard_data()
    {
        QTest::addColumn<int>("chipType");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("priority");

        const QString record2 = "readProgramRecord(2)";
        const QString record3 = "readProgramRecord(3)";
        const QString record5 = "readProgramRecord(5)";
        const QString xBlock = "readXSeriesEeprom()";
        QTest::newRow("type 5, board A")
            << 5 << "ZVAH009010001" << int(Plain)
            << QStringList{Open, record2, Baud, NoFlow, Uart8E1, Latency, UartSizes, Purge} << 7;
        // With this serial, open also sends setBitMode(0x88, 0x20) before the baud, uses RTS/CTS
        // and drops parity. pinOutput's "high" row expects the same bit-mode call on the same
        // serial.
        QTest::newRow("type 5, board D: CBUS3 high, no parity")
            << 5 << "ZVDH051010001" << int(Plain)
            << QStringList{Open,      record2, "setBitMode(0x88, 0x20)", Baud, RtsCts, Uart8N1, Latency,
                           UartSizes, Purge}
            << 7;
        QTest::newRow("type 9, board B")
            << 9 << "ZVBH032010001" << int(Plain)
            << QStringList{Open, xBlock, Baud, RtsCts, Uart8E1, Latency, UartSizes, Purge} << 7;
        // Parity is dropped as in the type 5 row with a ZVDH serial, but here no setBitMode call
        // appears.
        QTest::newRow("type 9, board D: no parity, pins untouched")
            << 9 << "ZVDH051020001" << int(Plain)
            << QStringList{Open, xBlock, Baud, RtsCts, Uart8N1, Latency, UartSizes, Purge} << 7;
        QTest::newRow("type 8: FIFO bit-mode pair")
            << 8 << "ZVBH016010001" << int(Plain)
            << QStringList{Open,         record5,
                           BitModeReset, "setBitMode(0xff, 0x40)",
                           Latency,      "setUsbParameters(65536, 65536)",
                           RtsCts,       Purge}
            << 6;
        // With this serial, both setBitMode calls of the previous row are left out.
        QTest::newRow("type 8, board C: no bit mode")
            << 8 << "ZVCH016020001" << int(Plain)
            << QStringList{Open, record5, Latency, "setUsbParameters(65536, 65536)", RtsCts, Purge} << 6;
        QTest::newRow("type 6 UART, board A")
            << 6 << "ZVAH067010001" << int(UartChannel)
            << QStringList{Open, record3, BitModeReset, Baud, NoFlow, Uart8E1, Latency, UartSizes, Purge}
            << 7;
        QTest::newRow("type 6 UART, board B")
            << 6 << "ZVBH067010001" << int(UartChannel)
            << QStringList{Open, record3, BitModeReset, Baud, RtsCts, Uart8E1, Latency, UartSizes, Purge}
            << 7;
        // The flow-control call is omitted entirely, not sent as NoFlow as in the board A row.
        QTest::newRow("type 6 UART, board D: no flow-control call")
            << 6 << "ZVDH067010001" << int(UartChannel)
            << QStringList{Open, record3, BitModeReset, Baud, Uart8E1, Latency, UartSizes, Purge} << 7;
        // Row 0 of the dual chip gets the same sequence whether opened plain or buffered, with 0
        // as the second USB size.
        QTest::newRow("type 6 FIFO channel as plain socket")
            << 6 << "ZVBH067010001" << int(Plain)
            << QStringList{Open, record3, BitModeReset, Latency, "setUsbParameters(65536, 0)", RtsCts, Purge}
            << 6;
        QTest::newRow("type 6 buffered")
            << 6 << "ZVBH067010001" << int(Buffered)
            << QStringList{Open, record3, BitModeReset, Latency, "setUsbParameters(65536, 0)", RtsCts, Purge}
            << 6;
    }

    void openConfiguresByChipAndBoard()
    {
        QFETCH(int, chipType);
        QFETCH(QString, serial);
        QFETCH(int, kind);
        BusFixture bus;
        auto pChip = bus.plug(quint32(chipType), serial, 0x0120);
        auto pSocket = makeSocket(bus, SocketKind(kind));

        // 500000 is the baud that the Baud text in every UART row expects.
        const DeviceResult result = pSocket->open(500000);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        QVERIFY(pSocket->isOpen());
        QTEST(interfaceOf(pChip, SocketKind(kind))->configTexts(), "calls");
        QTEST(pSocket->threadPriority(), "priority");
    }

    void openOnOpenSocketKeepsItOpen()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        USBFtdiSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(500000).isOk());
        // A second open returns a ProgramSource error but does not reopen. The log still holds a
        // single open(), and the queue status stays Success.
        const DeviceResult again = socket.open(500000);
        QCOMPARE(again.message(), QString("Device already open"));
        QCOMPARE(again.severity(), int(DeviceResult::Error));
        QCOMPARE(again.source(), int(DeviceResult::ProgramSource));
        QVERIFY(socket.isOpen());
        QCOMPARE(pChip->interface(0)->configTexts().count(Open), 1);
        QCOMPARE(socket.queueStatus().severity, int(DeviceResult::Success));
    }

    // Each row is a way for open to fail. The two serial-number rows carry native code 0, the
    // others the driver status shown.
    void failedOpenClosesTheHandle_data()
    {
        QTest::addColumn<int>("chipType");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("nativeCode");
        QTest::newRow("buffered, serial does not parse")
            << 6 << "ZVQH06701" << int(Buffered) << false << "Unknown USB serial number" << 0;
        QTest::newRow("plain, no prefix")
            << 5 << "K7Q2M9PL" << int(Plain) << false << "Unknown USB serial number" << 0;
        QTest::newRow("blank EEPROM")
            << 9 << "ZVAH009010001" << int(Plain) << true << "EEPROM not programmed" << 15;
        QTest::newRow("buffered on a single-channel chip")
            << 5 << "ZVAH009010001" << int(Buffered) << false << "Unsupported devices" << 17;
    }

    void failedOpenClosesTheHandle()
    {
        QFETCH(int, chipType);
        QFETCH(QString, serial);
        QFETCH(int, kind);
        QFETCH(bool, blank);
        BusFixture bus;
        auto pChip = bus.plug(quint32(chipType), serial, 0x0120);
        pChip->setEepromBlank(blank);
        auto pSocket = makeSocket(bus, SocketKind(kind));

        const DeviceResult result = pSocket->open(500000);
        QTEST(result.message(), "message");
        QTEST(result.nativeCode(), "nativeCode");
        // Whatever the cause, close() is the last logged call, so a failed open releases the chip.
        // The queue status then reports Warning, not Error.
        QVERIFY(!pSocket->isOpen());
        QCOMPARE(interfaceOf(pChip, SocketKind(kind))->configTexts().last(), QString("close()"));
        QCOMPARE(pSocket->queueStatus().severity, int(DeviceResult::Warning));
    }

    void blockReadRequestsWholeBlocks()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120);
        // blockStreamer(8) answers on interface 0 with counting bytes, and each block request
        // appears as one zero byte in hostBytes.
        pChip->setHandler(0, blockStreamer(8));
        USBFtdiBufferedSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(0).isOk());
        socket.setBlockSize(8);

        QByteArray data(12, 0);
        // 12 bytes with block size 8 need two requests: 8 bytes from the first block and 4 from
        // the second.
        QCOMPARE(socket.read(data.data(), 12), 12);
        QCOMPARE(data, QByteArray::fromHex("000102030405060708090a0b"));
        QCOMPARE(pChip->interface(0)->hostBytes(), QByteArray(2, 0));

        QCOMPARE(socket.read(data.data(), 4), 4); // the rest of the second block: no request
        QCOMPARE(data.left(4), QByteArray::fromHex("0c0d0e0f"));
        QCOMPARE(pChip->interface(0)->hostBytes(), QByteArray(2, 0));

        // The next request is made only when bytesAvailable runs out of buffered data, and it
        // reports the 8 bytes of the new block.
        QCOMPARE(socket.bytesAvailable(), 8); // starts the third block
        QCOMPARE(pChip->interface(0)->hostBytes(), QByteArray(3, 0));
    }

    void readFailuresThrow()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120);
        USBFtdiBufferedSocket stream(bus.pBus, 0);
        USBFtdiSocket uart(bus.pBus, 1, USBFtdiSocket::UartChannelFlag);
        char buffer[16];
        // Before open, both reads and writes throw "Device not open".
        QCOMPARE(thrownBy([&] { uart.read(buffer, 4); }).message(), QString("Device not open"));
        QCOMPARE(thrownBy([&] { uart.writeByte(1); }).message(), QString("Device not open"));

        QVERIFY(stream.open(0).isOk());
        QVERIFY(uart.open(500000).isOk());
        // After open, the buffered stream refuses reads until a block size is set.
        QCOMPARE(thrownBy([&] { stream.read(buffer, 4); }).message(), QString("Block size not set"));
        stream.setBlockSize(8);
        stream.setTimeouts();
        uart.setTimeouts(50, 50);
        // The stream channel's device does not answer (no handler): its own time-out text.
        QCOMPARE(thrownBy([&] { stream.read(buffer, 4); }).message(),
                 QString("Reading data from device timed out"));
        // With no handler on interface 1, the UART read waits out its 50 ms time-out and throws
        // the generic time-out text.
        QCOMPARE(thrownBy([&] { uart.read(buffer, 4); }).message(), QString("Communication timed out"));
        // read(4096) is checked only for Error severity, not for a message.
        QCOMPARE(thrownBy([&] { uart.read(4096); }).severity(), int(DeviceResult::Error));
        QByteArray unused;
        // The buffered socket does not offer readAvailable and throws.
        QCOMPARE(thrownBy([&] { stream.readAvailable(unused, 1); }).message(),
                 QString("Operation not supported by this socket"));
    }

    void unpluggedDeviceFailsWithDriverStatus()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        USBFtdiSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(500000).isOk());
        socket.setTimeouts();
        // After the unplug, the next driver call fails at once. The elapsed-time check shows the
        // read returns within 1000 ms instead of waiting for a time-out.
        pChip->setPlugged(false);

        QElapsedTimer clock;
        clock.start();
        const DeviceResult failure = thrownBy([&] { socket.read(4); });
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(failure.message(), QString("Communication error"));
        // Native code 4 with DriverSource is the driver's status passed through. The write fails
        // with the same code, and the queue status afterwards carries the error.
        QCOMPARE(failure.nativeCode(), 4);
        QCOMPARE(failure.source(), int(DeviceResult::DriverSource));
        QCOMPARE(thrownBy([&] { socket.write("ab"); }).nativeCode(), 4);
        const DeviceQueueStatus status = socket.queueStatus();
        QCOMPARE(status.severity, int(DeviceResult::Error));
        QCOMPARE(status.message, QString("Communication error"));
    }

    void readAvailableStopsAtTheLimit()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        auto pDevice = std::make_shared<ScriptedDevice>();
        pChip->setHandler(0, pDevice);
        USBFtdiSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(500000).isOk());
        pDevice->port().send(QByteArray(30, 'x'));

        QByteArray buffer("hello");
        // The limit includes what the buffer already holds: "hello" plus 15 of the 30 sent bytes
        // makes 20, leaving 15 queued. A second call at the limit appends nothing.
        socket.readAvailable(buffer, 20);
        QCOMPARE(buffer, QByteArray("hello") + QByteArray(15, 'x'));
        QCOMPARE(socket.bytesAvailable(), 15);
        socket.readAvailable(buffer, 20); // already at the limit
        QCOMPARE(buffer.size(), 20);
        const DeviceQueueStatus status = socket.queueStatus();
        QCOMPARE(status.bytesToRead, 15);
        QCOMPARE(status.bytesToWrite, 0);
    }

    void profileACyclesAndReopens()
    {
        // The waits inside profile A run 20 times faster.
        Idler::setTestSpeedUp(20);
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::XSeries, "ZVDH051020001", 0x0300);
        // The device sends one greeting after the reopen: the drain loop purges it once.
        auto pDevice = std::make_shared<ScriptedDevice>();
        // The flag is held through a shared_ptr because the lambda captures by value and is not
        // mutable. A captured bool could not be set inside it.
        auto pGreeted = std::make_shared<bool>(false);
        pDevice->onConfigured = [pGreeted](const USBFtdiConfigCall& call, const USBVirtualPort& port) {
            if (call.kind() == USBFtdiConfigCall::Purge && !*pGreeted) {
                *pGreeted = true;
                port.send("hi");
            }
        };
        USBFtdiSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(500000).isOk());
        // The handler is attached and the log cleared only after open. The first purge the handler
        // sees is therefore the one after the profile's reopen, and the expected log starts at the
        // EEPROM read.
        pChip->setHandler(0, pDevice);
        pChip->interface(0)->clearLogs();

        const DeviceResult result = socket.applyEepromProfileA();
        Idler::setTestSpeedUp(1);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        QVERIFY(socket.isOpen());
        // Profile A reads and rewrites the block, cycles the port, closes and reopens with the
        // normal UART setup, and leaves the socket open. The second Purge is the drain of the
        // greeting.
        QCOMPARE(pChip->interface(0)->configTexts(),
                 (QStringList{"readXSeriesEeprom()", "writeXSeriesEeprom()", "cyclePort()", "close()", Open,
                              Baud, NoFlow, Uart8E1, Latency, UartSizes, Purge, Purge}));
        const USBFtdiXSeriesBlock block = pChip->xSeriesBlockContents();
        QCOMPARE(block.bytes[14], quint8(0));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&block.bytes[22]), 4),
                 QByteArray::fromHex("07070600"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&block.bytes[37]), 3),
                 QByteArray::fromHex("000001"));

        // Profile B only rewrites the block, with no cycle or reopen, and leaves other bytes at
        // offsets 22 and 37.
        pChip->interface(0)->clearLogs();
        QVERIFY(socket.applyEepromProfileB().isOk());
        QCOMPARE(pChip->interface(0)->configTexts(),
                 (QStringList{"readXSeriesEeprom()", "writeXSeriesEeprom()"}));
        const USBFtdiXSeriesBlock normal = pChip->xSeriesBlockContents();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&normal.bytes[22]), 4),
                 QByteArray::fromHex("0e040504"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&normal.bytes[37]), 3),
                 QByteArray::fromHex("010001"));
    }

    void profileAGivesUpOnADeviceThatNeverStops()
    {
        Idler::setTestSpeedUp(50);
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::XSeries, "ZVDH051020001", 0x0300);
        auto pDevice = std::make_shared<ScriptedDevice>();
        // Every purge brings more data, so the drain never ends empty. The profile gives up with a
        // time-out and leaves the socket closed.
        pDevice->onConfigured = [](const USBFtdiConfigCall& call, const USBVirtualPort& port) {
            if (call.kind() == USBFtdiConfigCall::Purge)
                port.send("more");
        };
        pChip->setHandler(0, pDevice);
        USBFtdiSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(500000).isOk());
        const DeviceResult result = socket.applyEepromProfileA();
        Idler::setTestSpeedUp(1);
        QCOMPARE(result.message(), QString("Communication timed out"));
        QVERIFY(!socket.isOpen());
    }

    void profileNeedsTheXSeriesChip()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        USBFtdiSocket socket(bus.pBus, 0);
        // Profile A needs an open socket. On the R-series chip it then fails with NotSupported and
        // closes the socket.
        QCOMPARE(socket.applyEepromProfileA().message(), QString("Device not open"));
        QVERIFY(socket.open(500000).isOk());
        const DeviceResult result = socket.applyEepromProfileA();
        QCOMPARE(result.nativeCode(), int(USBFtdiStatus::NotSupported));
        QVERIFY(!socket.isOpen());
    }

    void pinOutput_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("high");
        QTest::addColumn<QString>("call");
        // The second byte stays 0x20. enable and high pick the first: 0x88 driven high, 0x80
        // driven low, 0x00 when released even with high true.
        QTest::newRow("high") << true << true << "setBitMode(0x88, 0x20)";
        QTest::newRow("low") << true << false << "setBitMode(0x80, 0x20)";
        QTest::newRow("released") << false << true << "setBitMode(0x00, 0x20)";
    }

    void pinOutput()
    {
        QFETCH(bool, enable);
        QFETCH(bool, high);
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::RSeries, "ZVDH051010001", 0x0300);
        USBFtdiSocket socket(bus.pBus, 0);
        QVERIFY(socket.open(500000).isOk());
        QVERIFY(socket.setPinOutput(enable, high).isOk());
        QTEST(pChip->interface(0)->configTexts().last(), "call");
    }

    void resetAndCloseResetsFirst()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0300);
        USBFtdiSocket socket(bus.pBus, 0);
        // On a never-opened socket, resetAndClose returns 0 without error.
        QCOMPARE(socket.resetAndClose(), 0);
        QVERIFY(socket.open(500000).isOk());
        // A clone of an open socket reports open. After resetAndClose, the log ends with
        // resetDevice() followed by close().
        const auto pCopy = socket.clone();
        QVERIFY(pCopy->isOpen());
        QCOMPARE(socket.resetAndClose(), 0);
        QVERIFY(!socket.isOpen());
        QCOMPARE(pChip->interface(0)->configTexts().mid(pChip->interface(0)->configTexts().size() - 2),
                 (QStringList{"resetDevice()", "close()"}));
    }
};

TARVO_TEST_CLASS(USBFtdiSocketTest)

#include "USBFtdiSocketTest.moc"
