#include "vyr/VYRApplicationRegistry.h"

#include "programs/VYRBasicProgramFormatter.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRFixedEntryProgramFormatter.h"
#include "vyr/VYRApplicationDescriptor.h"

VYRApplicationRegistry::VYRApplicationRegistry()
{
    registerProgramFormatters();
}

VYRApplicationRegistry& VYRApplicationRegistry::instance()
{
    static VYRApplicationRegistry s_registry;
    return s_registry;
}

// ---- Program formatter rows -------------------------------------------------------------
// One row per supported (model, firmware major) pair, each with its own formatter instance
// created with its table signature.
void VYRApplicationRegistry::registerProgramFormatters()
{
    const quint32 fixedEntrySignature = 0xE3733B;
    const quint32 basicSignature = 0xE373AB;
    const quint32 extendedSignature = 0xE37C5B;
    addProgramFormatter({9, 1}, 1, std::make_shared<VYRFixedEntryProgramFormatter>(fixedEntrySignature));
    addProgramFormatter({9, 1}, 2, std::make_shared<VYRBasicProgramFormatter>(basicSignature));
    addProgramFormatter({9, 2}, 2, std::make_shared<VYRBasicProgramFormatter>(basicSignature));
    addProgramFormatter({9, 3}, 2, std::make_shared<VYRBasicProgramFormatter>(basicSignature));
    addProgramFormatter({9, 3}, 3, std::make_shared<VYRBasicProgramFormatter>(basicSignature));
    addProgramFormatter({32, 1}, 1, std::make_shared<VYRBasicProgramFormatter>(basicSignature));
    addProgramFormatter({70, 1}, 1, std::make_shared<VYRBasicProgramFormatter>(basicSignature));
    for (int major : {1, 2, 3})
        addProgramFormatter({16, 1}, major, std::make_shared<VYRExtendedProgramFormatter>(extendedSignature));
    addProgramFormatter({16, 2}, 1, std::make_shared<VYRExtendedProgramFormatter>(extendedSignature));
    addProgramFormatter({51, 1}, 1, std::make_shared<VYRExtendedProgramFormatter>(extendedSignature));
    addProgramFormatter({51, 2}, 1, std::make_shared<VYRExtendedProgramFormatter>(extendedSignature));
}
// -----------------------------------------------------------------------------------------

void VYRApplicationRegistry::addProgramFormatter(const DeviceDescriptor& descriptor, int firmwareMajor,
                                                 const std::shared_ptr<VYRIProgramFormatter>& formatter)
{
    m_programFormatters[descriptor].insert(firmwareMajor, formatter);
}

std::shared_ptr<VYRApplicationDescriptor>
VYRApplicationRegistry::getApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                 const FirmwareVersion& version)
{
    const auto& table = instance().m_applicationDescriptors;
    Q_ASSERT(table.contains(descriptor));
    Q_ASSERT(table.value(descriptor).contains(version.majorVersion));
    return table.value(descriptor).value(version.majorVersion);
}

bool VYRApplicationRegistry::hasApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                      const FirmwareVersion& version)
{
    return instance().m_applicationDescriptors.value(descriptor).contains(version.majorVersion);
}

void VYRApplicationRegistry::registerApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                           const FirmwareVersion& version,
                                                           const VYRStyling& styling)
{
    if (hasApplicationDescriptor(descriptor, version)) {
        updateApplicationDescriptor(descriptor, version, styling);
        return;
    }
    instance().m_applicationDescriptors[descriptor].insert(
        version.majorVersion, std::make_shared<VYRApplicationDescriptor>(descriptor, version, styling));
}

void VYRApplicationRegistry::updateApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                         const FirmwareVersion& version,
                                                         const VYRStyling& styling)
{
    *getApplicationDescriptor(descriptor, version) = VYRApplicationDescriptor(descriptor, version, styling);
}

std::shared_ptr<VYRIProgramFormatter>
VYRApplicationRegistry::getProgramFormatter(const DeviceDescriptor& descriptor,
                                            const FirmwareVersion& version)
{
    return instance().m_programFormatters.value(descriptor).value(version.majorVersion);
}

QString VYRApplicationRegistry::getModelName(const DeviceDescriptor& descriptor)
{
    static const QHash<DeviceDescriptor, QString> s_names = {
        {{9, 1}, QStringLiteral("VYR-A HW1")},  {{9, 2}, QStringLiteral("VYR-A HW2")},
        {{9, 3}, QStringLiteral("VYR-A HW3")},  {{32, 1}, QStringLiteral("VYR-B")},
        {{16, 1}, QStringLiteral("VYR-C")},     {{16, 2}, QStringLiteral("VYR-C-S")},
        {{51, 1}, QStringLiteral("VYR-D HW1")}, {{51, 2}, QStringLiteral("VYR-D HW2")},
        {{70, 1}, QStringLiteral("VYR-E")},
    };
    return s_names.value(descriptor);
}
