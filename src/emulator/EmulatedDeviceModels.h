#pragma once

#include "emulator/VirtualBenchModelRegistry.h"

#include <QHash>
#include <QString>
#include <memory>

class EmulatedDeviceMemory;
struct EmulatedDeviceConfig;

// The device models this emulator provides for bench entries, by model kind:
//   "vyr"          EmulatedVYRDevice on the chip's command interface
//   "teststation"  EmulatedTestStation on the chip's command interface
// The command interface is the one the host opens as socket 0: channel "B" of a dual-channel
// chip, the only interface otherwise. With a bench directory, the device memory is loaded from
// "<serial>.bin" there when that file exists, and remembers that path for saving.
class EmulatedDeviceModels
{
public:
    // The built-in factories; the model registry takes them in before its first use.
    static QHash<QString, VirtualBenchModelRegistry::Factory> factories();

    static int commandInterface(const USBVirtualChip& chip);
    static QString memoryFile(const QString& benchDirectory, const QString& serial);

private:
    static std::shared_ptr<EmulatedDeviceMemory>
    memoryFor(const EmulatedDeviceConfig& config, const QString& serial, const QString& benchDirectory);
    static void attachVYR(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                          const QString& benchDirectory);
    static void attachTestStation(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                                  const QString& benchDirectory);
};
