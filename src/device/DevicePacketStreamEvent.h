/*
 * Declares a Qt event that hands one unsolicited packet's payload, its stream id and a result to a
 * receiver.
 */
#pragma once

#include "device/DeviceResult.h"

#include <QByteArray>
#include <QEvent>

// An unsolicited packet for a registered stream client.
class DevicePacketStreamEvent : public QEvent
{
public:
    static const QEvent::Type Type = static_cast<QEvent::Type>(1001);

    // The result defaults to a default-constructed DeviceResult, which is a success, so an event
    // made without one reports a good packet.
    DevicePacketStreamEvent(int streamId, const QByteArray& payload,
                            const DeviceResult& result = DeviceResult());

    int streamId() const { return m_streamId; }
    QByteArray payload() const { return m_payload; }
    DeviceResult result() const { return m_result; }

private:
    int m_streamId;
    QByteArray m_payload;
    DeviceResult m_result;
};
