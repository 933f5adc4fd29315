#pragma once

#include "device/DeviceAbstractInstrument.h"
#include "device/DeviceHandshakeProtocol.h"
#include "device/USBDeviceList.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <memory>

// A virtual bus with emulated devices plugged in, for the host-side bootloader tests.
struct BootloaderBus
{
    std::shared_ptr<USBVirtualBus> pBus = std::make_shared<USBVirtualBus>();
    quint32 nextLocation = 0x0100;

    // A VYR device on a single-channel chip; its handler answers the handshake.
    std::shared_ptr<EmulatedVYRDevice> plugVYR(const EmulatedDeviceConfig& config, const QString& chipSerial,
                                               quint32 chipType = USBFtdiChipType::RSeries)
    {
        auto pDevice = std::make_shared<EmulatedVYRDevice>(config);
        auto pChip = std::make_shared<USBVirtualChip>(chipType, chipSerial, QStringLiteral("Lumen device"),
                                                      nextLocation += 0x10);
        pChip->setHandler(0, pDevice);
        pBus->plug(pChip);
        return pDevice;
    }

    // A test station on a dual-channel chip; its packet peer sits on channel B (socket 0).
    std::shared_ptr<EmulatedTestStation> plugStation(const EmulatedDeviceConfig& config,
                                                     const QString& chipSerial)
    {
        auto pStation = std::make_shared<EmulatedTestStation>(config);
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::DualHighSpeed, chipSerial,
                                                      QStringLiteral("Station"), nextLocation += 0x10);
        pChip->setHandler(1, pStation);
        pBus->plug(pChip);
        return pStation;
    }

    std::shared_ptr<Device> device(const QString& serial) const
    {
        for (const auto& pDevice : USBDeviceList::enumerate(true, pBus)) {
            if (pDevice->serialNumber() == serial)
                return pDevice;
        }
        return nullptr;
    }
};

// An instrument for the connect tests: the handshake protocol for VYR devices, the packet
// protocol for the test station, each with the models it supports.
class BootloaderTestInstrument : public DeviceAbstractInstrument
{
public:
    // The VYR device.
    BootloaderTestInstrument()
        : DeviceAbstractInstrument(std::make_shared<DeviceHandshakeProtocol>())
    {
        m_supported = {{qMakePair(9, 1), {1, 2}}, {qMakePair(9, 2), {2}},        {qMakePair(9, 3), {2, 3}},
                       {qMakePair(32, 1), {1}},   {qMakePair(16, 1), {1, 2, 3}}, {qMakePair(16, 2), {1}},
                       {qMakePair(51, 1), {1}},   {qMakePair(51, 2), {1}},       {qMakePair(70, 1), {1}}};
        m_description = QStringLiteral("Lumen device");
    }
    // The test station.
    explicit BootloaderTestInstrument(const QString& description)
        : m_description(description)
    {
        m_supported = {{qMakePair(67, 1), {1}}};
    }

    void connectionStep() override {}
    void instrumentHook() override {}
    SupportedDevices supportedDevices() const override { return m_supported; }
    QString usbDescription() const override { return m_description; }

private:
    SupportedDevices m_supported;
    QString m_description;
};
