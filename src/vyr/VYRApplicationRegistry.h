#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <memory>

class VYRApplicationDescriptor;
class VYRDocument;
class VYRIProgramFormatter;
class VYRStyling;

// The application descriptor of every supported (model, firmware major) pair, built once at
// start-up from the document's stylings and handed to whoever needs it (the devices it
// connects, the UI tabs). Alongside, the fixed tables of the model table: the program formatter
// of each pair and the model names.
class VYRApplicationRegistry
{
public:
    // Builds one descriptor per supported pair from the document's styling of that pair.
    explicit VYRApplicationRegistry(const VYRDocument& document);

    // The descriptor registered for the pair; the pair must be registered.
    std::shared_ptr<VYRApplicationDescriptor> getApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                                       const FirmwareVersion& version) const;
    bool hasApplicationDescriptor(const DeviceDescriptor& descriptor, const FirmwareVersion& version) const;
    // Rebuilds a registered descriptor from the styling in place, so every holder sees it.
    void updateApplicationDescriptor(const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                                     const VYRStyling& styling);

    // The pair's program formatter, or an empty pointer for a pair without one.
    static std::shared_ptr<VYRIProgramFormatter> getProgramFormatter(const DeviceDescriptor& descriptor,
                                                                     const FirmwareVersion& version);

    // "VYR-C-S" for the VYR-C-S descriptor; empty for an unknown model.
    static QString getModelName(const DeviceDescriptor& descriptor);

private:
    QHash<DeviceDescriptor, QMap<int, std::shared_ptr<VYRApplicationDescriptor>>> m_applicationDescriptors;
};
