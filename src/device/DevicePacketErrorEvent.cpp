/*
 * Carries the ending code and result for the error receiver.
 */
#include "device/DevicePacketErrorEvent.h"

DevicePacketErrorEvent::DevicePacketErrorEvent(int code, const DeviceResult& result)
    : QEvent(Type)
    , m_code(code)
    , m_result(result)
{
}
