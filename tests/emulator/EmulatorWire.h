#pragma once

#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualInterface.h"

#include <memory>

// The host end of one virtual interface with an emulated device behind it: raw bytes in,
// raw reply bytes out, without any host protocol code.
class EmulatorWire
{
public:
    explicit EmulatorWire(std::shared_ptr<USBVirtualIDeviceHandler> handler)
    {
        m_pInterface->setHandler(std::move(handler));
        m_pInterface->open(1);
    }

    // Writes bytes and returns everything the device answered at once.
    QByteArray exchange(const QByteArray& bytes)
    {
        quint32 written = 0;
        m_pInterface->write(bytes.constData(), quint32(bytes.size()), written);
        return pending();
    }

    QByteArray pending()
    {
        quint32 available = 0;
        m_pInterface->queueStatus(available);
        QByteArray reply(int(available), '\0');
        quint32 read = 0;
        if (available > 0)
            m_pInterface->read(reply.data(), available, read);
        return reply;
    }

    void configure(USBFtdiConfigCall::Kind kind, QVector<quint32> args = {})
    {
        m_pInterface->configure(USBFtdiConfigCall(kind, std::move(args)));
    }

private:
    std::shared_ptr<USBVirtualInterface> m_pInterface = std::make_shared<USBVirtualInterface>();
};
