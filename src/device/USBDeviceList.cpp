/*
 * Builds device objects from the driver's interface list. Rows are read with a cap, unreadable
 * rows are dropped, and rows are grouped by location so the two channels of a dual-channel chip
 * meet. Each group becomes a device with one socket per interface. update() runs this enumeration,
 * applies the prefix check and the filter, and swaps in the new list only when it differs in size
 * or in any device at the same position.
 */
#include "device/USBDeviceList.h"

#include "device/USBFtdiBufferedSocket.h"
#include "device/USBFtdiDevice.h"
#include "device/USBFtdiSocket.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiIDriver.h"
#include "usb/USBFtdiStatus.h"

#include <QMap>
#include <vector>

namespace {

// More rows than any bus holds: a bogus count from the driver must not exhaust memory.
constexpr quint32 MaxRows = 1024;

QVector<DeviceInfoRecord> readRows(const std::shared_ptr<USBFtdiIDriver>& pDriver)
{
    quint32 count = 0;
    if (pDriver->createDeviceInfoList(count) != USBFtdiStatus::Ok || count == 0)
        return {};
    // The driver's count is capped before the buffer is sized; the loop below also stops at the
    // count getDeviceInfoList writes back.
    count = qMin(count, MaxRows);
    std::vector<USBFtdiDeviceInfoNode> nodes(count);
    if (pDriver->getDeviceInfoList(nodes.data(), count) != USBFtdiStatus::Ok)
        return {};
    QVector<DeviceInfoRecord> rows;
    for (quint32 i = 0; i < qMin<quint32>(count, quint32(nodes.size())); ++i)
        rows.append(DeviceInfoRecord{nodes[i], int(i)});
    return rows;
}

// Both channels of a dual-channel chip share the location id but for its low 4 bits.
quint32 groupKey(const USBFtdiDeviceInfoNode& node)
{
    // Clearing the low 4 bits puts location ids 0x2131 and 0x2132 of one dual-channel chip into
    // group 0x2130. Other chips keep their full id and form groups of one.
    return node.id == USBFtdiChipType::DualChannelDeviceId ? node.locationId & ~0xFu : node.locationId;
}

} // namespace

USBDeviceList::DeviceList USBDeviceList::enumerate(bool onlyPrefixed)
{
    return enumerate(onlyPrefixed, USBFtdiIDriver::current());
}

USBDeviceList::DeviceList USBDeviceList::enumerate(bool onlyPrefixed,
                                                   const std::shared_ptr<USBFtdiIDriver>& pDriver)
{
    QMap<quint32, QVector<DeviceInfoRecord>> groups;
    for (const DeviceInfoRecord& row : readRows(pDriver)) {
        if (row.node.id != 0) // 0: held by another process or not readable
            groups[groupKey(row.node)].append(row);
    }
    DeviceList devices;
    // QMap iterates in ascending key order, so the list comes out sorted by location key, and
    // sameAsHeld's positional comparison sees the same order on each enumeration.
    for (const QVector<DeviceInfoRecord>& group : groups) {
        const std::shared_ptr<Device> pDevice = buildDevice(pDriver, group);
        if (pDevice && (!onlyPrefixed || hasPrefix(pDevice)))
            devices.append(pDevice);
    }
    return devices;
}

std::shared_ptr<Device> USBDeviceList::buildDevice(const std::shared_ptr<USBFtdiIDriver>& pDriver,
                                                   const QVector<DeviceInfoRecord>& group)
{
    const USBFtdiDeviceInfoNode& first = group.first().node;
    if (first.type == USBFtdiChipType::DualHighSpeed)
        return buildDualChannelDevice(pDriver, group);
    // Two non-dual rows sharing a location key give no single interface to use, so that group
    // yields no device.
    if (group.size() != 1)
        return nullptr;
    auto pDevice =
        std::make_shared<USBFtdiDevice>(pDriver, first.id, first.serialText(), first.descriptionText());
    auto pSocket = std::make_shared<USBFtdiSocket>(pDriver, group.first().index);
    pSocket->setListedSerial(first.serialText());
    pDevice->addSocket(pSocket);
    return pDevice;
}

// Channel B (the command UART) becomes socket 0, channel A (the block stream) socket 1. A
// chip that does not show exactly one "A" and one "B" interface is ignored.
std::shared_ptr<Device> USBDeviceList::buildDualChannelDevice(const std::shared_ptr<USBFtdiIDriver>& pDriver,
                                                              const QVector<DeviceInfoRecord>& group)
{
    if (group.size() != 2)
        return nullptr;
    QMap<QString, const DeviceInfoRecord*> rowByChannel;
    // The serial's last character names the channel. A repeated letter overwrites the earlier row,
    // so a group without both A and B returns null below.
    for (const DeviceInfoRecord& row : group)
        rowByChannel.insert(row.node.serialText().right(1), &row);
    const DeviceInfoRecord* pChannelA = rowByChannel.value(QStringLiteral("A"));
    const DeviceInfoRecord* pChannelB = rowByChannel.value(QStringLiteral("B"));
    if (!pChannelA || !pChannelB)
        return nullptr;

    const USBFtdiDeviceInfoNode& first = group.first().node;
    // The device takes the first row's serial minus its channel letter and its description minus
    // the last two characters, so both channels share one identity.
    QString serial = first.serialText();
    serial.chop(1);
    QString description = first.descriptionText();
    description.chop(2);
    auto pDevice = std::make_shared<USBFtdiDevice>(pDriver, first.id, serial, description);
    auto pUart = std::make_shared<USBFtdiSocket>(pDriver, pChannelB->index, USBFtdiSocket::UartChannelFlag);
    // Each socket keeps its own full channel serial, which openHandle uses to find that exact
    // interface again if the bus reorders.
    pUart->setListedSerial(pChannelB->node.serialText());
    auto pStream = std::make_shared<USBFtdiBufferedSocket>(pDriver, pChannelA->index);
    pStream->setListedSerial(pChannelA->node.serialText());
    pDevice->addSocket(pUart);
    pDevice->addSocket(pStream);
    return pDevice;
}

bool USBDeviceList::hasPrefix(const std::shared_ptr<Device>& pDevice)
{
    return pDevice->serialNumber().startsWith(QLatin1String("ZV"));
}

bool USBDeviceList::update()
{
    Q_ASSERT(m_pFilter);
    DeviceList devices;
    for (const auto& pDevice : enumerate(true)) {
        if (hasPrefix(pDevice) && (!m_pFilter || m_pFilter->accept(pDevice)))
            devices.append(pDevice);
    }
    // Returning false leaves the held list untouched, so a change is reported only when a device
    // appeared, vanished or sits at another position.
    if (sameAsHeld(devices))
        return false;
    m_devices = devices;
    return true;
}

bool USBDeviceList::sameAsHeld(const DeviceList& devices) const
{
    if (devices.size() != m_devices.size())
        return false;
    for (int i = 0; i < devices.size(); ++i) {
        if (*devices.at(i) != *m_devices.at(i))
            return false;
    }
    return true;
}
