/*
 * Builds the bench that station tests run against and reaches its emulated and host-side ends. The
 * constructor speeds up host idling and the emulated clock by the same factor. It then loads a
 * bench from a directory, or the default bench, merges per-serial model changes into the entries
 * and creates the virtual USB bus. Every later lookup goes through that bus. Emulated handlers are
 * reached through each chip's command interface, and the host-side station and device are
 * connected to the first enumerated device whose serial starts with the one asked for.
 */
#include "StationBench.h"

#include "device/DeviceConnector.h"
#include "device/Idler.h"
#include "device/USBDeviceList.h"
#include "emulator/EmulatedDeviceModels.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

StationBench::StationBench(const QHash<QString, QJsonObject>& modelChanges, const QString& directory)
{
    // Both clocks take the same factor, so a host-side wait and the emulated time it waits for
    // stay in step.
    Idler::setTestSpeedUp(SpeedUp);
    EmulatedClock::setTestSpeedUp(SpeedUp);
    VirtualBench bench;
    // An empty directory selects the default bench. Otherwise the bench is read from the directory
    // and the error text is not looked at.
    if (!directory.isEmpty()) {
        QString error;
        VirtualBench::openDirectory(directory, bench, &error);
    } else {
        bench = VirtualBench::defaultBench();
    }
    QList<VirtualBenchEntry> entries = bench.entries();
    for (VirtualBenchEntry& entry : entries) {
        // A serial with no entry in modelChanges gets an empty object and keeps its model. Changes
        // for a serial that is not on the bench are never looked at.
        const QJsonObject changes = modelChanges.value(entry.serial);
        // QJsonObject::insert replaces a whole top-level key, so a "faults" change replaces the
        // model's entire "faults" object rather than merging into it.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            entry.model.insert(it.key(), it.value());
    }
    bench.setEntries(entries);
    m_pBus = bench.createBus();
}

// Returns null when no chip has this serial or when the chip's command-interface handler is not a
// T.
template <class T> static std::shared_ptr<T> handlerOf(const USBVirtualBus& bus, const QString& serial)
{
    const auto chip = bus.chip(serial);
    if (!chip)
        return nullptr;
    return std::dynamic_pointer_cast<T>(
        chip->interface(EmulatedDeviceModels::commandInterface(*chip))->handler());
}

std::shared_ptr<EmulatedTestStation> StationBench::emulatedStation() const
{
    return handlerOf<EmulatedTestStation>(*m_pBus, QLatin1String(StationSerial));
}

std::shared_ptr<EmulatedVYRDevice> StationBench::emulatedDevice(const QString& serial) const
{
    return handlerOf<EmulatedVYRDevice>(*m_pBus, serial);
}

std::shared_ptr<Device> StationBench::find(const QString& serial) const
{
    // Matches by prefix and returns the first hit in enumeration order.
    for (const auto& pDevice : USBDeviceList::enumerate(true, m_pBus)) {
        if (pDevice->serialNumber().startsWith(serial))
            return pDevice;
    }
    throw DeviceResult(QStringLiteral("%1 is not on the bus").arg(serial));
}

std::shared_ptr<VYRTestStation> StationBench::connectStation()
{
    std::shared_ptr<VYRTestStation> pStation;
    // A failed connect result is rethrown, so callers get either a connected station or an
    // exception.
    const DeviceResult result = VYRTestStation::connectStation(find(QLatin1String(StationSerial)),
                                                               DeviceConnector::StartProtocols, pStation);
    if (!result.isOk())
        throw result;
    return pStation;
}

std::shared_ptr<VYRDevice> StationBench::connectDevice(const QString& serial)
{
    auto pDevice = std::make_shared<VYRDevice>();
    // connect's result is not checked here; one connectionStep is run and the device is returned
    // as it stands.
    pDevice->connect(find(serial), DeviceConnector::StartProtocols);
    pDevice->connectionStep();
    return pDevice;
}
