/*
 * A QObject receiver that tests hand to protocols. Its event override copies each request,
 * stream-packet or packet-error event into a Received record appended to received, and passes any
 * other event type on to QObject. count then tallies records of one type, so tests can wait for a
 * number of deliveries with the QTRY macros.
 */
#pragma once

#include "device/DevicePacketErrorEvent.h"
#include "device/DevicePacketStreamEvent.h"
#include "device/DeviceRequestEvent.h"

#include <QList>
#include <QObject>

// Collects the events a protocol posts, in arrival order.
class ProtocolEventSink : public QObject
{
public:
    struct Received
    {
        // Fields an event type does not carry keep their defaults; for example, streamId stays 0
        // for request events.
        int type = 0;
        int streamId = 0;
        int requestId = 0;
        QByteArray payload;
        DeviceResult result;
    };

    QList<Received> received;

    int count(int type) const
    {
        int n = 0;
        for (const Received& r : received)
            n += r.type == type ? 1 : 0;
        return n;
    }

protected:
    // Returns true for the three known types; each static_cast relies on the type check just
    // before it.
    bool event(QEvent* event) override
    {
        Received r;
        r.type = event->type();
        if (r.type == DeviceRequestEvent::Type) {
            auto* e = static_cast<DeviceRequestEvent*>(event);
            r.requestId = e->request()->id();
            r.payload = e->request()->receivedData();
            r.result = e->result();
        } else if (r.type == DevicePacketStreamEvent::Type) {
            auto* e = static_cast<DevicePacketStreamEvent*>(event);
            r.streamId = e->streamId();
            r.payload = e->payload();
            r.result = e->result();
        } else if (r.type == DevicePacketErrorEvent::Type) {
            r.result = static_cast<DevicePacketErrorEvent*>(event)->result();
        } else {
            return QObject::event(event);
        }
        received.append(r);
        return true;
    }
};
