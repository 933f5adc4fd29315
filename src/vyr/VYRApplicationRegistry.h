#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <memory>

class VYRApplicationDescriptor;
class VYRIProgramFormatter;
class VYRStyling;

// The process-wide tables of the VYR models: the application descriptor and the program
// formatter of each supported (model, firmware major) pair, and the model names. Created on
// first use and kept until exit.
class VYRApplicationRegistry
{
public:
    // The descriptor registered for the pair; the pair must be registered.
    static std::shared_ptr<VYRApplicationDescriptor>
    getApplicationDescriptor(const DeviceDescriptor& descriptor, const FirmwareVersion& version);
    static bool hasApplicationDescriptor(const DeviceDescriptor& descriptor, const FirmwareVersion& version);
    // Builds the pair's descriptor from the styling and registers it; a pair registered before
    // keeps its shared object and takes the new content.
    static void registerApplicationDescriptor(const DeviceDescriptor& descriptor,
                                              const FirmwareVersion& version, const VYRStyling& styling);
    // Rebuilds a registered descriptor from the styling in place, so every holder sees it.
    static void updateApplicationDescriptor(const DeviceDescriptor& descriptor,
                                            const FirmwareVersion& version, const VYRStyling& styling);

    // The pair's program formatter, or an empty pointer for a pair without one.
    static std::shared_ptr<VYRIProgramFormatter> getProgramFormatter(const DeviceDescriptor& descriptor,
                                                                     const FirmwareVersion& version);

    // "VYR-C-S" for (16,2); empty for an unknown model.
    static QString getModelName(const DeviceDescriptor& descriptor);

private:
    template <class T> using PairTable = QHash<DeviceDescriptor, QMap<int, std::shared_ptr<T>>>;

    VYRApplicationRegistry();
    static VYRApplicationRegistry& instance();

    void registerProgramFormatters();
    void addProgramFormatter(const DeviceDescriptor& descriptor, int firmwareMajor,
                             const std::shared_ptr<VYRIProgramFormatter>& formatter);

    PairTable<VYRApplicationDescriptor> m_applicationDescriptors;
    PairTable<VYRIProgramFormatter> m_programFormatters;
};
