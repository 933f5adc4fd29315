/*
 * Builds a bus holding only the default bench's entry for one serial, with each key of the given
 * model changes added to or replacing that entry's model. It keeps the bus, the chip and the
 * emulated handler behind the command interface, so a test can inspect the emulation and also
 * connect to it. connect() finds the device by enumerating the bus and then runs the connect call
 * and the connection step.
 */
#include "DeviceBench.h"

#include "device/USBDeviceList.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/VirtualBench.h"

DeviceBench::DeviceBench(const QString& serial, const QJsonObject& modelChanges)
    : m_serial(serial)
{
    QList<VirtualBenchEntry> entries;
    for (VirtualBenchEntry entry : VirtualBench::defaultBench().entries()) {
        if (entry.serial != serial)
            continue;
        for (auto it = modelChanges.begin(); it != modelChanges.end(); ++it)
            entry.model.insert(it.key(), it.value());
        entries << entry;
    }
    // The serial must match exactly one default bench entry. No match, or a duplicate, trips the
    // assertion.
    Q_ASSERT(entries.size() == 1);
    VirtualBench bench;
    bench.setEntries(entries);
    m_pBus = bench.createBus();
    m_pChip = m_pBus->chip(serial);
    m_pEmulated = std::dynamic_pointer_cast<EmulatedVYRDevice>(wire()->handler());
    Q_ASSERT(m_pEmulated);
}

std::shared_ptr<USBVirtualInterface> DeviceBench::wire() const
{
    return m_pChip->interface(EmulatedDeviceModels::commandInterface(*m_pChip));
}

std::shared_ptr<Device> DeviceBench::device() const
{
    for (const auto& pDevice : USBDeviceList::enumerate(true, m_pBus)) {
        if (pDevice->serialNumber() == m_serial)
            return pDevice;
    }
    return nullptr;
}

std::shared_ptr<VYRDevice> DeviceBench::connect(std::shared_ptr<const VYRApplicationRegistry> registry)
{
    const std::shared_ptr<Device> pDevice = device();
    if (!pDevice)
        throw DeviceResult(QStringLiteral("%1 is not on the bus").arg(m_serial));
    auto pVyr = std::make_shared<VYRDevice>(std::move(registry));
    pVyr->connect(pDevice, DeviceConnector::StartProtocols);
    pVyr->connectionStep();
    return pVyr;
}
