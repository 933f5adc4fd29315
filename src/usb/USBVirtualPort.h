#pragma once

#include <QByteArray>
#include <memory>

class USBVirtualInterface;

// The device-side end of a virtual interface, handed to its device handler. Copyable; it does
// not keep the interface alive, so a handler with its own thread may outlive the bus safely.
class USBVirtualPort
{
public:
    USBVirtualPort() = default;
    explicit USBVirtualPort(std::weak_ptr<USBVirtualInterface> pInterface);

    // Pushes reply bytes into the host's receive queue (subject to the injected faults).
    // Answers false when the interface is gone or unplugged.
    bool send(const QByteArray& bytes) const;
    // Sends the bytes at `dueNs` on USBVirtualLinkModel::nowNs's clock, without a thread of
    // the device's (USBVirtualInterface::deliverAt).
    bool sendAt(const QByteArray& bytes, qint64 dueNs) const;
    // Drops what sendAt scheduled and was not sent yet.
    void cancelScheduled() const;
    bool isConnected() const;

private:
    std::weak_ptr<USBVirtualInterface> m_pInterface;
};
