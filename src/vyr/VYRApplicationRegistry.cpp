/*
 * Builds one shared application descriptor per supported pair at construction and hands out the
 * shared pointers, so rebuilding a descriptor in place reaches every holder. Program formatters
 * come from a separate static table, built from the model table on first use and keyed by
 * descriptor and firmware major.
 */
#include "vyr/VYRApplicationRegistry.h"

#include "programs/VYRBasicProgramFormatter.h"
#include "programs/VYRDocument.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRFixedEntryProgramFormatter.h"
#include "styling/VYRModelTable.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"

namespace {

using FormatterTable = QHash<DeviceDescriptor, QMap<int, std::shared_ptr<VYRIProgramFormatter>>>;

std::shared_ptr<VYRIProgramFormatter> makeFormatter(VYRModel::ProgramTableFormat format)
{
    // An enum value not handled here gives a null formatter, which getProgramFormatter passes on.
    switch (format) {
    case VYRModel::FixedEntryTable:
        return std::make_shared<VYRFixedEntryProgramFormatter>(0xE3733B);
    case VYRModel::BasicTable:
        return std::make_shared<VYRBasicProgramFormatter>(0xE373AB);
    case VYRModel::ExtendedTable:
        return std::make_shared<VYRExtendedProgramFormatter>(0xE37C5B);
    }
    return nullptr;
}

// Each pair holds its own formatter instance. Formatters keep no state between calls, so the
// table is shared by every thread once built.
FormatterTable buildFormatters()
{
    FormatterTable table;
    for (const VYRModel& model : VYRModelTable::all()) {
        for (const VYRModel::Generation& generation : model.generations)
            table[model.descriptor].insert(generation.firmwareMajor, makeFormatter(generation.programTable));
    }
    return table;
}

} // namespace

VYRApplicationRegistry::VYRApplicationRegistry(const VYRDocument& document)
{
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        // Keys use the major only, so every minor of a major shares one descriptor, built with
        // minor 0.
        const FirmwareVersion version(pair.firmwareMajor, 0);
        m_applicationDescriptors[pair.descriptor].insert(
            pair.firmwareMajor, std::make_shared<VYRApplicationDescriptor>(
                                    pair.descriptor, version, document.getStyling(pair.descriptor, version)));
    }
}

std::shared_ptr<VYRApplicationDescriptor>
VYRApplicationRegistry::getApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                 const FirmwareVersion& version) const
{
    Q_ASSERT(m_applicationDescriptors.contains(descriptor));
    Q_ASSERT(m_applicationDescriptors.value(descriptor).contains(version.majorVersion));
    // In a release build, value() of a missing key gives a null pointer.
    return m_applicationDescriptors.value(descriptor).value(version.majorVersion);
}

bool VYRApplicationRegistry::hasApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                      const FirmwareVersion& version) const
{
    return m_applicationDescriptors.value(descriptor).contains(version.majorVersion);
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
    // A function-local static is built once, thread-safely, on the first call.
    static const FormatterTable s_formatters = buildFormatters();
    // A missing descriptor or major yields an empty pointer through value().
    return s_formatters.value(descriptor).value(version.majorVersion);
}

QString VYRApplicationRegistry::getModelName(const DeviceDescriptor& descriptor)
{
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    return pModel ? pModel->name : QString();
}
