#pragma once

#include "usb/USBFtdiChipType.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualInterface.h"
#include "usb/USBVirtualPort.h"

#include <QMutex>
#include <QMutexLocker>
#include <functional>
#include <memory>

// A device handler for tests: remembers the port and lets the test script replies to host
// bytes and configuration calls.
class ScriptedDevice : public USBVirtualIDeviceHandler
{
public:
    std::function<void(const QByteArray&, const USBVirtualPort&)> onReceived;
    std::function<void(const USBFtdiConfigCall&, const USBVirtualPort&)> onConfigured;

    void attach(const USBVirtualPort& port) override { m_port = port; }
    void received(const QByteArray& bytes) override
    {
        if (onReceived)
            onReceived(bytes, m_port);
    }
    void configured(const USBFtdiConfigCall& call) override
    {
        if (onConfigured)
            onConfigured(call, m_port);
    }
    const USBVirtualPort& port() const { return m_port; }

private:
    USBVirtualPort m_port;
};

// The stream channel of a dual-channel device: each request byte 0x00 is answered with one
// block of `blockSize` bytes counting up from where the last block ended.
inline std::shared_ptr<ScriptedDevice> blockStreamer(int blockSize)
{
    auto pDevice = std::make_shared<ScriptedDevice>();
    auto pNext = std::make_shared<int>(0);
    pDevice->onReceived = [blockSize, pNext](const QByteArray& bytes, const USBVirtualPort& port) {
        for (char request : bytes) {
            if (request != 0)
                continue;
            QByteArray block;
            for (int i = 0; i < blockSize; ++i)
                block.append(char((*pNext)++));
            port.send(block);
        }
    };
    return pDevice;
}

// A virtual bus with the chips a test plugs in; rows are listed so that sockets can open.
struct BusFixture
{
    std::shared_ptr<USBVirtualBus> pBus = std::make_shared<USBVirtualBus>();

    std::shared_ptr<USBVirtualChip> plug(quint32 type, const QString& serial, quint32 location,
                                         const QString& description = QStringLiteral("Lumen device"))
    {
        auto pChip = std::make_shared<USBVirtualChip>(type, serial, description, location);
        pBus->plug(pChip);
        list();
        return pChip;
    }

    void list()
    {
        quint32 count = 0;
        pBus->createDeviceInfoList(count);
    }
};
