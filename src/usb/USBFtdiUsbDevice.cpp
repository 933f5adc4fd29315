/*
 * Derives what the driver list shows for one enumerated device. It maps the release number to a
 * chip-type code and packs bus, hub path and interface into a 32-bit location id. It also appends
 * a per-interface letter to the serial and description, and builds the dotted bus-port name.
 */
#include "usb/USBFtdiUsbDevice.h"

#include <algorithm>

namespace {

constexpr int MaxPortLevels = 5;
constexpr int MaxPortNumber = 0xF;

} // namespace

quint32 USBFtdiUsbDevice::chipType() const
{
    switch (releaseNumber) {
    case 0x0400:
        return 0; // BM
    case 0x0200:
        return 1; // AM
    case 0x0500:
        return 4; // dual-channel full-speed
    case 0x0600:
        return 5; // R series
    case 0x0700:
        return 6; // dual-channel high-speed
    case 0x0800:
        return 7; // four-channel high-speed
    case 0x0900:
        return 8; // single-channel high-speed
    case 0x1000:
        return 9; // X series
    default:
        return 3; // unknown
    }
}

quint32 USBFtdiUsbDevice::locationId(int interfaceIndex) const
{
    quint32 place = 0;
    // Five 4-bit slots hold the port path, so a path deeper than five hubs or a port above 15
    // would overlap other slots and falls back to the address instead.
    const bool portsFit =
        ports.size() <= MaxPortLevels &&
        std::all_of(ports.cbegin(), ports.cend(), [](quint8 port) { return port <= MaxPortNumber; });
    if (portsFit) {
        for (int i = 0; i < ports.size(); ++i)
            place |= quint32(ports.at(i)) << (4 * (MaxPortLevels - i));
    } else {
        place = quint32(address) << 4;
    }
    // Single-interface devices keep bits 0..3 zero; otherwise index 0 becomes 1, index 1 becomes 2
    // and so on.
    const quint32 interfaceNumber = interfaceCount > 1 ? quint32(interfaceIndex + 1) & 0xF : 0;
    return quint32(bus) << 24 | place | interfaceNumber;
}

QString USBFtdiUsbDevice::interfaceLetter(int interfaceIndex) const
{
    // Index 0 gives "A", index 1 gives "B".
    return interfaceCount > 1 ? QString(QChar(char16_t(u'A' + interfaceIndex))) : QString();
}

QString USBFtdiUsbDevice::interfaceSerial(int interfaceIndex) const
{
    return serial + interfaceLetter(interfaceIndex);
}

QString USBFtdiUsbDevice::interfaceDescription(int interfaceIndex) const
{
    return interfaceCount > 1 ? description + QLatin1Char(' ') + interfaceLetter(interfaceIndex)
                              : description;
}

QString USBFtdiUsbDevice::sysfsName() const
{
    QString name = QString::number(bus) + QLatin1Char('-');
    for (int i = 0; i < ports.size(); ++i) {
        // A dot goes only between ports, so bus 1 with ports {4,2} gives "1-4.2", and an empty
        // path gives "1-".
        if (i > 0)
            name += QLatin1Char('.');
        name += QString::number(ports.at(i));
    }
    return name;
}
