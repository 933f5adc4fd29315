/*
 * Echoes each host write back through the port given by attach(); configuration calls are ignored.
 */
#include "usb/USBVirtualEchoHandler.h"

#include <QMutexLocker>

void USBVirtualEchoHandler::attach(const USBVirtualPort& port)
{
    QMutexLocker lock(&m_mutex);
    m_port = port;
}

void USBVirtualEchoHandler::received(const QByteArray& hostBytes)
{
    USBVirtualPort port;
    {
        QMutexLocker lock(&m_mutex);
        // Copied so that send() runs without the lock held.
        port = m_port;
    }
    port.send(hostBytes);
}

void USBVirtualEchoHandler::configured(const USBFtdiConfigCall&)
{
}
