/*
 * Builds the emulated device for a bench entry: the registry picks an attach function by model
 * kind. Each attach function reads the config from the entry's model, creates memories sized by
 * that config, and installs the device as the handler of the chip's command interface. File names
 * derive from the bench directory and the entry's serial; with no directory the paths are empty
 * and memories are never saved.
 */
#include "emulator/EmulatedDeviceModels.h"

#include "emulator/EmulatedDeviceConfig.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/VirtualBenchEntry.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBVirtualChip.h"

#include <QDir>
#include <QFile>

QHash<QString, VirtualBenchModelRegistry::Factory> EmulatedDeviceModels::factories()
{
    // Keyed by the model's "kind" value; the config's default kind is "vyr".
    return {{QStringLiteral("vyr"), &EmulatedDeviceModels::attachVYR},
            {QStringLiteral("teststation"), &EmulatedDeviceModels::attachTestStation}};
}

int EmulatedDeviceModels::commandInterface(const USBVirtualChip& chip)
{
    // Only the dual high-speed chip uses interface 1; every other chip type uses interface 0.
    return chip.type() == USBFtdiChipType::DualHighSpeed ? 1 : 0;
}

QString EmulatedDeviceModels::memoryFile(const QString& benchDirectory, const QString& serial)
{
    // Example: directory "bench" and serial "A1" give "bench/A1.bin".
    return benchDirectory.isEmpty() ? QString()
                                    : QDir(benchDirectory).filePath(serial + QStringLiteral(".bin"));
}

QString EmulatedDeviceModels::uiMemoryFile(const QString& benchDirectory, const QString& serial)
{
    return benchDirectory.isEmpty() ? QString()
                                    : QDir(benchDirectory).filePath(serial + QStringLiteral("-ui.bin"));
}

QString EmulatedDeviceModels::calibrationFile(const QString& benchDirectory, const QString& serial)
{
    return benchDirectory.isEmpty()
               ? QString()
               : QDir(benchDirectory).filePath(serial + QStringLiteral("-calibration.bin"));
}

std::shared_ptr<EmulatedDeviceMemory> EmulatedDeviceModels::memoryFor(int size, int pageSize,
                                                                      const QString& path)
{
    auto memory = std::make_shared<EmulatedDeviceMemory>(size, pageSize);
    // An existing file is read lazily and becomes the save path. Otherwise the path is only
    // remembered, so the first saveIfModified creates it, and an empty path means no saving.
    if (!path.isEmpty() && QFile::exists(path))
        memory->loadOnFirstUse(path);
    else
        memory->setFilePath(path);
    return memory;
}

void EmulatedDeviceModels::attachVYR(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                                     const QString& benchDirectory)
{
    // The chip's serial is the default information-page serial when the model gives none.
    const EmulatedDeviceConfig config = EmulatedDeviceConfig::fromJson(entry.model, entry.serial);
    // Both memories use the config's page size; the UI memory has its own size and file.
    chip.setHandler(
        commandInterface(chip),
        std::make_shared<EmulatedVYRDevice>(
            config, memoryFor(config.memorySize, config.pageSize, memoryFile(benchDirectory, entry.serial)),
            memoryFor(config.uiMemorySize, config.pageSize, uiMemoryFile(benchDirectory, entry.serial))));
}

void EmulatedDeviceModels::attachTestStation(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                                             const QString& benchDirectory)
{
    const EmulatedDeviceConfig config = EmulatedDeviceConfig::fromJson(entry.model, entry.serial);
    // A test station gets its calibration record as a file path rather than as a memory.
    chip.setHandler(commandInterface(chip),
                    std::make_shared<EmulatedTestStation>(config,
                                                          memoryFor(config.memorySize, config.pageSize,
                                                                    memoryFile(benchDirectory, entry.serial)),
                                                          calibrationFile(benchDirectory, entry.serial)));
}
