#pragma once

#include "device/DeviceResult.h"

#include <QEvent>

// The failure that ended a packet link's I/O thread, posted once to the error receiver.
class DevicePacketErrorEvent : public QEvent
{
public:
    static const QEvent::Type Type = static_cast<QEvent::Type>(1003);

    DevicePacketErrorEvent(int code, const DeviceResult& result);

    int code() const { return m_code; }
    DeviceResult result() const { return m_result; }

private:
    int m_code;
    DeviceResult m_result;
};
