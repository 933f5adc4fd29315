/*
 * Talks to EmulatedVYRDevice's bootloader through EmulatorWire with no packet framing: each opcode
 * is one byte, answered by a status byte and any data. The tests cover the built-in commands and
 * the information page a page read returns. They also cover commands added with setCommand that
 * gather a payload across writes, a handler's Busy status, and a purge dropping a half-received
 * command.
 */
#include "emulator/EmulatedVYRDevice.h"

#include "EmulatorWire.h"
#include "TestRegistry.h"

#include <QTest>

namespace {
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Default config for a fixed serial with the memory cut to 4096 bytes; extendedInfo picks the
// longer page-size answer.
EmulatedDeviceConfig config(bool extended = false)
{
    EmulatedDeviceConfig c = EmulatedDeviceConfig::fromJson(QJsonObject(), QStringLiteral("ZVCH016020001"));
    c.extendedInfo = extended;
    c.memorySize = 4096;
    return c;
}
} // namespace

class EmulatedVYRDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void bootloaderCommands_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answer");

        // Status 0x00, then the page size big-endian: 0x01 0x00 is 256.
        QTest::newRow("page size, 2 bytes") << false << bytes({0x70}) << bytes({0x00, 0x01, 0x00});
        QTest::newRow("page size, 4 bytes") << true << bytes({0x70}) << bytes({0x00, 0xFF, 0x01, 0x00, 0x01});
        QTest::newRow("prepare") << false << bytes({0x73}) << bytes({0x00});
        QTest::newRow("unknown opcode") << false << bytes({0x99}) << bytes({0x01});
        // Opcodes in one write are answered in order: the prepare's 0x00, then the page-size
        // answer.
        QTest::newRow("two opcodes in one write")
            << false << bytes({0x73, 0x70}) << bytes({0x00, 0x00, 0x01, 0x00});
    }

    void bootloaderCommands()
    {
        QFETCH(bool, extended);
        QFETCH(QByteArray, sent);
        EmulatorWire wire(std::make_shared<EmulatedVYRDevice>(config(extended)));
        QTEST(wire.exchange(sent), "answer");
    }

    void pageReadAnswersTheInformationPage()
    {
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        EmulatorWire wire(device);
        QCOMPARE(wire.exchange(bytes({0x73})), bytes({0x00}));
        const QByteArray answer = wire.exchange(bytes({0x64}));
        // A status byte, the 256-byte page and the two trailer bytes.
        QCOMPARE(answer.size(), 1 + 256 + 2);
        QCOMPARE(answer.left(5), bytes({0x00, 0x35, 0x72, 0xD1, 0x01}));
        QCOMPARE(answer.mid(1 + 44, 13), QByteArray("ZVCH016020001"));
        QCOMPARE(answer.mid(1 + 60, 4), bytes({0x00, 16, 0x00, 2}));
        QCOMPARE(answer.right(2), bytes({0xFF, 0xFF}));
        // The page read returns the memory's last page, where the device holds its information
        // page.
        QCOMPARE(answer.mid(1, 256), device->memory()->page(device->memory()->pageCount() - 1));
    }

    void commandsWithPayload()
    {
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        QByteArray seen;
        // With the first field true the opcode gets 0x00 at once; two payload bytes are then
        // gathered over the next writes, and the handler's reply goes out as its status followed
        // by its data.
        device->setCommand(0x26,
                           {true, [] { return 2; },
                            [&seen](const QByteArray& payload) {
                                seen = payload;
                                return EmulatedVYRDevice::Reply{EmulatedVYRDevice::Ok, QByteArray("ok")};
                            }});
        // With the first field false the opcode gets no immediate answer, and a default Reply
        // sends nothing once both payload bytes are in.
        device->setCommand(0x13, {false, [] { return 2; },
                                  [&seen](const QByteArray& payload) {
                                      seen = payload;
                                      return EmulatedVYRDevice::Reply();
                                  }});
        EmulatorWire wire(device);
        QCOMPARE(wire.exchange(bytes({0x26})), bytes({0x00}));
        QCOMPARE(wire.exchange(bytes({0x05})), QByteArray());
        QCOMPARE(wire.exchange(bytes({0x06})), QByteArray("\x00ok", 3));
        QCOMPARE(seen, bytes({0x05, 0x06}));

        QCOMPARE(wire.exchange(bytes({0x13, 0x00, 0x07})), QByteArray());
        QCOMPARE(seen, bytes({0x00, 0x07}));
        // Prepare is answered normally, so after 0x13's payload the device reads opcodes again.
        QCOMPARE(wire.exchange(bytes({0x73})), bytes({0x00}));
    }

    void failingCommandSendsNoAnswer()
    {
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        device->setCommand(0x29,
                           {true, nullptr, [](const QByteArray&) {
                                return EmulatedVYRDevice::Reply{EmulatedVYRDevice::Busy, QByteArray("data")};
                            }});
        EmulatorWire wire(device);
        QCOMPARE(wire.exchange(bytes({0x29})), bytes({0x02}));
    }

    void purgeAbandonsACommandHalfReceived()
    {
        auto device = std::make_shared<EmulatedVYRDevice>(config());
        device->setCommand(
            0x26, {true, [] { return 1; }, [](const QByteArray&) { return EmulatedVYRDevice::Reply(); }});
        EmulatorWire wire(device);
        QCOMPARE(wire.exchange(bytes({0x26})), bytes({0x00}));
        // Without the purge, 0x70 would be taken as the one payload byte 0x26 still waits for;
        // after it, 0x70 is read as an opcode.
        wire.configure(USBFtdiConfigCall::Purge, {3});
        QCOMPARE(wire.exchange(bytes({0x70})), bytes({0x00, 0x01, 0x00}));
    }
};

TARVO_TEST_CLASS(EmulatedVYRDeviceTest)
#include "EmulatedVYRDeviceTest.moc"
