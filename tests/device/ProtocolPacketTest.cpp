/*
 * Exercises DevicePacketProtocol and DevicePacketReader against a ProtocolFakeSocket, with
 * ProtocolPackets building the device-side bytes and ProtocolTestRequest serving as the command.
 * init() gives each test a fresh socket with a 150 ms read timeout and a fresh protocol bound to
 * it, and Idler runs sped up by SpeedUp for the whole case. Synchronous tests call
 * DevicePacketReader::read or execute directly. Threaded tests post requests or start the loop,
 * then wait with QTRY_* for events at a ProtocolEventSink. A responder built with answering()
 * turns each written request packet into a device answer carrying that request's id.
 */
#include "ProtocolEventSink.h"
#include "ProtocolFakeSocket.h"
#include "ProtocolPackets.h"
#include "ProtocolTestRequest.h"
#include "TestRegistry.h"
#include "device/DevicePacketProtocol.h"
#include "device/DevicePacketReader.h"
#include "device/Idler.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTest>

using namespace ProtocolPackets;

namespace {

// Factor handed to Idler::setTestSpeedUp in initTestCase; cleanupTestCase puts it back to 1.
const int SpeedUp = 8;

// Reads the little-endian 32-bit id at offsets 1 to 4, where ProtocolPackets::request puts it
// after the type byte; callers check the size with isRequestPacket first.
quint32 requestIdOf(const QByteArray& written)
{
    return qFromLittleEndian<quint32>(written.constData() + 1);
}

// A write counts as a request only if it starts with type 0x05 and holds the full 8-byte header
// (type 1, id 4, opcode 1, length 2). Unframed writes and raw-transfer chunks fail this test, so
// they get no answer.
bool isRequestPacket(const QByteArray& written)
{
    return written.size() >= 8 && written.at(0) == 0x05;
}

// Answers every request packet with `answer(id)`.
ProtocolFakeSocket::Responder answering(std::function<QByteArray(quint32)> answer)
{
    // The answer function is captured by value so the responder stays usable after the caller's
    // lambda is gone; non-request writes map to an empty QByteArray.
    return [answer](const QByteArray& written) {
        return isRequestPacket(written) ? answer(requestIdOf(written)) : QByteArray();
    };
}

// Records every callback under its mutex, because the protocol calls it from its own thread while
// the test thread reads through get(). It claims only packet id 55 through wantsPacket, so a
// packet with id 56 must not reach handlePacket.
class RecordingHandler : public DeviceIProtocol::IDirectPacketHandler
{
public:
    void requestCompleted(const DeviceIProtocol::QueueEntry& entry, const DeviceResult& result) override
    {
        QMutexLocker lock(&mutex);
        completed.append(qMakePair(entry.requestId, result));
    }
    void communicationError(const DeviceResult& result, const DeviceEventTarget& receiver) override
    {
        QMutexLocker lock(&mutex);
        errors.append(result);
        errorReceiver = receiver;
    }
    void handlePacket(int id, const QByteArray& payload) override
    {
        QMutexLocker lock(&mutex);
        packets.append(qMakePair(id, payload));
    }
    bool wantsPacket(int id) override { return id == 55; }

    // Returns a copy of one of this object's own fields, taken while the mutex is held, so the
    // test never reads a list while the protocol thread is appending to it.
    template <typename T> T get(const T& member)
    {
        QMutexLocker lock(&mutex);
        return member;
    }

    QMutex mutex;
    QList<QPair<int, DeviceResult>> completed;
    QList<DeviceResult> errors;
    DeviceEventTarget errorReceiver;
    QList<QPair<int, QByteArray>> packets;
};

// Takes at most 64 bytes per call and appends them to consumed. It reports true only when bytes
// arrived, and it parses nothing, so bytes the built-in reader would reject pass through
// untouched.
class SwallowingReader : public DeviceIProtocol::IStreamReader
{
public:
    bool read(DeviceISocket& socket) override
    {
        QByteArray chunk;
        socket.readAvailable(chunk, 64);
        QMutexLocker lock(&mutex);
        consumed += chunk;
        return !chunk.isEmpty();
    }
    QByteArray taken()
    {
        QMutexLocker lock(&mutex);
        return consumed;
    }

    QMutex mutex;
    QByteArray consumed;
};

} // namespace

class ProtocolPacketTest : public QObject
{
    Q_OBJECT

private:
    // The same socket object is handed to the protocol through setSocket; the test keeps its own
    // handle to feed input and inspect writes.
    std::shared_ptr<ProtocolFakeSocket> m_pSocket;
    std::unique_ptr<DevicePacketProtocol> m_pProtocol;

private slots:
    void initTestCase() { Idler::setTestSpeedUp(SpeedUp); }
    void cleanupTestCase() { Idler::setTestSpeedUp(1); }

    void init()
    {
        m_pSocket = std::make_shared<ProtocolFakeSocket>();
        // The timeout rows of the reader table and lateAnswerIsDropped rely on a read giving up
        // after 150 ms when no bytes arrive.
        m_pSocket->setReadTimeoutMs(150);
        m_pProtocol = std::make_unique<DevicePacketProtocol>();
        m_pProtocol->setSocket(m_pSocket);
    }

    void cleanup()
    {
        // The protocol is released first, so it never outlives the socket the test gave it.
        m_pProtocol.reset();
        m_pSocket.reset();
    }

    // Each row either describes a packet the reader must return field by field, or gives the exact
    // message the thrown DeviceResult must carry; an empty error means success is expected.
    void readerParsesOrRejects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("error");

        const QByteArray big(300, 'w');
        QTest::newRow("type 5") << response(0x01020304, 3, "abc") << 5 << quint32(0x01020304) << 3
                                << QByteArray("abc") << QString();
        QTest::newRow("type 10") << longResponse(9, 0, big) << 10 << quint32(9) << 0 << big << QString();
        QTest::newRow("type 7") << shortStream("xyz") << 7 << quint32(0) << 0 << QByteArray("xyz")
                                << QString();
        QTest::newRow("type 8") << checkedStream("data") << 8 << quint32(0) << 0 << QByteArray("data")
                                << QString();
        QTest::newRow("type 8 empty")
            << checkedStream(QByteArray()) << 8 << quint32(0) << 0 << QByteArray() << QString();
        // checkedStream XORs 0x100 into the repeated header word. For payload "d" the head word is
        // 0x00010008 and the repeat is 0x00010108, and the message shows their difference,
        // 00000100.
        QTest::newRow("type 8 repeat differs in bit 8")
            << checkedStream("d", 0x100) << 0 << quint32(0) << 0 << QByteArray()
            << QStringLiteral("Header checksum (00000100) failed.");
        QTest::newRow("first byte 0x06") << QByteArray("\x06\x00", 2) << 0 << quint32(0) << 0 << QByteArray()
                                         << QStringLiteral("Communication stream is corrupted.");
        // Type 10 carries a 32-bit length; 0xFFFFFFF0 is 4294967280, which is above the
        // 1048576-byte limit, so the packet is rejected on its length alone with no payload fed.
        QTest::newRow("type 10 length no buffer holds")
            << QByteArray(1, 0x0A) + u32(1) + QByteArray(1, 0) + u32(0xFFFFFFF0) << 0 << quint32(0) << 0
            << QByteArray() << QStringLiteral("Packet length 4294967280 exceeds the limit of 1048576 bytes.");
        // Keeps 10 bytes: the 8-byte header that declares 6 payload bytes, plus only 2 of them, so
        // the read runs into the 150 ms timeout.
        QTest::newRow("payload shorter than its header says")
            << response(1, 0, "abcdef").left(10) << 0 << quint32(0) << 0 << QByteArray()
            << QStringLiteral("Communication timed out");
        // Only two of the eight header bytes arrive, which also ends in the timeout message.
        QTest::newRow("header cut short") << QByteArray("\x05\x01", 2) << 0 << quint32(0) << 0 << QByteArray()
                                          << QStringLiteral("Communication timed out");
    }

    // On success every fed byte must have been consumed. On failure the thrown DeviceResult must
    // carry the row's message at Error severity. A row that expects an error but parses anyway
    // fails at QVERIFY2.
    void readerParsesOrRejects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        m_pSocket->feed(bytes);
        try {
            const DevicePacket packet = DevicePacketReader::read(*m_pSocket);
            QVERIFY2(error.isEmpty(), "a bad packet was accepted");
            QTEST(int(packet.type), "type");
            QTEST(packet.id, "id");
            QTEST(int(packet.status), "status");
            QTEST(packet.payload, "payload");
            QCOMPARE(m_pSocket->pendingInput(), 0);
        } catch (const DeviceResult& failure) {
            QCOMPARE(failure.message(), error);
            QCOMPARE(failure.severity(), int(DeviceResult::Error));
        }
    }

    // expected is the payload length the request demands. custom at 0 or above switches to the
    // request's custom answer with that minimum length. longForm answers with a type 10 packet
    // instead of type 5.
    void executeJudgesTheAnswer_data()
    {
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("custom");
        QTest::addColumn<QByteArray>("answerPayload");
        QTest::addColumn<int>("answerStatus");
        QTest::addColumn<bool>("longForm");
        QTest::addColumn<QString>("error");

        QTest::newRow("exact answer") << 4 << -1 << QByteArray("wxyz") << 0 << false << QString();
        QTest::newRow("long answer") << 4 << -1 << QByteArray("wxyz") << 0 << true << QString();
        QTest::newRow("one byte short")
            << 4 << -1 << QByteArray("wxy") << 0 << false << QStringLiteral("Unexpected packet length.");
        QTest::newRow("one byte long")
            << 4 << -1 << QByteArray("wxyz!") << 0 << false << QStringLiteral("Unexpected packet length.");
        QTest::newRow("status failure")
            << 4 << -1 << QByteArray("wxyz") << 2 << false << QStringLiteral("Status 2");
        // With a custom answer, ProtocolTestRequest::processResponse judges the payload: "abc" has
        // 3 bytes, which passes a minimum of 2 but fails a minimum of 5 with "Too short".
        QTest::newRow("custom answer") << 0 << 2 << QByteArray("abc") << 0 << false << QString();
        QTest::newRow("custom answer refused")
            << 0 << 5 << QByteArray("abc") << 0 << false << QStringLiteral("Too short");
    }

    void executeJudgesTheAnswer()
    {
        QFETCH(int, expected);
        QFETCH(int, custom);
        QFETCH(QByteArray, answerPayload);
        QFETCH(int, answerStatus);
        QFETCH(bool, longForm);
        QFETCH(QString, error);

        // The answer reuses the id of the written request, so it always matches the request in
        // flight. The by-reference captures stay valid because execute runs synchronously inside
        // this scope.
        m_pSocket->setResponder(answering([&](quint32 id) {
            return longForm ? longResponse(id, quint8(answerStatus), answerPayload)
                            : response(id, quint8(answerStatus), answerPayload);
        }));
        auto request = std::make_shared<ProtocolTestRequest>(0x21, QByteArray("pq"), expected);
        if (custom >= 0)
            request->setCustomResponse(custom);
        const DeviceResult result = m_pProtocol->execute(request);

        // Exactly one write is expected: the framed packet carrying the request's own id, opcode
        // 0x21 and payload "pq".
        QCOMPARE(m_pSocket->writes(),
                 QList<QByteArray>{ProtocolPackets::request(quint32(request->id()), 0x21, "pq")});
        QCOMPARE(result.message(), error);
        QCOMPARE(result.isOk(), error.isEmpty());
        QVERIFY(request->isFinished());
        QCOMPARE(request->result(), result);
        // Received data is kept only when the answer is accepted; a rejected length, status or
        // custom check leaves it empty.
        QCOMPARE(request->receivedData(), error.isEmpty() ? answerPayload : QByteArray());
    }

    // 65536 bytes cannot fit the 16-bit length field, whose maximum is 65535, so execute fails
    // before writing anything. Without a socket, the failure is both returned and stored on the
    // request.
    void executeWithoutSocketOrWithOversizedPayloadFails()
    {
        auto oversized = std::make_shared<ProtocolTestRequest>(1, QByteArray(0x10000, 'x'));
        QCOMPARE(m_pProtocol->execute(oversized).message(),
                 QStringLiteral("Request payload of 65536 bytes exceeds the packet limit of 65535 bytes."));
        QVERIFY(m_pSocket->writes().isEmpty());

        m_pProtocol->setSocket(nullptr);
        auto request = std::make_shared<ProtocolTestRequest>(1);
        QCOMPARE(m_pProtocol->execute(request).message(), QStringLiteral("Invalid communication handle."));
        QCOMPARE(request->result().message(), QStringLiteral("Invalid communication handle."));
    }

    // An unframed request goes out as the bare opcode byte and then the payload, in two separate
    // writes, and execute returns ok without reading any answer.
    void unframedRequestIsWrittenWithoutWaiting()
    {
        auto request = std::make_shared<ProtocolTestRequest>(0x03, QByteArray("\x01\x02", 2));
        request->setUnframed(true);
        QVERIFY(m_pProtocol->execute(request).isOk());
        QCOMPARE(m_pSocket->writes(), (QList<QByteArray>{QByteArray(1, 0x03), QByteArray("\x01\x02", 2)}));
        QVERIFY(request->isFinished());
    }

    // 0x06 is not a packet start, so the loop reports corruption once to the error receiver,
    // closes the socket once and stops. The trailing 0x05 bytes never produce a second event,
    // which the 100 ms wait confirms.
    void corruptFirstByteEndsTheThreadWithOneErrorEvent()
    {
        ProtocolEventSink sink;
        m_pProtocol->setErrorReceiver(&sink);
        m_pProtocol->start();
        QTRY_VERIFY(m_pProtocol->isRunning());
        m_pSocket->feed(QByteArray("\x06\x05\x05", 3));
        QTRY_COMPARE(sink.count(DevicePacketErrorEvent::Type), 1);
        QTRY_VERIFY(!m_pProtocol->isRunning());
        QCOMPARE(sink.received.first().result.message(),
                 QStringLiteral("Communication stream is corrupted."));
        QCOMPARE(m_pSocket->closeCount(), 1);
        QTest::qWait(100);
        QCOMPARE(sink.received.size(), 1);
    }

    // Both requests demand 4 bytes. a's answer has only 3, so only a fails with the length error;
    // b still completes with "abcd", events arrive in post order, and the thread keeps running
    // until idle.
    void shortAnswerFailsOnlyThatRequest()
    {
        ProtocolEventSink sink;
        auto a = std::make_shared<ProtocolTestRequest>(0x10, QByteArray(), 4);
        auto b = std::make_shared<ProtocolTestRequest>(0x11, QByteArray(), 4);
        const quint32 idA = quint32(a->id());
        m_pSocket->setResponder(answering([idA](quint32 id) {
            return response(id, 0, id == idA ? QByteArray("abc") : QByteArray("abcd"));
        }));
        m_pProtocol->post(a, &sink);
        m_pProtocol->post(b, &sink);
        QTRY_COMPARE(sink.received.size(), 2);
        QCOMPARE(sink.received[0].requestId, a->id());
        QCOMPARE(sink.received[0].result.message(), QStringLiteral("Unexpected packet length."));
        QCOMPARE(sink.received[1].requestId, b->id());
        QVERIFY(sink.received[1].result.isOk());
        QCOMPARE(sink.received[1].payload, QByteArray("abcd"));
        QVERIFY(m_pProtocol->isRunning());
        m_pProtocol->waitUntilIdle();
        QVERIFY(m_pProtocol->isIdle());
    }

    // The request gets no answer and times out. Its answer, fed afterwards, is consumed without
    // filling the request's data and without reaching the stream client for id 0, and the next
    // request still gets its own answer.
    void lateAnswerIsDropped()
    {
        ProtocolEventSink sink;
        m_pProtocol->addStreamClient(0, &sink);
        auto late = std::make_shared<ProtocolTestRequest>(0x10, QByteArray(), 2);
        m_pProtocol->post(late, &sink);
        QTRY_COMPARE_WITH_TIMEOUT(sink.received.size(), 1, 3000);
        QCOMPARE(sink.received[0].result.message(), QStringLiteral("Communication timed out"));

        m_pSocket->feed(response(quint32(late->id()), 0, "ok"));
        QTRY_COMPARE(m_pSocket->pendingInput(), 0);
        auto next = std::make_shared<ProtocolTestRequest>(0x11, QByteArray(), 2);
        m_pSocket->setResponder(answering([](quint32 id) { return response(id, 0, "hi"); }));
        m_pProtocol->post(next, &sink);
        QTRY_COMPARE(sink.received.size(), 2);
        QVERIFY(sink.received[1].result.isOk());
        QVERIFY(late->receivedData().isEmpty());
        QCOMPARE(sink.count(DevicePacketStreamEvent::Type), 0);
    }

    // The responder answers the request with a packet whose id is 77, so that packet goes to the
    // stream client for 77 while the request stays unfinished. A packet with the request's id then
    // finishes it. After removeStreamClient, further id-77 packets are consumed but delivered to
    // nobody.
    void streamPacketReachesItsClientWhileARequestWaits()
    {
        ProtocolEventSink requests;
        ProtocolEventSink stream;
        m_pProtocol->addStreamClient(77, &stream);
        m_pSocket->setResponder(answering([](quint32) { return response(77, 0, "sample"); }));
        auto request = std::make_shared<ProtocolTestRequest>(0x20, QByteArray(), 1);
        m_pProtocol->post(request, &requests);

        QTRY_COMPARE(stream.received.size(), 1);
        QCOMPARE(stream.received[0].type, int(DevicePacketStreamEvent::Type));
        QCOMPARE(stream.received[0].streamId, 77);
        QCOMPARE(stream.received[0].payload, QByteArray("sample"));
        QVERIFY(!request->isFinished());

        m_pSocket->feed(response(quint32(request->id()), 0, "!"));
        QTRY_COMPARE(requests.received.size(), 1);
        QVERIFY(requests.received[0].result.isOk());

        m_pProtocol->removeStreamClient(77);
        m_pSocket->feed(response(77, 0, "dropped"));
        QTRY_COMPARE(m_pSocket->pendingInput(), 0);
        QTest::qWait(20);
        QCOMPARE(stream.received.size(), 1);
    }

    // opcodeAck and sendAck are the bytes the fake device returns for the opcode write and for the
    // final chunk. chunksWritten counts the data chunks that reach the socket after the single
    // opcode write.
    void rawTransfer_data()
    {
        QTest::addColumn<char>("opcodeAck");
        QTest::addColumn<char>("sendAck");
        QTest::addColumn<int>("chunksWritten");
        QTest::addColumn<QString>("error");

        QTest::newRow("two more chunks and a last one") << char(0x41) << char(0x42) << 3 << QString();
        QTest::newRow("opcode not acknowledged")
            << char(0x00) << char(0x42) << 0 << QStringLiteral("Raw data opCode ACK error");
        QTest::newRow("send not acknowledged")
            << char(0x41) << char(0x00) << 3 << QStringLiteral("Raw data send ACK error");
    }

    void rawTransfer()
    {
        QFETCH(char, opcodeAck);
        QFETCH(char, sendAck);
        QFETCH(int, chunksWritten);
        QFETCH(QString, error);
        const QByteArray opcode(1, char(0x30));
        const QList<QByteArray> chunks{"first", "second", "last"};
        // Only the opcode write and the chunk "last" are answered; "first" and "second" go out
        // with true as the second argument and get no reply.
        m_pSocket->setResponder([&](const QByteArray& written) {
            if (written == opcode)
                return QByteArray(1, opcodeAck);
            return written == chunks.last() ? QByteArray(1, sendAck) : QByteArray();
        });
        ProtocolEventSink sink;
        m_pProtocol->setErrorReceiver(&sink);
        m_pProtocol->start();

        // The first call returns ok in every row, even when the opcode ack is wrong. The row's
        // error is reported only by the call that passes false, and the three chunks share one
        // opcode write.
        QVERIFY(m_pProtocol->sendRaw(chunks[0], true, 0x30, 0x41, 0x42).isOk());
        m_pProtocol->sendRaw(chunks[1], true, 0x30, 0x41, 0x42);
        const DeviceResult result = m_pProtocol->sendRaw(chunks[2], false, 0x30, 0x41, 0x42);

        QCOMPARE(result.message(), error);
        // A raw failure is returned to the caller rather than sent as an error event. It leaves no
        // unread input and does not stop the thread.
        QCOMPARE(m_pSocket->writes(), QList<QByteArray>{opcode} + chunks.mid(0, chunksWritten));
        QCOMPARE(m_pSocket->pendingInput(), 0);
        QVERIFY(m_pProtocol->isRunning());
        QCOMPARE(sink.received.size(), 0);

        // Whatever happened, the next transfer starts afresh with its own opcode exchange.
        m_pSocket->setResponder([&](const QByteArray& written) {
            return QByteArray(1, written == opcode ? char(0x41) : char(0x42));
        });
        QVERIFY(m_pProtocol->sendRaw(chunks.last(), false, 0x30, 0x41, 0x42).isOk());
        // Skips the first transfer's writes; what follows must be a new opcode write and then the
        // chunk.
        QCOMPARE(m_pSocket->writes().mid(1 + chunksWritten), (QList<QByteArray>{opcode, chunks.last()}));
    }

    // The 0x06 byte stops the loop after "first" was written. setOpen(true) and setSocket then
    // reattach the same socket, and "whole" must begin with a new opcode write instead of
    // continuing the broken transfer.
    void rawTransferAfterReconnectStartsAfresh()
    {
        const QByteArray opcode(1, char(0x30));
        m_pSocket->setResponder([&](const QByteArray& written) {
            if (written == opcode)
                return QByteArray(1, char(0x41));
            return written == "whole" ? QByteArray(1, char(0x42)) : QByteArray();
        });
        m_pProtocol->start();
        QVERIFY(m_pProtocol->sendRaw("first", true, 0x30, 0x41, 0x42).isOk());
        QTRY_COMPARE(m_pSocket->writes().size(), 2);
        m_pSocket->feed(QByteArray(1, 0x06)); // the link breaks in the middle of the transfer
        QTRY_VERIFY(!m_pProtocol->isRunning());

        m_pSocket->setOpen(true);
        m_pProtocol->setSocket(m_pSocket);
        QVERIFY(m_pProtocol->sendRaw("whole", false, 0x30, 0x41, 0x42).isOk());
        QCOMPARE(m_pSocket->writes().mid(2), (QList<QByteArray>{opcode, "whole"}));
    }

    // With a direct handler set, completions go to requestCompleted instead of events, only the
    // wanted id 55 reaches handlePacket, and corruption calls communicationError with the error
    // receiver instead of posting an event or closing the socket.
    void directHandlerReplacesEventsAndClose()
    {
        RecordingHandler handler;
        ProtocolEventSink sink;
        m_pProtocol->setDirectPacketHandler(&handler);
        m_pProtocol->setErrorReceiver(&sink);
        m_pSocket->setResponder(answering([](quint32 id) { return response(id, 0, "ok"); }));
        auto request = std::make_shared<ProtocolTestRequest>(0x10, QByteArray(), 2);
        m_pProtocol->post(request, &sink);
        QTRY_COMPARE(handler.get(handler.completed).size(), 1);
        QCOMPARE(handler.get(handler.completed).first().first, request->id());
        QVERIFY(handler.get(handler.completed).first().second.isOk());

        m_pSocket->feed(response(55, 0, "wanted") + response(56, 0, "unwanted"));
        QTRY_COMPARE(m_pSocket->pendingInput(), 0);
        QTRY_COMPARE(handler.get(handler.packets).size(), 1);
        QCOMPARE(handler.get(handler.packets).first(), qMakePair(55, QByteArray("wanted")));

        m_pSocket->feed(QByteArray(1, 0x06));
        QTRY_VERIFY(!m_pProtocol->isRunning());
        QCOMPARE(handler.get(handler.errors).size(), 1);
        QCOMPARE(handler.get(handler.errors).first().message(),
                 QStringLiteral("Communication stream is corrupted."));
        QVERIFY(handler.get(handler.errorReceiver).refersTo(&sink));
        QCOMPARE(m_pSocket->closeCount(), 0);
        QTest::qWait(20);
        QCOMPARE(sink.received.size(), 0);
    }

    // While the custom reader is installed it receives all input, so three 0x06 bytes do not stop
    // the thread. After setStreamReader(nullptr), the built-in reader handles a type 7 packet for
    // stream client 0, and the custom reader gets nothing more.
    void streamReaderTakesOverTheLoop()
    {
        SwallowingReader reader;
        m_pProtocol->start();
        QTRY_VERIFY(m_pProtocol->isRunning());
        m_pProtocol->setStreamReader(&reader);
        // Bytes the built-in reader would reject as a corrupt stream.
        m_pSocket->feed(QByteArray("\x06\x06\x06", 3));
        QTRY_COMPARE(reader.taken(), QByteArray("\x06\x06\x06", 3));
        QVERIFY(m_pProtocol->isRunning());
        m_pProtocol->setStreamReader(nullptr);

        ProtocolEventSink sink;
        m_pProtocol->addStreamClient(0, &sink);
        m_pSocket->feed(shortStream("s"));
        QTRY_COMPARE(sink.received.size(), 1);
        QCOMPARE(reader.taken().size(), 3);
    }

    // After the first request is written, dropping the socket stops the loop and leaves the
    // protocol idle with no socket. Reattaching it sends nothing further, and queued is left
    // unfinished rather than failed.
    void losingTheSocketForgetsPendingWork()
    {
        ProtocolEventSink sink;
        auto waiting = std::make_shared<ProtocolTestRequest>(0x10, QByteArray(), 1);
        auto queued = std::make_shared<ProtocolTestRequest>(0x11, QByteArray(), 1);
        m_pProtocol->post(waiting, &sink);
        m_pProtocol->post(queued, &sink);
        QTRY_COMPARE(m_pSocket->writes().size(), 1);
        m_pProtocol->setSocket(nullptr);
        QVERIFY(!m_pProtocol->isRunning());
        QVERIFY(m_pProtocol->isIdle());
        QVERIFY(!m_pProtocol->socket());

        m_pProtocol->setSocket(m_pSocket);
        QTest::qWait(50);
        QCOMPARE(m_pSocket->writes().size(), 1);
        QVERIFY(!queued->isFinished());
        QVERIFY(m_pSocket->timeoutCalls() >= 2);
    }

    // The sink is destroyed while its request waits. The late answer must still finish the request
    // with success, and the short wait lets any event aimed at the destroyed sink be processed.
    void destroyedReceiverGetsNothing()
    {
        auto sink = std::make_unique<ProtocolEventSink>();
        auto request = std::make_shared<ProtocolTestRequest>(0x10, QByteArray(), 1);
        m_pProtocol->post(request, sink.get());
        QTRY_COMPARE(m_pSocket->writes().size(), 1);
        sink.reset();
        m_pSocket->feed(response(quint32(request->id()), 0, "x"));
        QTRY_VERIFY(request->isFinished());
        QVERIFY(request->result().isOk());
        QTest::qWait(20);
    }
};

TARVO_TEST_CLASS(ProtocolPacketTest)
#include "ProtocolPacketTest.moc"
