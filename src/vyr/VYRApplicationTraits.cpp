#include "vyr/VYRApplicationTraits.h"

#include "device/DeviceDescriptor.h"
#include "device/DeviceSerialNumber.h"

#include <QCoreApplication>

namespace {
const QString SuperUserArgument = QStringLiteral("--super-user");

DeviceDescriptor descriptorOf(const DeviceSerialNumber& serialNumber)
{
    return DeviceDescriptor(serialNumber.productKey().first, serialNumber.productKey().second);
}
} // namespace

VYRApplicationTraits::VYRApplicationTraits()
    : m_newestFirmware(processNewestFirmware())
{
}

VYRApplicationTraits::VYRApplicationTraits(const QStringList& arguments)
    : m_newestFirmware(buildNewestFirmware(arguments))
{
}

VYRApplicationTraits::NewestFirmwareMap
VYRApplicationTraits::buildNewestFirmware(const QStringList& arguments)
{
    NewestFirmwareMap newest;
    newest[9][1] = 1;
    newest[9][2] = 1;
    newest[9][3] = 3;
    newest[16][1] = 2;
    newest[16][2] = 1;
    newest[32][1] = 1;
    newest[51][1] = 1;
    newest[51][2] = 1;
    // The newest model is only for those who prepare it.
    if (arguments.contains(SuperUserArgument))
        newest[70][1] = 1;
    return newest;
}

const VYRApplicationTraits::NewestFirmwareMap& VYRApplicationTraits::processNewestFirmware()
{
    static const NewestFirmwareMap s_newest = buildNewestFirmware(QCoreApplication::arguments());
    return s_newest;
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
    const int newest = m_newestFirmware[descriptor.productNumber()][descriptor.revisionNumber()];
    if (firmwareMajor < newest)
        return OlderFirmware;
    if (firmwareMajor > newest)
        return NewerFirmware;
    return Supported;
}
