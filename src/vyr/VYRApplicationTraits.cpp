/*
 * Classifies devices against a map of the newest firmware major per product and revision, built
 * once in the constructor from the model table. A serial number is reduced to a descriptor, and
 * the descriptor is checked for presence in the map. A firmware major, when given, is then
 * compared with the newest one.
 */
#include "vyr/VYRApplicationTraits.h"

#include "device/DeviceDescriptor.h"
#include "device/DeviceSerialNumber.h"
#include "styling/VYRModelTable.h"

namespace {
DeviceDescriptor descriptorOf(const DeviceSerialNumber& serialNumber)
{
    return DeviceDescriptor(serialNumber.productKey().first, serialNumber.productKey().second);
}
} // namespace

VYRApplicationTraits::VYRApplicationTraits(bool superUser)
    : m_newestFirmware(buildNewestFirmware(superUser))
    , m_superUser(superUser)
{
}

VYRApplicationTraits::NewestFirmwareMap VYRApplicationTraits::buildNewestFirmware(bool superUser)
{
    NewestFirmwareMap newest;
    for (const VYRModel& model : VYRModelTable::all()) {
        // Super-user-only models never enter the map outside super-user mode, so there they
        // classify as NotSupported.
        if (model.superUserOnly && !superUser)
            continue;
        // A later model with the same product and revision overwrites the earlier entry.
        newest[model.descriptor.productNumber()][model.descriptor.revisionNumber()] =
            model.newestFirmwareMajor;
    }
    return newest;
}

DeviceITraits::Classification VYRApplicationTraits::classify(const DeviceSerialNumber& serialNumber) const
{
    if (!serialNumber.isValid())
        return NotSupported;
    return classify(descriptorOf(serialNumber));
}

DeviceITraits::Classification VYRApplicationTraits::classify(const DeviceDescriptor& descriptor) const
{
    const auto product = m_newestFirmware.constFind(descriptor.productNumber());
    if (product == m_newestFirmware.constEnd() || !product->contains(descriptor.revisionNumber()))
        return NotSupported;
    return Supported;
}

DeviceITraits::Classification VYRApplicationTraits::classify(const DeviceSerialNumber& serialNumber,
                                                             int firmwareMajor) const
{
    if (!serialNumber.isValid())
        return NotSupported;
    return classify(descriptorOf(serialNumber), firmwareMajor);
}

DeviceITraits::Classification VYRApplicationTraits::classify(const DeviceDescriptor& descriptor,
                                                             int firmwareMajor) const
{
    if (classify(descriptor) == NotSupported)
        return NotSupported;
    // Both keys exist here because the first check passed. With a newest major of 3, major 2 gives
    // OlderFirmware, 4 gives NewerFirmware and 3 gives Supported.
    const int newest = m_newestFirmware[descriptor.productNumber()][descriptor.revisionNumber()];
    if (firmwareMajor < newest)
        return OlderFirmware;
    if (firmwareMajor > newest)
        return NewerFirmware;
    return Supported;
}
