/*
 * Drives the hardware backend's driver against software FTDI chips. It covers opening and closing,
 * configuration requests as the chip logs them, rejected settings, bulk data both ways, the
 * receive queue, read timeouts, and an unplug during a blocking read. Every test plugs chips on a
 * LibFtdiBench, opens a row through openOnly, and talks through bench.pDriver. It then checks the
 * returned statuses against the chip's channel logs and state, and closes its handle at the end.
 */
#include "LibFtdiBench.h"
#include "TestRegistry.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualEchoHandler.h"
#include "usb/USBVirtualInterface.h"
#include "usb/USBVirtualPort.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

// Opens the only row of a bench with one chip.
USBFtdiHandle openOnly(LibFtdiBench& bench, int index = 0)
{
    // Lists the bus first, then opens by row index. A failed open only warns, and the returned
    // handle is then whatever open left, 0 unless open set one.
    bench.list();
    USBFtdiHandle handle = 0;
    const int status = bench.pDriver->open(index, handle);
    if (status != USBFtdiStatus::Ok)
        qWarning("open failed: %s", qPrintable(USBFtdiStatus::text(status)));
    return handle;
}

} // namespace

class LibFtdiTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void openResetsChipAndDetachesSerialDriver_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::newRow("R series") << 5u;
        QTest::newRow("high-speed FIFO") << 8u;
        QTest::newRow("X series") << 9u;
    }
    void openResetsChipAndDetachesSerialDriver()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        LibFtdiBench bench;
        const auto pChip = bench.plug(chipType, QStringLiteral("ZVAH00901"), 1);
        const USBFtdiHandle handle = openOnly(bench);
        QVERIFY(handle != 0);
        // Opening logs a chip reset and a 9600-baud default on channel 0, right after open().
        QCOMPARE(pChip->configTexts(0), QStringList({"open()", "resetDevice()", "setBaudRate(9600)"}));
        // The channel's kernel serial driver stays detached while the handle is open.
        QVERIFY(!pChip->kernelDriverBound(0));
        // The listing now marks the row as opened.
        QCOMPARE(bench.list().first().flags, USBFtdiDeviceInfoNode::OpenedFlag);
        USBFtdiDeviceInfoNode info;
        QCOMPARE(bench.pDriver->getDeviceInfo(handle, info), 0);
        QCOMPARE(info.type, chipType);
        QCOMPARE(info.serialText(), QStringLiteral("ZVAH00901"));
        QCOMPARE(bench.pDriver->close(handle), 0);
        QCOMPARE(pChip->configTexts(0).last(), QStringLiteral("close()"));
        // The serial port comes back.
        QVERIFY(pChip->kernelDriverBound(0));
        // A second close of the same handle is refused with InvalidHandle.
        QCOMPARE(bench.pDriver->close(handle), int(USBFtdiStatus::InvalidHandle));
    }

    void configurationReachesTheChip()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(5, QStringLiteral("ZVDH00901"), 1);
        const USBFtdiHandle handle = openOnly(bench);
        USBFtdiIDriver* driver = bench.pDriver.get();
        // Clears the entries logged by open, so only the calls below are compared.
        pChip->channel(0)->clearLogs();
        // The CBUS bit-bang mode comes before the baud rate and must not scale it.
        QCOMPARE(driver->setBitMode(handle, 0x88, USBFtdiIDriver::BitModeCbusBitBang), 0);
        QCOMPARE(driver->setBaudRate(handle, 500000), 0);
        QCOMPARE(driver->setFlowControl(handle, USBFtdiIDriver::FlowRtsCts, 0, 0), 0);
        QCOMPARE(driver->setDataCharacteristics(handle, 8, 0, USBFtdiIDriver::ParityEven), 0);
        QCOMPARE(driver->setLatencyTimer(handle, 2), 0);
        QCOMPARE(driver->setUsbParameters(handle, 8192, 256), 0);
        QCOMPARE(driver->setTimeouts(handle, 1000, 1000), 0);
        QCOMPARE(driver->purge(handle, USBFtdiIDriver::PurgeReceive | USBFtdiIDriver::PurgeTransmit), 0);
        QCOMPARE(driver->resetDevice(handle), 0);
        // setUsbParameters and setTimeouts leave no log entry, and the single purge of both
        // directions appears as two purges, one per request.
        QCOMPARE(pChip->configTexts(0),
                 QStringList({"setBitMode(0x88, 0x20)", "setBaudRate(500000)",
                              "setFlowControl(0x100, 0x00, 0x00)", "setDataCharacteristics(8, 0, 2)",
                              "setLatencyTimer(2)", "purge(1)", "purge(2)", "resetDevice()"}));
        // The latency is also kept as chip state, not only logged.
        QCOMPARE(pChip->latency(0), quint8(2));
        bench.pDriver->close(handle);
    }

    void rejectedSettings_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("status");
        // The setting number picks the call made in the switch below; each row gives the status
        // that call must return.
        QTest::newRow("baud rate far off every divisor") << 0 << int(USBFtdiStatus::InvalidBaudRate);
        QTest::newRow("baud rate 0") << 1 << int(USBFtdiStatus::InvalidBaudRate);
        QTest::newRow("word length 5") << 2 << int(USBFtdiStatus::InvalidParameter);
        QTest::newRow("unknown flow control") << 3 << int(USBFtdiStatus::InvalidParameter);
        QTest::newRow("latency 0") << 4 << int(USBFtdiStatus::InvalidParameter);
    }
    void rejectedSettings()
    {
        REQUIRE_SOFT_USB();
        QFETCH(int, setting);
        QFETCH(int, status);
        LibFtdiBench bench;
        bench.plug(5, QStringLiteral("ZVAH00901"), 1);
        const USBFtdiHandle handle = openOnly(bench);
        USBFtdiIDriver& driver = *bench.pDriver;
        int answer = 0;
        switch (setting) {
        case 0:
            answer = driver.setBaudRate(handle, 20000000);
            break;
        case 1:
            answer = driver.setBaudRate(handle, 0);
            break;
        case 2:
            answer = driver.setDataCharacteristics(handle, 5, 0, 0);
            break;
        case 3:
            answer = driver.setFlowControl(handle, 0x0800, 0, 0);
            break;
        default:
            answer = driver.setLatencyTimer(handle, 0);
            break;
        }
        QCOMPARE(answer, status);
        driver.close(handle);
    }

    void bulkTransfersDropStatusBytes_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::addColumn<int>("size");
        // The sizes run from one byte to many bulk packets at each bus speed. Every packet the
        // chip sends starts with two status bytes, which the driver must strip.
        QTest::newRow("one byte, full speed") << 5u << 1;
        QTest::newRow("many packets, full speed") << 9u << 3000;
        QTest::newRow("many packets, high speed") << 8u << 20000;
    }
    void bulkTransfersDropStatusBytes()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        QFETCH(int, size);
        LibFtdiBench bench;
        const auto pChip = bench.plug(chipType, QStringLiteral("ZVAH00901"), 1);
        pChip->channel(0)->setHandler(std::make_shared<USBVirtualEchoHandler>());
        const USBFtdiHandle handle = openOnly(bench);
        QByteArray data;
        // Byte i is i*7 modulo 256, so the pattern varies and any stray status byte would show in
        // the comparison.
        for (int i = 0; i < size; ++i)
            data.append(char(i * 7));
        quint32 written = 0;
        QCOMPARE(bench.pDriver->write(handle, data.constData(), quint32(size), written), 0);
        QCOMPARE(written, quint32(size));
        QByteArray back(size, char(0));
        quint32 got = 0;
        QCOMPARE(bench.pDriver->read(handle, back.data(), quint32(size), got), 0);
        QCOMPARE(got, quint32(size));
        QCOMPARE(back, data);
        // What reached the device side must equal what was written.
        QCOMPARE(pChip->channel(0)->hostBytes(), data);
        bench.pDriver->close(handle);
    }

    void receiveQueueFillsWithoutReads()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(5, QStringLiteral("ZVAH00901"), 1);
        const USBFtdiHandle handle = openOnly(bench);
        // Sends seven bytes from the device side while no read is pending.
        USBVirtualPort(pChip->channel(0)).send("seven!!");
        quint32 queued = 0;
        // Polls until the queue status reports all seven bytes, with no read call made.
        QTRY_VERIFY((bench.pDriver->getQueueStatus(handle, queued), queued == 7));
        quint32 rx = 0, tx = 0, events = 0;
        QCOMPARE(bench.pDriver->getStatus(handle, rx, tx, events), 0);
        QCOMPARE(rx, 7u);
        // Bit 0 of the event word must be set while received data waits.
        QVERIFY(events & 1u);
        // A receive purge empties the host side too.
        QCOMPARE(bench.pDriver->purge(handle, USBFtdiIDriver::PurgeReceive), 0);
        QCOMPARE((bench.pDriver->getQueueStatus(handle, queued), queued), 0u);
        bench.pDriver->close(handle);
    }

    void readTimesOutWithWhatArrived()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(9, QStringLiteral("ZVAH00901"), 1);
        const USBFtdiHandle handle = openOnly(bench);
        // Short timeouts, so the read below ends after about 150 ms.
        QCOMPARE(bench.pDriver->setTimeouts(handle, 150, 150), 0);
        USBVirtualPort(pChip->channel(0)).send("abc");
        char buffer[10] = {};
        quint32 got = 0;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(bench.pDriver->read(handle, buffer, 10, got), 0);
        // The read asks for 10 bytes and gets only 3, yet returns Ok once the timeout has run out;
        // checking against 140 leaves slack for timer granularity.
        QVERIFY(clock.elapsed() >= 140);
        QCOMPARE(QByteArray(buffer, int(got)), QByteArray("abc"));
        bench.pDriver->close(handle);
    }

    void unplugFailsBlockedReadAtOnce()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(5, QStringLiteral("ZVAH00901"), 1);
        const USBFtdiHandle handle = openOnly(bench);
        // A 5 s timeout is far longer than the test waits, so only the unplug can end the read
        // quickly.
        QCOMPARE(bench.pDriver->setTimeouts(handle, 5000, 5000), 0);
        QTimer::singleShot(100, [&] { bench.pTestbed->unplug(pChip); });
        char buffer[4] = {};
        quint32 got = 0;
        QElapsedTimer clock;
        clock.start();
        int status = 0;
        // The unplug runs from the event loop while the read waits on another thread.
        std::thread reader([&] { status = bench.pDriver->read(handle, buffer, 4, got); });
        // The macro spins the event loop, which lets the unplug timer fire; joining the reader
        // right away would block the main thread and the timer with it.
        QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() > 150, 1000);
        reader.join();
        QCOMPARE(status, int(USBFtdiStatus::IoError));
        // Well under the 5 s timeout, so the read failed because of the unplug, not because time
        // ran out.
        QVERIFY(clock.elapsed() < 3000);
        quint32 written = 0;
        // After the unplug, every further call on the handle fails with IoError except close,
        // which still succeeds; the bus then lists nothing.
        QCOMPARE(bench.pDriver->write(handle, "x", 1, written), int(USBFtdiStatus::IoError));
        QCOMPARE(bench.pDriver->setBaudRate(handle, 9600), int(USBFtdiStatus::IoError));
        QCOMPARE(bench.pDriver->close(handle), 0);
        QCOMPARE(bench.list().size(), 0);
    }
};

TARVO_TEST_CLASS(LibFtdiTransferTest)
#include "LibFtdiTransferTest.moc"
