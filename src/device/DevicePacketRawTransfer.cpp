/*
 * Hands raw chunks from a producer to the I/O thread and runs their byte handshake. The state runs
 * from Idle (opcode exchange due) to Flowing while `more` chunks arrive, or to Last, and back to
 * Idle after the send acknowledgement. A thrown handshake error sets Failed until the transfer's
 * last chunk or takeOutcomeLocked clears it. The one-count permit lets a single chunk wait;
 * m_changed wakes the producer waiting for the outcome.
 */
#include "device/DevicePacketRawTransfer.h"

#include "device/DeviceISocket.h"

bool DevicePacketRawTransfer::offerLocked(Chunk chunk, DeviceResult& failure)
{
    if (m_state == Failed) {
        // The rest of a failed transfer is dropped; its last chunk ends it.
        failure = m_result;
        // The dropped last chunk ends the failed transfer, so the next offer starts afresh.
        if (!chunk.more)
            m_state = Idle;
        m_permit.release();
        return false;
    }
    m_chunk = std::move(chunk);
    m_pending = true;
    return true;
}

DeviceResult DevicePacketRawTransfer::takeOutcomeLocked()
{
    if (m_state == Failed)
        m_state = Idle;
    return m_result;
}

void DevicePacketRawTransfer::resetLocked()
{
    m_state = Idle;
    m_result = DeviceResult();
    m_chunk.more = false;
}

void DevicePacketRawTransfer::abortLocked(const DeviceResult& result)
{
    // With nothing pending or running there is nothing to abort, and a stored outcome is kept.
    if (!busyLocked())
        return;
    m_result = result;
    m_state = Failed;
    m_pending = false;
    m_chunk.data.clear();
    m_chunk.more = false;
    releasePermit();
    m_changed.wakeAll();
}

bool DevicePacketRawTransfer::serveLocked(DeviceISocket& socket, ByteReader readByte)
{
    if (!m_pending)
        return false;
    // The permit is returned before the handshake, so the producer can prepare its next chunk
    // meanwhile.
    releasePermit();
    try {
        exchange(socket, readByte);
    } catch (const DeviceResult& failure) {
        abortLocked(failure);
    }
    m_changed.wakeAll();
    return true;
}

void DevicePacketRawTransfer::exchange(DeviceISocket& socket, ByteReader readByte)
{
    // Only a transfer's first chunk exchanges the opcode: with chunks more=true, true, false, the
    // first writes the opcode and checks opcodeAck, and the third reads sendAck and returns to
    // Idle.
    if (m_state == Idle) {
        m_result = DeviceResult();
        socket.writeByte(m_chunk.opcode);
        if (readByte(socket) != m_chunk.opcodeAck)
            throw DeviceResult(QStringLiteral("Raw data opCode ACK error"));
    }
    m_state = m_chunk.more ? Flowing : Last;
    QByteArray data;
    data.swap(m_chunk.data);
    m_pending = false;
    if (!data.isEmpty())
        socket.write(data);
    if (m_state != Last)
        return;
    if (readByte(socket) != m_chunk.sendAck)
        throw DeviceResult(QStringLiteral("Raw data send ACK error"));
    m_result = DeviceResult();
    m_state = Idle;
    m_chunk.more = false;
}

void DevicePacketRawTransfer::releasePermit()
{
    // Keeps the permit count at most one, though both serveLocked and abortLocked may release it.
    if (m_permit.available() == 0)
        m_permit.release();
}
