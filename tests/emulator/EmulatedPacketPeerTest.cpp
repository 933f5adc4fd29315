/*
 * Drives EmulatedPacketPeer through EmulatorWire the way a host would. Framed requests go in, and
 * replies come back keyed by request id, with a status byte and a payload. pushStream sends
 * packets the host did not ask for, in several header formats, or refuses them. The last test
 * points the same framing at an EmulatedTestStation and checks its bootloader commands.
 */
#include "EmulatorWire.h"
#include "TestRegistry.h"
#include "emulator/EmulatedTestStation.h"

#include <QTest>
#include <QtEndian>

namespace {
// Builds an 8-byte header from type 0x05, a little-endian 32-bit id, the opcode and a
// little-endian 16-bit payload length, then appends the payload; id 0x01020304 goes out as 04 03
// 02 01.
QByteArray request(quint32 id, quint8 opcode, const QByteArray& payload)
{
    QByteArray packet(8, '\0');
    packet[0] = 0x05;
    qToLittleEndian(id, packet.data() + 1);
    packet[5] = char(opcode);
    qToLittleEndian(quint16(payload.size()), packet.data() + 6);
    return packet + payload;
}
} // namespace

class EmulatedPacketPeerTest : public QObject
{
    Q_OBJECT

private slots:
    void answersByIdWithStatusAndPayload()
    {
        auto peer = std::make_shared<EmulatedPacketPeer>();
        peer->setCommand(0x30, [](const QByteArray& payload) {
            return EmulatedPacketPeer::Reply{0x00, payload + "!", false};
        });
        peer->setCommand(0x31, [](const QByteArray&) { return EmulatedPacketPeer::Reply{0x02, "xy", true}; });
        EmulatorWire wire(peer);

        // The type-5 reply echoes the id, carries status 0 and length 3 for "ab!".
        QCOMPARE(wire.exchange(request(0x01020304, 0x30, "ab")), QByteArray("\x05\x04\x03\x02\x01\x00\x03\x00"
                                                                            "ab!",
                                                                            11));
        // A reply whose third field is true comes as type 0x0A, with two zero bytes after the
        // length, making a 10-byte header.
        QCOMPARE(wire.exchange(request(7, 0x31, QByteArray())),
                 QByteArray("\x0A\x07\x00\x00\x00\x02\x02\x00\x00\x00"
                            "xy",
                            12));
        // An opcode with no handler gets status 0x01 and no payload, yet still counts as served,
        // which makes 3.
        QCOMPARE(wire.exchange(request(8, 0x99, "zz")), QByteArray("\x05\x08\x00\x00\x00\x01\x00\x00", 8));
        QCOMPARE(peer->requestsServed(), 3);
    }

    void requestSplitAcrossWritesAndNoiseSkipped()
    {
        auto peer = std::make_shared<EmulatedPacketPeer>();
        peer->setCommand(0x30, [](const QByteArray& payload) {
            return EmulatedPacketPeer::Reply{0, payload, false};
        });
        EmulatorWire wire(peer);
        const QByteArray packet = request(9, 0x30, "data");
        // Leading bytes that cannot start a request are dropped, and a header cut after its id
        // gets no reply until the rest arrives.
        QCOMPARE(wire.exchange(QByteArray("\x00\x33", 2) + packet.left(5)), QByteArray());
        QCOMPARE(wire.exchange(packet.mid(5)), QByteArray("\x05\x09\x00\x00\x00\x00\x04\x00"
                                                          "data",
                                                          12));
    }

    void pushesStreamPackets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("wire");

        // Type 5 and type 10 packets carry id 77 (0x4D) and status 0 like replies; type 7 has a
        // one-byte length, so 256 bytes cannot go; type 8 sends a 16-bit type and 16-bit length
        // twice.
        QTest::newRow("type 5") << 5 << QByteArray("s") << QByteArray("\x05\x4D\x00\x00\x00\x00\x01\x00s", 9);
        QTest::newRow("type 10") << 10 << QByteArray("s")
                                 << QByteArray("\x0A\x4D\x00\x00\x00\x00\x01\x00\x00\x00s", 11);
        QTest::newRow("type 7") << 7 << QByteArray("st") << QByteArray("\x07\x02st", 4);
        QTest::newRow("type 8") << 8 << QByteArray("st")
                                << QByteArray("\x08\x00\x02\x00\x08\x00\x02\x00st", 10);
        QTest::newRow("type 7 too long") << 7 << QByteArray(256, 'x') << QByteArray();
        QTest::newRow("type 6 is no device packet") << 6 << QByteArray("s") << QByteArray();
    }

    void pushesStreamPackets()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, wire);
        auto peer = std::make_shared<EmulatedPacketPeer>();
        EmulatorWire host(peer);
        // pushStream returns true exactly when bytes were queued for the host.
        QCOMPARE(peer->pushStream(quint8(type), 77, payload), !wire.isEmpty());
        QCOMPARE(host.pending(), wire);
    }

    void stationAnswersItsBootloaderCommands()
    {
        EmulatedDeviceConfig config;
        config.pageSize = 128;
        config.memorySize = 1024;
        config.infoSerial = QStringLiteral("ZVBH067010001");
        auto station = std::make_shared<EmulatedTestStation>(config);
        EmulatorWire wire(station);
        // Opcode 0x70 answers the page size as two big-endian bytes: 0x00 0x80 is the configured
        // 128.
        QCOMPARE(wire.exchange(request(101, 0x70, QByteArray())),
                 QByteArray("\x05\x65\x00\x00\x00\x00\x02\x00\x00\x80", 10));
        // The prepare command answers with a bare 8-byte header.
        QCOMPARE(wire.exchange(request(102, 0x73, QByteArray())).size(), 8);
        const QByteArray page = wire.exchange(request(103, 0x64, QByteArray()));
        // The page read returns the 128-byte page and then a two-byte trailer, which is 0xFF 0xFF
        // with the default config; the serial sits at offset 44 of the page.
        QCOMPARE(page.size(), 8 + 128 + 2);
        QCOMPARE(page.mid(8, 3), QByteArray("\x35\x72\xD1"));
        QCOMPARE(page.mid(8 + 44, 13), QByteArray("ZVBH067010001"));
        QCOMPARE(page.right(2), QByteArray("\xFF\xFF"));
    }
};

TARVO_TEST_CLASS(EmulatedPacketPeerTest)
#include "EmulatedPacketPeerTest.moc"
