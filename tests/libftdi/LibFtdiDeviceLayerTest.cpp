/*
 * Checks the libftdi backend against the in-process virtual bus: device grouping, configuration
 * sequences, byte transfer, EEPROM profiles, identity writes, and opening by serial after the
 * device list changes. The helpers normalise the two backends' records so they can be compared
 * directly. chipView reduces the virtual bus's log of calls to what reaches the wire, and
 * withoutOpenExtras removes what libftdi1 adds on open. Every libftdi case starts with
 * REQUIRE_SOFT_USB and is skipped where software USB devices cannot be attached. init and cleanup
 * speed up Idler waits for each case and restore them afterwards.
 */
#include "LibFtdiBench.h"
#include "TestRegistry.h"
#include "device/DeviceISocket.h"
#include "device/DeviceUsbIdentity.h"
#include "device/Idler.h"
#include "device/USBDeviceList.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualEchoHandler.h"
#include "usb/USBVirtualInterface.h"
#include "usb/USBVirtualPort.h"

#include <QObject>
#include <QTest>

namespace {

// Configuration calls the host makes without the chip seeing them, in either backend.
bool hostOnly(const USBFtdiConfigCall& call)
{
    // These kinds are answered on the host side, so the software chip never logs them, and
    // chipView drops them before comparing.
    switch (call.kind()) {
    case USBFtdiConfigCall::GetDeviceInfo:
    case USBFtdiConfigCall::ReadProgramRecord:
    case USBFtdiConfigCall::ProgramRecord:
    case USBFtdiConfigCall::ReadXSeriesEeprom:
    case USBFtdiConfigCall::WriteXSeriesEeprom:
    case USBFtdiConfigCall::SetUsbParameters:
    case USBFtdiConfigCall::SetTimeouts:
        return true;
    default:
        return false;
    }
}

// What the chip sees of the virtual bus's record of a channel: a purge of both buffers is
// two requests on the wire.
QStringList chipView(const QVector<USBFtdiConfigCall>& calls)
{
    QStringList texts;
    for (const USBFtdiConfigCall& call : calls) {
        if (hostOnly(call))
            continue;
        // Example: a Purge call with argument 3 becomes the two entries "purge(1)" and "purge(2)",
        // matching the chip's log.
        if (call.kind() == USBFtdiConfigCall::Purge && call.arg(0) == 3) {
            texts << "purge(1)"
                  << "purge(2)";
            continue;
        }
        texts << call.text();
    }
    return texts;
}

// The software chip's record without what opening through libftdi1 adds (a chip reset and
// 9600 baud right after the claim).
QStringList withoutOpenExtras(QStringList texts)
{
    // The condition is re-evaluated after each erase, so the shortened list is never read past its
    // end. Example: open(), resetDevice(), setBaudRate(9600), setBaudRate(500000) becomes open(),
    // setBaudRate(500000).
    for (int i = 0; i + 2 < texts.size(); ++i) {
        if (texts.at(i) == "open()" && texts.at(i + 1) == "resetDevice()" &&
            texts.at(i + 2) == "setBaudRate(9600)")
            texts.erase(texts.begin() + i + 1, texts.begin() + i + 3);
    }
    return texts;
}

std::shared_ptr<Device> onlyDevice(const std::shared_ptr<USBFtdiIDriver>& pDriver)
{
    const USBDeviceList::DeviceList devices = USBDeviceList::enumerate(true, pDriver);
    // Null unless the grouped listing holds exactly one device, so the callers' QVERIFY fails on
    // zero or several.
    return devices.size() == 1 ? devices.first() : nullptr;
}

// Opens every socket of the only device at 500000 baud and closes them again.
bool openAndClose(const std::shared_ptr<USBFtdiIDriver>& pDriver)
{
    const std::shared_ptr<Device> pDevice = onlyDevice(pDriver);
    if (!pDevice)
        return false;
    // Stops at the first socket that fails to open, logs the message and reports false.
    for (const auto& pSocket : pDevice->sockets()) {
        const DeviceResult result = pSocket->open(500000);
        if (!result.isOk()) {
            qWarning("open: %s", qPrintable(result.message()));
            return false;
        }
    }
    pDevice->closeAllSockets();
    return true;
}

} // namespace

class LibFtdiDeviceLayerTest : public QObject
{
    Q_OBJECT

private slots:
    // Speeds up Idler waits twentyfold for each case; cleanup sets the factor back to 1.
    void init() { Idler::setTestSpeedUp(20); }
    void cleanup() { Idler::setTestSpeedUp(1); }

    void enumerationGroupsAsOnTheVirtualBus()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        bench.plug(5, QStringLiteral("ZVAH00901"), 1);
        bench.plug(6, QStringLiteral("ZVBP06701"), 2, QStringLiteral("Test station"));
        bench.plug(9, QStringLiteral("zvbp00101"), 3);
        // The grouped listing yields the two devices checked below, so the chip with the lowercase
        // serial is not among them.
        const USBDeviceList::DeviceList devices = USBDeviceList::enumerate(true, bench.pDriver);
        QCOMPARE(devices.size(), 2);
        QHash<QString, std::shared_ptr<Device>> bySerial;
        for (const auto& pDevice : devices)
            bySerial.insert(pDevice->serialNumber(), pDevice);
        QVERIFY(bySerial.contains("ZVAH00901"));
        const auto pStation = bySerial.value("ZVBP06701");
        QVERIFY(pStation);
        QCOMPARE(pStation->description(), QStringLiteral("Test station"));
        // The dual-channel chip groups into one device with a socket per channel.
        QCOMPARE(pStation->sockets().size(), 2);
        // The ungrouped listing has one entry more, 3 in all.
        QCOMPARE(USBDeviceList::enumerate(false, bench.pDriver).size(), 3);
    }

    // Each row names a chip type and a serial, and the test expects each row's open sequence to
    // differ accordingly.
    void openSequenceMatchesTheVirtualBus_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::addColumn<QString>("serial");
        QTest::newRow("R series, board A") << 5u << "ZVAH00901";
        QTest::newRow("R series, board D: CBUS pin, no parity") << 5u << "ZVDH00901";
        QTest::newRow("high-speed FIFO, board B: FIFO mode") << 8u << "ZVBH01601";
        QTest::newRow("high-speed FIFO, board C: no bit modes") << 8u << "ZVCH01601";
        QTest::newRow("X series") << 9u << "ZVBH05102";
        QTest::newRow("dual channel, board D: no flow control on B") << 6u << "ZVDP06701";
        QTest::newRow("dual channel, board B") << 6u << "ZVBP06701";
    }
    void openSequenceMatchesTheVirtualBus()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        QFETCH(QString, serial);

        // The same chip is first opened on the virtual bus, to record what that backend sends.
        auto pBus = std::make_shared<USBVirtualBus>();
        auto pVirtual =
            std::make_shared<USBVirtualChip>(chipType, serial, QStringLiteral("Lumen device"), 0x1000);
        pBus->plug(pVirtual);
        QVERIFY(openAndClose(pBus));

        // Then the same type and serial are opened through libftdi on the software bus.
        LibFtdiBench bench;
        const auto pChip = bench.plug(chipType, serial, 1);
        QVERIFY(openAndClose(bench.pDriver));

        for (int channel = 0; channel < pChip->interfaceCount(); ++channel) {
            // Per channel, the chip's log without libftdi's open extras must equal the wire view
            // of the virtual bus's calls.
            QCOMPARE(withoutOpenExtras(pChip->configTexts(channel)),
                     chipView(pVirtual->interface(channel)->configCalls()));
            // After the sockets are closed, the channel must be back with its kernel driver.
            QVERIFY(pChip->kernelDriverBound(channel));
        }
    }

    void bytesFlowThroughTheSockets()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(6, QStringLiteral("ZVBP06701"), 1);
        // Channel A answers each request byte 0x00 with a block of 300 counting bytes.
        class BlockStreamer : public USBVirtualIDeviceHandler
        {
        public:
            void attach(const USBVirtualPort& port) override { m_port = port; }
            void received(const QByteArray& bytes) override
            {
                // Bytes other than 0x00 are ignored, and each 0x00 yields one more block.
                for (char request : bytes) {
                    if (request != 0)
                        continue;
                    QByteArray block;
                    for (int i = 0; i < 300; ++i)
                        block.append(char(m_next++));
                    m_port.send(block);
                }
            }
            void configured(const USBFtdiConfigCall&) override {}

        private:
            USBVirtualPort m_port;
            int m_next = 0;
        };
        // Channel A streams blocks, and channel B echoes what it receives.
        pChip->channel(0)->setHandler(std::make_shared<BlockStreamer>());
        pChip->channel(1)->setHandler(std::make_shared<USBVirtualEchoHandler>());
        const std::shared_ptr<Device> pDevice = onlyDevice(bench.pDriver);
        QVERIFY(pDevice);
        for (const auto& pSocket : pDevice->sockets())
            QVERIFY(pSocket->open(500000).isOk());
        const auto pCommand = pDevice->primarySocket();
        pCommand->setTimeouts();
        // The test expects the primary socket on the echoing channel B: "ping" must come back
        // unchanged.
        pCommand->write(QByteArray("ping"));
        QCOMPARE(pCommand->read(4), QByteArray("ping"));
        const auto pStream = pDevice->socket(1);
        pStream->setTimeouts();
        // Reading 450 bytes with a block size of 300 spans more than one block, so the data must
        // arrive in order across block boundaries.
        pStream->setBlockSize(300);
        QByteArray blocks(450, char(0));
        QCOMPARE(pStream->read(blocks.data(), 450), 450);
        // Both sides wrap at 256: for example, i = 300 expects byte 44.
        for (int i = 0; i < 450; ++i)
            QCOMPARE(quint8(blocks.at(i)), quint8(i));
        pDevice->closeAllSockets();
    }

    void eepromProfilesOnTheXSeries()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(9, QStringLiteral("ZVBH05102"), 1);
        const std::shared_ptr<Device> pDevice = onlyDevice(bench.pDriver);
        QVERIFY(pDevice);
        QVERIFY(pDevice->primarySocket()->open(500000).isOk());
        // The log is cleared after opening, so configTexts(0) below holds only what the profiles
        // caused.
        pChip->channel(0)->clearLogs();
        const DeviceResult a = pDevice->applyEepromProfileA();
        QVERIFY2(a.isOk(), qPrintable(a.message()));
        QCOMPARE(pChip->eeprom().mid(0x1A, 4), QByteArray::fromHex("07070600"));
        QCOMPARE(quint8(pChip->eeprom().at(0)) & 0x07, 0x04);
        // Profile A needs exactly one port reset.
        QCOMPARE(bench.pTestbed->portResets(pChip), 1);
        const QStringList afterA = pChip->configTexts(0);
        QVERIFY(afterA.contains("cyclePort()"));
        // Reopened after the cycle and configured again, no flow control.
        QVERIFY(afterA.mid(afterA.indexOf("cyclePort()")).contains("setFlowControl(0x00, 0x00, 0x00)"));
        // The device layer reopens the socket after the cycle, so the socket reports open without
        // a new open call.
        QVERIFY(pDevice->primarySocket()->isOpen());
        // Profile B then writes its own bytes and reseals the image without another reset, so the
        // count stays at 1.
        const DeviceResult b = pDevice->applyEepromProfileB();
        QVERIFY2(b.isOk(), qPrintable(b.message()));
        QCOMPARE(pChip->eeprom().mid(0x1A, 4), QByteArray::fromHex("0E040504"));
        QCOMPARE(quint8(pChip->eeprom().at(0)) & 0x07, 0x05);
        QVERIFY(SoftFtdiEeprom::sealed(pChip->eeprom(), 9));
        QCOMPARE(bench.pTestbed->portResets(pChip), 1);
        pDevice->closeAllSockets();
    }

    // An unrelated chip listed first is unplugged between listing and connecting: the socket
    // still opens its own chip, or fails clearly once that is gone too, never the next one.
    void openFindsItsChipAfterTheListShifts()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        // The bus lists the chip plugged last first.
        const auto pNeighbour = bench.plug(5, QStringLiteral("ZVAH00902"), 1);
        const auto pTarget = bench.plug(5, QStringLiteral("ZVAH00901"), 2);
        const auto pUnrelated = bench.plug(5, QStringLiteral("K7Q2M9PL"), 3);
        // Given the bus order, the list reads K7Q2M9PL, ZVAH00901, ZVAH00902, so the target starts
        // at index 1.
        QVERIFY(bench.indexOf("K7Q2M9PL") < bench.indexOf("ZVAH00901"));
        std::shared_ptr<Device> pDevice;
        for (const auto& pListed : USBDeviceList::enumerate(true, bench.pDriver))
            pDevice = pListed->serialNumber() == "ZVAH00901" ? pListed : pDevice;
        QVERIFY(pDevice);

        bench.pTestbed->unplug(pUnrelated);
        // Re-listing after the unplug moves the target to index 0. Its stale index 1 would now
        // name ZVAH00902, so the open below must find its chip by serial.
        bench.list();
        const DeviceResult opened = pDevice->primarySocket()->open(500000);
        QVERIFY2(opened.isOk(), qPrintable(opened.message()));
        QVERIFY(pTarget->configTexts(0).contains("open()"));
        QVERIFY(!pNeighbour->configTexts(0).contains("open()"));
        pDevice->closeAllSockets();

        bench.pTestbed->unplug(pTarget);
        bench.list();
        // With the target gone too, the open must fail with this message, not open the neighbour
        // now sitting at its old index.
        QCOMPARE(pDevice->primarySocket()->open(500000).message(),
                 QStringLiteral("Device ZVAH00901 is no longer attached."));
        QVERIFY(!pNeighbour->configTexts(0).contains("open()"));
    }

    void usbIdentityWrite_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::newRow("R series") << 5u;
        QTest::newRow("high-speed FIFO") << 8u;
        QTest::newRow("dual channel") << 6u;
        QTest::newRow("X series") << 9u;
    }
    void usbIdentityWrite()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        LibFtdiBench bench;
        // The chip starts with a serial different from the one written below, so the new serial
        // can only come from the write.
        const auto pChip = bench.plug(chipType, QStringLiteral("ZVAHXXXXX"), 1);
        const std::shared_ptr<Device> pDevice = onlyDevice(bench.pDriver);
        QVERIFY(pDevice);
        DeviceUsbIdentity identity;
        identity.serialNumber = QStringLiteral("ZVAH009010042");
        identity.description = QStringLiteral("VYR-A HW1");
        identity.maxPower = 300;
        const DeviceResult result = pDevice->writeUsbIdentity(identity);
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        // The software chip's own parser is the reference: string 2 is checked against the serial,
        // and string 1 against the description.
        QCOMPARE(SoftFtdiEeprom::string(pChip->eeprom(), 2), QStringLiteral("ZVAH009010042"));
        QCOMPARE(SoftFtdiEeprom::string(pChip->eeprom(), 1), QStringLiteral("VYR-A HW1"));
        // The driver lists what a chip reported at enumeration, so the new serial shows only after
        // a replug.
        bench.pTestbed->replug(pChip);
        const std::shared_ptr<Device> pAgain = onlyDevice(bench.pDriver);
        QVERIFY(pAgain);
        QCOMPARE(pAgain->serialNumber(), QStringLiteral("ZVAH009010042"));
    }
};

TARVO_TEST_CLASS(LibFtdiDeviceLayerTest)
#include "LibFtdiDeviceLayerTest.moc"
