#include "ProtocolEventSink.h"
#include "ProtocolFakeSocket.h"
#include "ProtocolPackets.h"
#include "ProtocolTestRequest.h"
#include "TestRegistry.h"
#include "device/DevicePacketProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <thread>

using namespace ProtocolPackets;

// Receivers deleted on the GUI thread while the I/O thread delivers to them: every kind of
// event the packet protocol posts (request completions, stream packets, error events). Run
// under ThreadSanitizer and AddressSanitizer, a post into a receiver being freed shows up as
// a race or a use after free; here the rounds must end with nothing lost for a live receiver.
class ProtocolDeliveryTest : public QObject
{
    Q_OBJECT

private slots:
    void receiversDieWhileEventsFly_data()
    {
        QTest::addColumn<int>("eventType");
        QTest::newRow("request completions") << int(DeviceRequestEvent::Type);
        QTest::newRow("stream packets") << int(DevicePacketStreamEvent::Type);
        QTest::newRow("error events") << int(DevicePacketErrorEvent::Type);
    }

    void receiversDieWhileEventsFly()
    {
        QFETCH(int, eventType);
        auto socket = std::make_shared<ProtocolFakeSocket>();
        socket->setReadTimeoutMs(200);
        socket->setResponder([](const QByteArray& written) {
            if (written.size() < 8 || written.at(0) != 0x05)
                return QByteArray();
            return response(qFromLittleEndian<quint32>(written.constData() + 1), 0, "ok");
        });
        DevicePacketProtocol protocol;
        protocol.setSocket(socket);

        std::atomic<bool> flooding{eventType == DevicePacketStreamEvent::Type};
        std::thread feeder([&] {
            while (flooding)
                socket->feed(shortStream("s"));
        });

        const int rounds = 300;
        for (int round = 0; round < rounds; ++round) {
            auto* sink = new ProtocolEventSink;
            startRound(eventType, protocol, *socket, sink);
            if (round % 3 == 0)
                QCoreApplication::processEvents();
            delete sink; // the I/O thread may be posting to it right now
            if (eventType == DevicePacketErrorEvent::Type)
                QVERIFY(loopEnds(protocol));
        }

        // A live receiver still gets what is meant for it.
        ProtocolEventSink survivor;
        startRound(eventType, protocol, *socket, &survivor);
        QTRY_VERIFY(survivor.count(eventType) >= 1);
        flooding = false;
        feeder.join();
    }

private:
    static bool loopEnds(const DevicePacketProtocol& protocol)
    {
        QDeadlineTimer deadline(5000);
        while (protocol.isRunning() && !deadline.hasExpired())
            QThread::usleep(200);
        return !protocol.isRunning();
    }

    static void startRound(int eventType, DevicePacketProtocol& protocol, ProtocolFakeSocket& socket,
                           ProtocolEventSink* sink)
    {
        if (eventType == DeviceRequestEvent::Type) {
            protocol.post(std::make_shared<ProtocolTestRequest>(0x10, QByteArray(), 2), sink);
        } else if (eventType == DevicePacketStreamEvent::Type) {
            protocol.addStreamClient(0, sink);
            protocol.start();
        } else {
            socket.setOpen(true);
            protocol.setErrorReceiver(sink);
            protocol.start();
            socket.feed(QByteArray(1, 0x06)); // a corrupt stream ends the loop with an error event
        }
    }
};

TARVO_TEST_CLASS(ProtocolDeliveryTest)
#include "ProtocolDeliveryTest.moc"
