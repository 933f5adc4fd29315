/*
 * Runs requests over an unframed link, one step at a time on the socket. exchange writes the
 * opcode, checks a status byte, writes the payload and checks a second status byte, then reads the
 * answer. Queued requests are served by ioLoop on the I/O thread and delivered as
 * DeviceRequestEvent to the guarded receiver. Streaming, error receivers, direct handlers, stream
 * readers and raw data are refused, and setIdleSleep is ignored because the loop waits a fixed
 * QueueWaitMs.
 */
#include "device/DeviceHandshakeProtocol.h"

#include "device/DeviceISocket.h"
#include "device/DevicePacketErrorEvent.h"
#include "device/DeviceRequestEvent.h"
#include "device/Idler.h"

namespace {
// Plain socket reads stay below this size.
const int DiscardChunk = 4095;

// Builds the refusal and also logs it as a warning, so a caller that drops the result still leaves
// a trace.
DeviceResult unsupported(const char* what)
{
    const DeviceResult result(
        QStringLiteral("%1 is not supported on a handshake link.").arg(QLatin1String(what)));
    qWarning("DeviceHandshakeProtocol: %s", qPrintable(result.message()));
    return result;
}

// A caller that hands over a receiver learns the refusal as an error event.
void refuse(QObject* receiver, const char* what)
{
    const DeviceResult result = unsupported(what);
    // A null receiver gets only the warning; the error event carries id 0.
    if (receiver)
        DeviceEventTarget(receiver).post(new DevicePacketErrorEvent(0, result));
}
} // namespace

DeviceHandshakeProtocol::DeviceHandshakeProtocol() = default;

DeviceHandshakeProtocol::~DeviceHandshakeProtocol()
{
    shutdown();
}

void DeviceHandshakeProtocol::setIdleSleep(int)
{
}

void DeviceHandshakeProtocol::start()
{
    startLoop(QThread::InheritPriority);
}

void DeviceHandshakeProtocol::post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver)
{
    // start() runs before enqueue so that a request posted to a stopped link has an I/O thread to
    // serve it.
    start();
    enqueue(request, receiver);
}

int DeviceHandshakeProtocol::threadPriorityFor(const DeviceISocket&) const
{
    return QThread::InheritPriority;
}

void DeviceHandshakeProtocol::applyTimeouts(DeviceISocket& socket)
{
    socket.setTimeouts();
}

DeviceResult DeviceHandshakeProtocol::noSocketResult() const
{
    return DeviceResult(QStringLiteral("Device not open."));
}

DeviceResult DeviceHandshakeProtocol::exchange(DeviceISocket& socket, DeviceICommRequest& request)
{
    discardStaleInput(socket);
    socket.writeByte(request.opcode());
    const QByteArray payload = request.payload();
    // An unframed request is sent as opcode then payload, with no status byte to read and no
    // answer.
    if (request.isUnframed()) {
        Q_ASSERT_X(request.getExpectedReturnDataCount() == 0, "DeviceHandshakeProtocol::execute",
                   "an unframed request has no answer");
        if (!payload.isEmpty())
            socket.write(payload);
        return DeviceResult();
    }
    DeviceResult status = readStatus(socket, request);
    if (!status.isOk())
        return status;
    // A payload gets its own status byte. For example, a request with a 4-byte payload and 8
    // expected bytes goes: opcode, status, 4 bytes, status, then 8 bytes read.
    if (!payload.isEmpty()) {
        socket.write(payload);
        status = readStatus(socket, request);
        if (!status.isOk())
            return status;
    }
    if (request.hasCustomResponse())
        return request.readResponse(socket);
    // A count of zero or less reads nothing and leaves the received data as it was.
    const int expected = request.getExpectedReturnDataCount();
    if (expected > 0)
        request.setReceivedData(readExactly(socket, expected));
    return DeviceResult();
}

void DeviceHandshakeProtocol::discardStaleInput(DeviceISocket& socket)
{
    // Only what is waiting now is discarded: a device that keeps talking cannot hold the
    // request here, it fails again on the next one.
    int waiting = socket.queueStatus().bytesToRead;
    if (waiting <= 0)
        return;
    // Reads in chunks of at most DiscardChunk: 5000 waiting bytes are read as 4095, then 905.
    QByteArray buffer(DiscardChunk, Qt::Uninitialized);
    while (waiting > 0) {
        const int chunk = qMin(waiting, DiscardChunk);
        socket.read(buffer.data(), chunk);
        waiting -= chunk;
    }
    // Throwing rather than returning fails this request even though the line is now clear.
    throw DeviceResult(QStringLiteral("Unexpected received data."));
}

DeviceResult DeviceHandshakeProtocol::readStatus(DeviceISocket& socket, const DeviceICommRequest& request)
{
    return request.checkStatus(readByte(socket));
}

void DeviceHandshakeProtocol::deliver(const QueueEntry& entry, const DeviceResult& result)
{
    entry.receiver.post(new DeviceRequestEvent(entry.request, result));
}

void DeviceHandshakeProtocol::ioLoop()
{
    // Ends when the socket is gone, a stop is requested or serveQueue answers false; otherwise it
    // sleeps until work is posted or QueueWaitMs passes.
    forever
    {
        if (!currentSocket() || stopRequested())
            return;
        if (!serveQueue())
            return;
        waitForWork(QueueWaitMs);
    }
}

void DeviceHandshakeProtocol::addStreamClient(int, QObject* receiver)
{
    refuse(receiver, "Streaming");
}

void DeviceHandshakeProtocol::removeStreamClient(int)
{
    unsupported("Streaming");
}

void DeviceHandshakeProtocol::setErrorReceiver(QObject* receiver)
{
    refuse(receiver, "An error receiver");
}

void DeviceHandshakeProtocol::setDirectPacketHandler(IDirectPacketHandler*)
{
    unsupported("A direct packet handler");
}

void DeviceHandshakeProtocol::setStreamReader(IStreamReader*)
{
    unsupported("A stream reader");
}

DeviceResult DeviceHandshakeProtocol::sendRaw(const QByteArray&, bool, quint8, quint8, quint8)
{
    return unsupported("Raw data");
}
