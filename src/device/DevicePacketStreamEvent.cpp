/*
 * Builds the stream event from a stream id, its payload and a result, tagged with the class's own
 * event type.
 */
#include "device/DevicePacketStreamEvent.h"

DevicePacketStreamEvent::DevicePacketStreamEvent(int streamId, const QByteArray& payload,
                                                 const DeviceResult& result)
    : QEvent(Type)
    , m_streamId(streamId)
    , m_payload(payload)
    , m_result(result)
{
}
