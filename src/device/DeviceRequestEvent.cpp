/*
 * Builds the completion event, taking over the shared request pointer by move and copying the
 * result.
 */
#include "device/DeviceRequestEvent.h"

DeviceRequestEvent::DeviceRequestEvent(std::shared_ptr<DeviceICommRequest> request,
                                       const DeviceResult& result)
    : QEvent(Type)
    , m_pRequest(std::move(request))
    , m_result(result)
{
}
