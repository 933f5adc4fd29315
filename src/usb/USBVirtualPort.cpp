#include "usb/USBVirtualPort.h"

#include "usb/USBVirtualInterface.h"

USBVirtualPort::USBVirtualPort(std::weak_ptr<USBVirtualInterface> pInterface)
    : m_pInterface(std::move(pInterface))
{
}

bool USBVirtualPort::send(const QByteArray& bytes) const
{
    const std::shared_ptr<USBVirtualInterface> pInterface = m_pInterface.lock();
    return pInterface && pInterface->deliver(bytes);
}

bool USBVirtualPort::isConnected() const
{
    const std::shared_ptr<USBVirtualInterface> pInterface = m_pInterface.lock();
    return pInterface && pInterface->isPlugged();
}
