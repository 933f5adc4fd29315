/*
 * Tests the virtual USB bus, which behaves like the FTDI driver interface over simulated chips.
 * Each test plugs one or more USBVirtualChip objects with a device handler into a USBVirtualBus,
 * enumerates and opens rows by index, then drives reads, writes, configuration calls, waits and
 * faults through the bus while the handler or a helper thread plays the device side through its
 * USBVirtualPort. The checks cover enumeration rows for single and dual channel chips, open and
 * close states, recorded configuration, queued and scheduled replies, blocking waits and their
 * wake-ups, the timing link model, injected faults, unplugging, EEPROM access and enumerating
 * concurrently with I/O.
 */
#include "TestRegistry.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualEchoHandler.h"
#include "usb/USBVirtualInterface.h"
#include "usb/USBVirtualLinkModel.h"
#include "usb/USBVirtualPort.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// Remembers its port so a test can send replies at any time.
class PortKeeper : public USBVirtualIDeviceHandler
{
public:
    // The port is copied when the chip attaches the handler, so a test or another thread can later
    // send replies through it.
    void attach(const USBVirtualPort& port) override { m_port = port; }
    void received(const QByteArray& bytes) override { m_received += bytes; }
    void configured(const USBFtdiConfigCall& call) override { m_calls << call.text(); }

    USBVirtualPort m_port;
    QByteArray m_received;
    QStringList m_calls;
};

std::vector<USBFtdiDeviceInfoNode> listRows(USBVirtualBus& bus)
{
    // Two steps as with the driver: the create call reports the row count, the get call fills the
    // rows and may lower the count, so the vector is resized to what was filled.
    quint32 count = 0;
    bus.createDeviceInfoList(count);
    std::vector<USBFtdiDeviceInfoNode> rows(count);
    bus.getDeviceInfoList(rows.data(), count);
    rows.resize(count);
    return rows;
}

USBFtdiHandle openRow(USBVirtualBus& bus, int index)
{
    // Rebuilds the device list before opening by index, the order every open in these tests
    // follows. A failed open only produces a warning and the handle stays at its initial 0, which
    // callers check for.
    quint32 count = 0;
    bus.createDeviceInfoList(count);
    USBFtdiHandle handle = 0;
    const int status = bus.open(index, handle);
    if (status != USBFtdiStatus::Ok)
        qWarning("open failed with %d", status);
    return handle;
}

QByteArray readBytes(USBVirtualBus& bus, USBFtdiHandle handle, int count, int* status = nullptr)
{
    // The buffer is sized for the request and cut to the byte count actually read, so a short or
    // timed-out read yields a shorter array; the status is only handed out when asked for.
    QByteArray data(count, 0);
    quint32 got = 0;
    const int result = bus.read(handle, data.data(), quint32(count), got);
    if (status)
        *status = result;
    data.truncate(int(got));
    return data;
}

void writeBytes(USBVirtualBus& bus, USBFtdiHandle handle, const QByteArray& data)
{
    quint32 written = 0;
    // A write counts as good only with Ok status and every byte accepted.
    QCOMPARE(bus.write(handle, data.constData(), quint32(data.size()), written), int(USBFtdiStatus::Ok));
    QCOMPARE(written, quint32(data.size()));
}

} // namespace

class VirtualBusTest : public QObject
{
    Q_OBJECT
private slots:
    void dualChannelChipShowsTwoRows()
    {
        USBVirtualBus bus;
        bus.plug(std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001", "Lumen device",
                                                  0x0111));
        auto pDual = std::make_shared<USBVirtualChip>(USBFtdiChipType::DualHighSpeed, "ZVBH067010001",
                                                      "Station", 0x0120);
        bus.plug(pDual);

        const auto rows = listRows(bus);
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[0].serialText(), QString("ZVAH009010001"));
        QCOMPARE(rows[0].id, quint32(0x04036001));
        // A dual channel chip lists one row per channel, with "A" or "B" appended to its serial
        // and " A" or " B" to its description.
        QCOMPARE(rows[1].serialText(), QString("ZVBH067010001A"));
        QCOMPARE(rows[1].descriptionText(), QString("Station A"));
        QCOMPARE(rows[2].serialText(), QString("ZVBH067010001B"));
        QCOMPARE(rows[2].descriptionText(), QString("Station B"));
        QCOMPARE(rows[1].id, USBFtdiChipType::DualChannelDeviceId);
        QVERIFY(rows[1].locationId != rows[2].locationId);
        // Both channels share the location apart from the low four bits.
        QCOMPARE(rows[1].locationId & ~0xFu, rows[2].locationId & ~0xFu);

        // A channel in use by another process keeps its row but shows id 0 and no serial.
        pDual->interface(0)->setBusyElsewhere(true);
        const auto busyRows = listRows(bus);
        QCOMPARE(busyRows[1].id, quint32(0));
        QVERIFY(busyRows[1].serialText().isEmpty());
    }

    void openStatesFollowTheDriver()
    {
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::XSeries, "ZVDH051020001",
                                                      "Lumen device", 0x0200);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        QVERIFY(handle != 0);
        USBFtdiHandle second = 0;
        // A row already open cannot be opened a second time, and index 7 is past the single row.
        QCOMPARE(bus.open(0, second), int(USBFtdiStatus::DeviceNotOpened));
        QCOMPARE(bus.open(7, second), int(USBFtdiStatus::DeviceNotFound));
        QCOMPARE(listRows(bus)[0].flags & USBFtdiDeviceInfoNode::OpenedFlag,
                 USBFtdiDeviceInfoNode::OpenedFlag);

        QCOMPARE(bus.close(handle), int(USBFtdiStatus::Ok));
        // Closing invalidates the handle, so a second close or any later call reports
        // InvalidHandle.
        QCOMPARE(bus.close(handle), int(USBFtdiStatus::InvalidHandle));
        quint32 rx = 0;
        QCOMPARE(bus.getQueueStatus(handle, rx), int(USBFtdiStatus::InvalidHandle));
    }

    void configurationCallsAreRecordedInOrder()
    {
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        auto pDevice = std::make_shared<PortKeeper>();
        pChip->setHandler(0, pDevice);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        bus.setBitMode(handle, 0x88, 0x20);
        bus.setBaudRate(handle, 500000);
        bus.setFlowControl(handle, 0x100, 0, 0);
        bus.setDataCharacteristics(handle, 8, 0, 2);
        bus.setLatencyTimer(handle, 2);
        bus.setUsbParameters(handle, 8192, 256);
        bus.setTimeouts(handle, 1000, 1000);
        bus.purge(handle, 3);
        bus.resetDevice(handle);
        bus.cyclePort(handle);
        bus.close(handle);

        // Open and close are recorded along with the configuration calls; bit mode and flow
        // control arguments are written in hex, the rest in decimal.
        const QStringList expected{"open()",
                                   "setBitMode(0x88, 0x20)",
                                   "setBaudRate(500000)",
                                   "setFlowControl(0x100, 0x00, 0x00)",
                                   "setDataCharacteristics(8, 0, 2)",
                                   "setLatencyTimer(2)",
                                   "setUsbParameters(8192, 256)",
                                   "setTimeouts(1000, 1000)",
                                   "purge(3)",
                                   "resetDevice()",
                                   "cyclePort()",
                                   "close()"};
        QCOMPARE(pChip->interface(0)->configTexts(), expected);
        QCOMPARE(pDevice->m_calls, expected); // the device side sees the same events
    }

    void writesReachTheHandlerAndRepliesQueueUp()
    {
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        pChip->setHandler(0, std::make_shared<USBVirtualEchoHandler>());
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        bus.setTimeouts(handle, 100, 100);

        writeBytes(bus, handle, QByteArray::fromHex("0102030405"));
        quint32 rx = 0;
        // tx and events start at 99 to show that getStatus overwrites them. Without the link model
        // the echo is queued at once, so rx is already 5.
        quint32 tx = 99;
        quint32 events = 99;
        QCOMPARE(bus.getStatus(handle, rx, tx, events), int(USBFtdiStatus::Ok));
        QCOMPARE(rx, quint32(5));
        QCOMPARE(tx, quint32(0));
        QCOMPARE(readBytes(bus, handle, 2), QByteArray::fromHex("0102"));
        // hostBytes keeps everything the host wrote, independent of how much was read back.
        QCOMPARE(pChip->interface(0)->hostBytes(), QByteArray::fromHex("0102030405"));

        // Asking for more than is queued answers success with what there is, after the time-out.
        int status = -1;
        QCOMPARE(readBytes(bus, handle, 10, &status), QByteArray::fromHex("030405"));
        QCOMPARE(status, int(USBFtdiStatus::Ok));

        // The echo queues "abc", and purge(3) leaves the receive queue at 0 bytes.
        writeBytes(bus, handle, "abc");
        QCOMPARE(bus.purge(handle, 3), int(USBFtdiStatus::Ok));
        QCOMPARE(bus.getQueueStatus(handle, rx), int(USBFtdiStatus::Ok));
        QCOMPARE(rx, quint32(0));
    }

    void readWaitsForALateReply()
    {
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::HighSpeedFifo, "ZVBH016010001",
                                                      "Lumen device", 0x0300);
        auto pDevice = std::make_shared<PortKeeper>();
        pChip->setHandler(0, pDevice);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        // The 5 s time-out is far longer than the 60 ms the two sends take, so the read gathers
        // both parts.
        bus.setTimeouts(handle, 5000, 5000);

        // The lambda holds its own copy of the shared pointer, so the handler stays alive while
        // the thread runs.
        std::unique_ptr<QThread> pSender(QThread::create([pDevice] {
            QThread::msleep(30);
            pDevice->m_port.send("he");
            QThread::msleep(30);
            pDevice->m_port.send("llo");
        }));
        pSender->start();
        QCOMPARE(readBytes(bus, handle, 5), QByteArray("hello"));
        pSender->wait();
    }

    // A reply the device schedules (a measurement's data) arrives at its time by itself, in
    // time order with the replies sent meanwhile; no device thread has to wake to send it.
    void scheduledRepliesArriveAtTheirTime_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("notBeforeMs");
        QTest::newRow("read takes it when due") << "read" << QByteArray("late") << 40;
        QTest::newRow("idle wait ends when due") << "wait" << QByteArray("late") << 40;
        QTest::newRow("a reply sent before it is due goes first") << "earlier" << QByteArray("nowlate") << 40;
        QTest::newRow("a due one leaves before a later reply") << "due" << QByteArray("latenow") << 0;
        QTest::newRow("cancelled before due") << "cancel" << QByteArray("now") << 0;
    }

    void scheduledRepliesArriveAtTheirTime()
    {
        QFETCH(QString, scenario);
        QFETCH(QByteArray, expected);
        QFETCH(int, notBeforeMs);
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::DualHighSpeed, "ZVBH067010001",
                                                      "VYR Test Station", 0x0120);
        auto pDevice = std::make_shared<PortKeeper>();
        pChip->setHandler(1, pDevice);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 1);
        bus.setTimeouts(handle, 5000, 5000);
        QElapsedTimer clock;
        clock.start();
        // "late" becomes due 40 ms from now, or for "due" one nanosecond in the past, so it is due
        // before "now" is sent.
        const qint64 dueNs = USBVirtualLinkModel::nowNs() + (scenario == "due" ? -1 : 40000000);
        // sendAt returns true when the reply is accepted for scheduling.
        QVERIFY(pDevice->m_port.sendAt("late", dueNs));
        if (scenario == "cancel")
            pDevice->m_port.cancelScheduled();
        if (scenario == "wait") {
            QCOMPARE(bus.waitForData(handle, 5000), int(USBFtdiStatus::Ok));
            QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        }
        if (scenario == "earlier" || scenario == "due" || scenario == "cancel")
            pDevice->m_port.send("now");
        if (scenario == "cancel")
            bus.setTimeouts(handle, 100, 100);
        QCOMPARE(readBytes(bus, handle, expected.size() + (scenario == "cancel" ? 4 : 0)), expected);
        // The scheduled reply must not arrive before its due time; rows sending nothing scheduled
        // into the future use 0 here.
        QVERIFY(clock.nsecsElapsed() >= qint64(notBeforeMs) * 1000000);
    }

    // An idle link sleeps in waitForData: data, an interrupt (even one given before the wait)
    // and unplugging end it at once; otherwise it lasts its time-out.
    void waitForDataEndsOnDataInterruptOrUnplug_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("waitsFull");
        QTest::newRow("nothing") << "none" << int(USBFtdiStatus::Ok) << true;
        QTest::newRow("data") << "data" << int(USBFtdiStatus::Ok) << false;
        QTest::newRow("interrupt") << "interrupt" << int(USBFtdiStatus::Ok) << false;
        QTest::newRow("interrupt given before") << "early interrupt" << int(USBFtdiStatus::Ok) << false;
        QTest::newRow("unplug") << "unplug" << int(USBFtdiStatus::IoError) << false;
    }

    void waitForDataEndsOnDataInterruptOrUnplug()
    {
        QFETCH(QString, event);
        QFETCH(int, status);
        QFETCH(bool, waitsFull);
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        auto pDevice = std::make_shared<PortKeeper>();
        pChip->setHandler(0, pDevice);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        // The interrupt is given before any wait starts, and the next wait must still end at once.
        if (event == "early interrupt")
            bus.interruptWait(handle);
        // The lambda captures locals by reference, which holds because the thread is waited for
        // before they leave scope.
        std::unique_ptr<QThread> pActor(QThread::create([&] {
            QThread::msleep(20);
            if (event == "data")
                pDevice->m_port.send("x");
            else if (event == "interrupt")
                bus.interruptWait(handle);
            else if (event == "unplug")
                pChip->setPlugged(false);
        }));
        QElapsedTimer clock;
        clock.start();
        pActor->start();
        // Data and interrupts end the wait with Ok, unplugging with IoError, and the "none" row
        // waits the full 400 ms and still returns Ok.
        QCOMPARE(bus.waitForData(handle, 400), status);
        QCOMPARE(clock.elapsed() >= 400, waitsFull);
        pActor->wait();
        // An interrupt is taken by one wait only.
        if (event.contains("interrupt")) {
            clock.restart();
            // The interrupt was used up by the first wait, so this one lasts its full 100 ms.
            bus.waitForData(handle, 100);
            QVERIFY(clock.elapsed() >= 100);
        }
    }

    // The link model times an echo as the line would: 10 bytes out and back at 9600 baud with
    // 8E1 framing take 2 x 11.5 ms, and the short reply waits for the 2 ms latency timer.
    void linkModelTimesTheLine_data()
    {
        QTest::addColumn<bool>("linkModel");
        QTest::newRow("off: at once") << false;
        QTest::newRow("on: line, latency timer, frames") << true;
    }

    void linkModelTimesTheLine()
    {
        QFETCH(bool, linkModel);
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        pChip->setHandler(0, std::make_shared<USBVirtualEchoHandler>());
        bus.plug(pChip);
        bus.setLinkModel(linkModel);
        const USBFtdiHandle handle = openRow(bus, 0);
        // 8E1 framing puts 11 bits on the line per byte, so 10 bytes at 9600 baud take 110 / 9600
        // s, about 11.46 ms; the checks below allow 11.4 ms.
        bus.setBaudRate(handle, 9600);
        bus.setLatencyTimer(handle, 2);
        QElapsedTimer clock;
        clock.start();
        writeBytes(bus, handle, "0123456789");
        const qint64 written = clock.nsecsElapsed();
        quint32 rx = 0;
        bus.getQueueStatus(handle, rx);
        // With the link model the echo is still on the line when the write returns, so nothing is
        // queued yet; without it all 10 bytes are queued at once.
        QCOMPARE(rx, linkModel ? 0u : 10u);
        QCOMPARE(readBytes(bus, handle, 10), QByteArray("0123456789"));
        const qint64 total = clock.nsecsElapsed();
        if (linkModel) {
            QVERIFY2(written >= 11400000, qPrintable(QString::number(written)));
            // Out and back plus the 2 ms latency timer: 2 x 11.4 + 2 = 24.8 ms at least.
            QVERIFY2(total >= 2 * 11400000 + 2000000, qPrintable(QString::number(total)));
        } else {
            QVERIFY(total < 10000000);
        }
    }

    void faultsChangeTheReplies_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("none") << "none" << QByteArray::fromHex("10203040");
        QTest::newRow("stall") << "stall" << QByteArray();
        QTest::newRow("drop") << "drop" << QByteArray::fromHex("3040");
        QTest::newRow("corrupt third byte") << "corrupt" << QByteArray::fromHex("1020cf40");
    }

    void faultsChangeTheReplies()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, expected);
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        auto pDevice = std::make_shared<PortKeeper>();
        pChip->setHandler(0, pDevice);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        // The 50 ms read time-out bounds the cases where fewer than 4 bytes arrive.
        bus.setTimeouts(handle, 50, 50);
        const auto pInterface = pChip->interface(0);
        if (fault == "stall")
            pInterface->setStalled(true);
        else if (fault == "drop")
            pInterface->dropReplies(1);
        else if (fault == "corrupt")
            pInterface->corruptReplyByte(2);

        pDevice->m_port.send(QByteArray::fromHex("1020"));
        pDevice->m_port.send(QByteArray::fromHex("3040"));
        QCOMPARE(readBytes(bus, handle, 4), expected);
    }

    void unpluggedDeviceFailsAndWakesReaders()
    {
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        // A 20 s read time-out, so only the unplug can end the read within the 10 s checked below.
        bus.setTimeouts(handle, 20000, 20000);

        std::unique_ptr<QThread> pUnplugger(QThread::create([pChip] {
            QThread::msleep(50);
            pChip->setPlugged(false);
        }));
        QElapsedTimer clock;
        clock.start();
        pUnplugger->start();
        int status = -1;
        QVERIFY(readBytes(bus, handle, 4, &status).isEmpty());
        QCOMPARE(status, int(USBFtdiStatus::IoError));
        // The read ends empty with IoError once the chip is unplugged, well before its time-out.
        QVERIFY2(clock.elapsed() < 10000, "a blocked read must end when the device goes away");
        pUnplugger->wait();

        quint32 written = 0;
        QCOMPARE(bus.write(handle, "x", 1, written), int(USBFtdiStatus::IoError));
        QCOMPARE(bus.setBaudRate(handle, 9600), int(USBFtdiStatus::IoError));
        // An unplugged chip leaves no rows in the list.
        QVERIFY(listRows(bus).empty());

        // Back on the bus, the old handle stays dead; a fresh open works.
        bus.plug(pChip);
        quint32 rx = 0;
        QCOMPARE(bus.getQueueStatus(handle, rx), int(USBFtdiStatus::IoError));
        // Closing the dead handle still succeeds, releasing it, and a fresh open of the replugged
        // chip yields a working handle.
        QCOMPARE(bus.close(handle), int(USBFtdiStatus::Ok));
        QVERIFY(openRow(bus, 0) != 0);
    }

    void eepromAnswersAsTheChipWould()
    {
        USBVirtualBus bus;
        auto pUart = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        auto pX = std::make_shared<USBVirtualChip>(USBFtdiChipType::XSeries, "ZVDH051020001", "Lumen device",
                                                   0x0112);
        bus.plug(pUart);
        bus.plug(pX);
        const USBFtdiHandle uart = openRow(bus, 0);
        const USBFtdiHandle x = openRow(bus, 1);

        USBFtdiProgramRecord record = USBFtdiProgramRecord::forVersion(3);
        // The R series chip refuses a version 3 record with InvalidParameter and accepts version
        // 2.
        QCOMPARE(bus.readProgramRecord(uart, record), int(USBFtdiStatus::InvalidParameter));
        record = USBFtdiProgramRecord::forVersion(2);
        QCOMPARE(bus.readProgramRecord(uart, record), int(USBFtdiStatus::Ok));
        QCOMPARE(record.strings.serialText(), QString("ZVAH009010001"));
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        QCOMPARE(bus.readXSeriesEeprom(uart, block, strings), int(USBFtdiStatus::NotSupported));
        // Each chip type answers only its own EEPROM call and returns NotSupported for the other.
        QCOMPARE(bus.readProgramRecord(x, record), int(USBFtdiStatus::NotSupported));

        pUart->setEepromBlank(true);
        QCOMPARE(bus.readProgramRecord(uart, record), int(USBFtdiStatus::EepromNotProgrammed));

        // A programmed identity is what the next enumeration lists.
        record.strings.setSerial("ZVAH00901XXXX");
        // Programming clears the blank flag and replaces the identity that enumeration reports.
        QCOMPARE(bus.programRecord(uart, record), int(USBFtdiStatus::Ok));
        QVERIFY(!pUart->isEepromBlank());
        QCOMPARE(listRows(bus)[0].serialText(), QString("ZVAH00901XXXX"));
    }

    void enumerationWhileReadingIsSafe()
    {
        USBVirtualBus bus;
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        pChip->setHandler(0, std::make_shared<USBVirtualEchoHandler>());
        bus.plug(pChip);
        const USBFtdiHandle handle = openRow(bus, 0);
        bus.setTimeouts(handle, 1000, 1000);
        // The flag is atomic because the enumerating thread reads it while the main thread sets
        // it.
        std::atomic<bool> stop{false};
        std::unique_ptr<QThread> pEnumerator(QThread::create([&bus, &stop] {
            while (!stop)
                listRows(bus);
        }));
        pEnumerator->start();
        // 200 one-byte echoes while the other thread lists rows nonstop; each read must return
        // exactly the byte just written, with its 1 s time-out.
        for (int i = 0; i < 200; ++i) {
            writeBytes(bus, handle, QByteArray(1, char(i)));
            QCOMPARE(readBytes(bus, handle, 1), QByteArray(1, char(i)));
        }
        stop = true;
        // The thread refers to bus and stop by reference, so it is stopped and waited for before
        // they leave scope.
        pEnumerator->wait();
    }
};

TARVO_TEST_CLASS(VirtualBusTest)

#include "VirtualBusTest.moc"
