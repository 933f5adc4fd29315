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
// "<serial>.bin" there when that file exists (when the device is first used), and remembers
// that path for saving; a VYR
// device's UI table memory likewise from "<serial>-ui.bin", a test station's calibration
// record from "<serial>-calibration.bin".
class EmulatedDeviceModels
{
public:
    // The built-in factories; the model registry takes them in before its first use.
    static QHash<QString, VirtualBenchModelRegistry::Factory> factories();

    static int commandInterface(const USBVirtualChip& chip);
    static QString memoryFile(const QString& benchDirectory, const QString& serial);
    static QString uiMemoryFile(const QString& benchDirectory, const QString& serial);
    static QString calibrationFile(const QString& benchDirectory, const QString& serial);

private:
    static std::shared_ptr<EmulatedDeviceMemory> memoryFor(int size, int pageSize, const QString& path);
    static void attachVYR(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                          const QString& benchDirectory);
    static void attachTestStation(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                                  const QString& benchDirectory);
};
