#pragma once

#include "device/DeviceAbstractProtocol.h"
#include "device/DevicePacket.h"
#include "device/DevicePacketRawTransfer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSet>

// The framed request/response protocol of the test station. The host sends type-5 request
// packets; the device answers with packets of type 5 or 10 carrying the request's id, and sends
// unsolicited stream packets (types 5, 7, 8, 10) to registered clients. The I/O thread serves
// the queue, reads stream packets, and pushes raw bulk data with a byte handshake.
//
// Raw data: after a failed raw transfer the remaining chunks of that transfer are dropped, not
// written, and sendRaw answers the failure; the transfer's last chunk (more == false) waits for
// the final acknowledgement and answers the transfer's outcome, after which the next sendRaw
// starts a fresh transfer with its opcode exchange. A new I/O loop (after the link was lost
// and reconnected) always starts with a fresh transfer: an old failure is not carried over.
class DevicePacketProtocol : public DeviceAbstractProtocol
{
public:
    // How long a request waits for its answer.
    static const int AnswerTimeoutMs = 4000;
    // After the last activity the I/O loop keeps polling this long (a request that follows at
    // once is served without a wake-up), then blocks in its socket's waitForData until data
    // arrives or work is posted.
    static const int ActiveSpinUs = 500;
    // Longest blocking wait of an idle loop (or the idle sleep, when longer).
    static const int IdleWaitMs = 100;
    // Longest blocking wait while a request waits for its answer.
    static const int AnswerWaitSliceMs = 50;

    DevicePacketProtocol();
    ~DevicePacketProtocol() override;

    void setIdleSleep(int ms) override;
    void addStreamClient(int streamId, QObject* receiver) override;
    void removeStreamClient(int streamId) override;
    void setErrorReceiver(QObject* receiver) override;
    void setDirectPacketHandler(IDirectPacketHandler* handler) override;
    void setStreamReader(IStreamReader* reader) override;
    void start() override;
    void post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver) override;
    DeviceResult sendRaw(const QByteArray& data, bool more, quint8 opcode, quint8 opcodeAck,
                         quint8 sendAck) override;

protected:
    void ioLoop() override;
    void deliver(const QueueEntry& entry, const DeviceResult& result) override;
    int threadPriorityFor(const DeviceISocket& socket) const override;
    void applyTimeouts(DeviceISocket& socket) override;
    DeviceResult exchange(DeviceISocket& socket, DeviceICommRequest& request) override;
    DeviceResult noSocketResult() const override;
    void clearPendingState() override;
    void loopStartingLocked() override;
    bool hasWorkLocked(const DeviceISocket& loopSocket) const override;

private:
    DevicePacket awaitAnswer(DeviceISocket& socket, quint32 id);
    bool takeAnswer(quint32 id, DevicePacket& packet);
    static DeviceResult acceptAnswer(DeviceICommRequest& request, const DevicePacket& packet);

    // Reads packets while data is waiting; answers whether anything was read.
    bool readPackets(DeviceISocket& socket);
    void dispatch(const DevicePacket& packet);
    bool readUnsolicited(DeviceISocket& socket);
    void endWithError(DeviceISocket& socket, const DeviceResult& result);

    // One pass of the loop's work; answers whether anything happened. Throws on reader failure.
    bool servePass(DeviceISocket& socket, bool& mustEnd);
    void idle(DeviceISocket& socket, const QElapsedTimer& activity);
    bool serveRaw(DeviceISocket& socket);
    bool rawPass(DeviceISocket& socket);
    bool acquireRawPermit();
    DeviceResult awaitRawOutcome();

    QMap<int, DeviceEventTarget> m_streamClients;
    DeviceEventTarget m_errorReceiver;
    QSet<quint32> m_expectedIds;
    QHash<quint32, DevicePacket> m_answers;
    IDirectPacketHandler* m_pDirectHandler = nullptr;
    IStreamReader* m_pStreamReader = nullptr;
    bool m_readerTakenOver = true;
    int m_idleSleepMs = 5;

    DevicePacketRawTransfer m_raw;
};
