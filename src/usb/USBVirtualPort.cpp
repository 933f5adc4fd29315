/*
 * Each call locks the weak pointer to the interface for that call only, then forwards to it. A
 * port whose interface is gone answers false or does nothing, and never keeps the interface alive.
 */
#include "usb/USBVirtualPort.h"

#include "usb/USBVirtualInterface.h"

USBVirtualPort::USBVirtualPort(std::weak_ptr<USBVirtualInterface> pInterface)
    : m_pInterface(std::move(pInterface))
{
}

bool USBVirtualPort::send(const QByteArray& bytes) const
{
    const std::shared_ptr<USBVirtualInterface> pInterface = m_pInterface.lock();
    // Short-circuit: deliver is called only on a live interface, and its answer passes through.
    return pInterface && pInterface->deliver(bytes);
}

bool USBVirtualPort::sendAt(const QByteArray& bytes, qint64 dueNs) const
{
    const std::shared_ptr<USBVirtualInterface> pInterface = m_pInterface.lock();
    return pInterface && pInterface->deliverAt(bytes, dueNs);
}

void USBVirtualPort::cancelScheduled() const
{
    if (const std::shared_ptr<USBVirtualInterface> pInterface = m_pInterface.lock())
        pInterface->cancelScheduled();
}

bool USBVirtualPort::isConnected() const
{
    const std::shared_ptr<USBVirtualInterface> pInterface = m_pInterface.lock();
    return pInterface && pInterface->isPlugged();
}
