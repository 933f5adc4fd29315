/*
 * Tests DeviceHandshakeProtocol over a ProtocolFakeSocket, with the test playing the device by
 * scripting one reply per host write or by installing a responder. init gives each test a fresh
 * socket with a 100 ms read timeout and a protocol bound to it, and cleanup drops the protocol
 * before the socket. The tests cover synchronous execute (framing, status bytes, timeouts, stale
 * input, no socket) and posted requests that finish as events on a ProtocolEventSink. They also
 * cover refusals of packet-link features and a posted request that waits until a socket is set.
 */
#include "ProtocolEventSink.h"
#include "ProtocolFakeSocket.h"
#include "ProtocolTestRequest.h"
#include "TestRegistry.h"
#include "device/DeviceHandshakeProtocol.h"

#include <QTest>

namespace {
// Builds a byte array from int literals, each truncated to a char.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}
} // namespace

class ProtocolHandshakeTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<ProtocolFakeSocket> m_pSocket;
    std::unique_ptr<DeviceHandshakeProtocol> m_pProtocol;

private slots:
    void init()
    {
        m_pSocket = std::make_shared<ProtocolFakeSocket>();
        // A short timeout keeps the rows that expect a timeout quick.
        m_pSocket->setReadTimeoutMs(100);
        m_pProtocol = std::make_unique<DeviceHandshakeProtocol>();
        m_pProtocol->setSocket(m_pSocket);
    }

    void cleanup()
    {
        m_pProtocol.reset();
        m_pSocket.reset();
    }

    // Each row: the device's reply to each host write, and what the host must have written.
    void exchange_data()
    {
        // payload is sent after the opcode, expected is the answer length to read after a good
        // status, answer is what the request must hold afterwards, and error is the expected
        // message, empty on success.
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");

        // Every row uses opcode 0x29, so the host's first write is always this single byte.
        const QByteArray op = bytes({0x29});
        QTest::newRow("no payload: one status byte") << QByteArray() << 0 << QList<QByteArray>{bytes({0})}
                                                     << QList<QByteArray>{op} << QByteArray() << QString();
        // With a payload, the host writes the opcode, reads a status byte, writes the payload,
        // then reads a second status byte.
        QTest::newRow("payload: two status bytes")
            << bytes({7}) << 0 << QList<QByteArray>{bytes({0}), bytes({0})}
            << QList<QByteArray>{op, bytes({7})} << QByteArray() << QString();
        QTest::newRow("payload, second status missing")
            << bytes({7}) << 0 << QList<QByteArray>{bytes({0})} << QList<QByteArray>{op, bytes({7})}
            << QByteArray() << QStringLiteral("Communication timed out");
        // A nonzero first status stops the exchange before the payload is written; the message
        // names the status value.
        QTest::newRow("first status refuses: payload not sent")
            << bytes({7}) << 0 << QList<QByteArray>{bytes({1})} << QList<QByteArray>{op} << QByteArray()
            << QStringLiteral("Status 1");
        // Status 2 refuses even though three answer bytes follow, and answer stays empty, so data
        // after a refusal is not stored.
        QTest::newRow("second status refuses")
            << bytes({7}) << 3 << QList<QByteArray>{bytes({0}), bytes({2, 'a', 'b', 'c'})}
            << QList<QByteArray>{op, bytes({7})} << QByteArray() << QStringLiteral("Status 2");
        // With no payload, status 0 followed by the 3 expected bytes yields the answer abc.
        QTest::newRow("fixed answer") << QByteArray() << 3 << QList<QByteArray>{bytes({0, 'a', 'b', 'c'})}
                                      << QList<QByteArray>{op} << QByteArray("abc") << QString();
        // Only two of three answer bytes arrive, so the read times out and answer stays empty.
        QTest::newRow("answer short")
            << QByteArray() << 3 << QList<QByteArray>{bytes({0, 'a', 'b'})} << QList<QByteArray>{op}
            << QByteArray() << QStringLiteral("Communication timed out");
    }

    void exchange()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, expected);
        QFETCH(QList<QByteArray>, replies);
        QFETCH(QString, error);
        m_pSocket->scriptReplies(replies);
        auto request = std::make_shared<ProtocolTestRequest>(0x29, payload, expected);
        const DeviceResult result = m_pProtocol->execute(request);
        QCOMPARE(result.message(), error);
        // Success must match exactly the rows that expect no error message.
        QCOMPARE(result.isOk(), error.isEmpty());
        QTEST(m_pSocket->writes(), "writes");
        QTEST(request->receivedData(), "answer");
        QVERIFY(request->isFinished());
        // The request is finished even on failure, and it stores the same result that execute
        // returned.
        QCOMPARE(request->result(), result);
    }

    void requestReadsItsOwnAnswer()
    {
        m_pSocket->scriptReplies({bytes({0, 2, 'h', 'i'})});
        auto request = std::make_shared<ProtocolTestRequest>(0x70);
        // After status 0 the reply holds 2, h, i and the request ends with hi, so with a custom
        // response the request reads its own answer.
        request->setCustomResponse(0);
        QVERIFY(m_pProtocol->execute(request).isOk());
        QCOMPARE(request->receivedData(), QByteArray("hi"));
    }

    void unframedRequestReadsNothing()
    {
        auto request = std::make_shared<ProtocolTestRequest>(0x03, bytes({1, 2}));
        // An unframed request writes the opcode and payload as two separate writes and reads
        // nothing back, so the scripted byte stays in input.
        request->setUnframed(true);
        m_pSocket->scriptReplies({bytes({0x55})});
        QVERIFY(m_pProtocol->execute(request).isOk());
        QCOMPARE(m_pSocket->writes(), (QList<QByteArray>{bytes({3}), bytes({1, 2})}));
        QCOMPARE(m_pSocket->pendingInput(), 1);
    }

    void staleInputFailsOneRequestThenTheLineIsClean()
    {
        // Bytes waiting before any write make the request fail without writing, and they are
        // purged so the next request sees a clean line.
        m_pSocket->feed(bytes({0xAA, 0xBB}));
        auto first = std::make_shared<ProtocolTestRequest>(0x29);
        QCOMPARE(m_pProtocol->execute(first).message(), QStringLiteral("Unexpected received data."));
        QVERIFY(m_pSocket->writes().isEmpty());
        QCOMPARE(m_pSocket->pendingInput(), 0);

        m_pSocket->scriptReplies({bytes({0})});
        auto second = std::make_shared<ProtocolTestRequest>(0x29);
        QVERIFY(m_pProtocol->execute(second).isOk());
    }

    void noSocket()
    {
        // With no socket, execute refuses with its own message instead of touching a socket.
        m_pProtocol->setSocket(nullptr);
        QCOMPARE(m_pProtocol->execute(std::make_shared<ProtocolTestRequest>(1)).message(),
                 QStringLiteral("Device not open."));
    }

    void postedRequestsRunInOrderWithEvents()
    {
        ProtocolEventSink sink;
        // The responder echoes each single-byte opcode after a 0 status, so 0x41 answers A and
        // 0x42 answers B.
        m_pSocket->setResponder([](const QByteArray& written) {
            return written.size() == 1 ? bytes({0, written.at(0)}) : QByteArray();
        });
        auto a = std::make_shared<ProtocolTestRequest>(0x41, QByteArray(), 1);
        auto b = std::make_shared<ProtocolTestRequest>(0x42, QByteArray(), 1);
        m_pProtocol->post(a, &sink);
        m_pProtocol->post(b, &sink);
        // Events arrive in posting order, each carrying its request's id.
        QTRY_COMPARE(sink.received.size(), 2);
        QCOMPARE(sink.received[0].requestId, a->id());
        QCOMPARE(sink.received[0].payload, QByteArray("A"));
        QCOMPARE(sink.received[1].requestId, b->id());
        QCOMPARE(sink.received[1].payload, QByteArray("B"));
        QCOMPARE(sink.received[1].type, int(DeviceRequestEvent::Type));
        // The worker stays running after going idle until stop is called.
        m_pProtocol->waitUntilIdle();
        QVERIFY(m_pProtocol->isRunning());
        QVERIFY(m_pProtocol->stop());
        QVERIFY(!m_pProtocol->isRunning());
    }

    // Operations of the packet link answer a refusal in release builds too, and touch no wire.
    void packetOnlyOperationsRefuse()
    {
        // Swallows any Qt messages the following calls emit; the previous handler is restored
        // right after them.
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        const DeviceResult raw = m_pProtocol->sendRaw("data", false, 0x30, 0x41, 0x42);
        ProtocolEventSink sink;
        m_pProtocol->setErrorReceiver(&sink);
        m_pProtocol->addStreamClient(3, &sink);
        m_pProtocol->removeStreamClient(3);
        m_pProtocol->setStreamReader(nullptr);
        m_pProtocol->setDirectPacketHandler(nullptr);
        qInstallMessageHandler(previous);

        QVERIFY(!raw.isOk());
        QCOMPARE(raw.message(), QStringLiteral("Raw data is not supported on a handshake link."));
        // Exactly two error events reach the sink: the error-receiver refusal first, then the
        // streaming refusal.
        QTRY_COMPARE(sink.count(DevicePacketErrorEvent::Type), 2);
        QCOMPARE(sink.received.first().result.message(),
                 QStringLiteral("An error receiver is not supported on a handshake link."));
        QCOMPARE(sink.received.last().result.message(),
                 QStringLiteral("Streaming is not supported on a handshake link."));
        QVERIFY(m_pSocket->writes().isEmpty());
    }

    void postWithoutSocketWaitsForOne()
    {
        ProtocolEventSink sink;
        // The request is posted with no socket set, so the worker ends with the request
        // unfinished; setting the socket later lets it run and deliver one successful event.
        m_pProtocol->setSocket(nullptr);
        m_pSocket->scriptReplies({bytes({0})});
        auto request = std::make_shared<ProtocolTestRequest>(0x29);
        m_pProtocol->post(request, &sink);
        QTRY_VERIFY(!m_pProtocol->isRunning());
        QVERIFY(!request->isFinished());

        m_pProtocol->setSocket(m_pSocket);
        QTRY_COMPARE(sink.received.size(), 1);
        QVERIFY(sink.received[0].result.isOk());
    }
};

TARVO_TEST_CLASS(ProtocolHandshakeTest)
#include "ProtocolHandshakeTest.moc"
