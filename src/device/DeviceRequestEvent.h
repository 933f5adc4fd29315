#pragma once

#include "device/DeviceICommRequest.h"
#include "device/DeviceResult.h"

#include <QEvent>
#include <memory>

// Completion of a queued request, posted by a protocol thread to the request's receiver.
class DeviceRequestEvent : public QEvent
{
public:
    static const QEvent::Type Type = static_cast<QEvent::Type>(1002);

    DeviceRequestEvent(std::shared_ptr<DeviceICommRequest> request, const DeviceResult& result);

    std::shared_ptr<DeviceICommRequest> request() const { return m_pRequest; }
    DeviceResult result() const { return m_result; }

private:
    std::shared_ptr<DeviceICommRequest> m_pRequest;
    DeviceResult m_result;
};
