/*
 * Implements the driver interface on top of per-handle libftdi1 contexts. createDeviceInfoList
 * enumerates into rows, one per interface, and getDeviceInfoList turns those rows into info nodes,
 * marking the ones this process holds open. open() builds a USBFtdiLibFtdiHandle for a row and
 * files it under a fresh numeric id in m_handles. Every later call finds its handle under m_mutex,
 * then runs the operation after the lock is released; the shared_ptr it holds keeps the handle
 * alive even if another thread closes it meanwhile. m_mutex guards m_rows, m_handles and
 * m_nextHandle.
 */
#include "usb/USBFtdiLibFtdiDriver.h"

#include "usb/USBFtdiLibFtdiContext.h"
#include "usb/USBFtdiLibFtdiHandle.h"
#include "usb/USBFtdiStatus.h"

#include <QMutexLocker>
#include <algorithm>

USBFtdiLibFtdiDriver::~USBFtdiLibFtdiDriver()
{
    // The handles are copied and the map emptied under the lock, but closed after unlocking, so
    // slow closes run without holding the driver mutex.
    QMutexLocker lock(&m_mutex);
    const auto handles = m_handles;
    m_handles.clear();
    lock.unlock();
    for (const auto& pHandle : handles)
        pHandle->close();
}

// `count` is zeroed first and stays 0 if nothing is found; a failed search still returns Ok with
// an empty list.
int USBFtdiLibFtdiDriver::createDeviceInfoList(quint32& count)
{
    count = 0;
    // A fresh context per enumeration: libusb scans the bus again when it starts.
    USBFtdiLibFtdiContext context;
    QVector<USBFtdiUsbDevice> devices;
    // A failed search is treated like an empty bus rather than reported as an error.
    if (context.findDevices(devices) != USBFtdiStatus::Ok)
        devices.clear();
    // The rows are built without the lock and only swapped in at the end, so other calls are not
    // blocked during USB traffic.
    QVector<Row> rows;
    for (int i = 0; i < devices.size(); ++i) {
        USBFtdiUsbDevice& device = devices[i];
        // A device this process already holds open takes its strings from the handle rather than
        // being opened again. Any other device is asked through the context, by its index in this
        // enumeration.
        if (!copyOpenStrings(device))
            context.readStrings(i, device);
        // A device with interfaceCount 2 gives two rows, with interfaceIndex 0 and 1, which share
        // one USBFtdiUsbDevice copy.
        for (int interfaceIndex = 0; interfaceIndex < device.interfaceCount; ++interfaceIndex)
            rows.append(Row{device, interfaceIndex});
    }
    QMutexLocker lock(&m_mutex);
    m_rows = rows;
    count = quint32(m_rows.size());
    return USBFtdiStatus::Ok;
}

bool USBFtdiLibFtdiDriver::copyOpenStrings(USBFtdiUsbDevice& device) const
{
    // Matching needs the same place and the same address. A device that re-enumerated under a new
    // address does not match, so its strings are read again.
    QMutexLocker lock(&m_mutex);
    for (const auto& pHandle : m_handles) {
        const USBFtdiUsbDevice& open = pHandle->device();
        if (open.samePlace(device) && open.address == device.address) {
            device.manufacturer = open.manufacturer;
            device.description = open.description;
            device.serial = open.serial;
            return true;
        }
    }
    return false;
}

std::shared_ptr<USBFtdiLibFtdiHandle> USBFtdiLibFtdiDriver::openOn(const USBFtdiUsbDevice& device,
                                                                   int interfaceIndex) const
{
    // This is a linear scan of the open handles; the caller must already hold m_mutex.
    for (const auto& pHandle : m_handles) {
        if (pHandle->interfaceIndex() == interfaceIndex && pHandle->device().samePlace(device) &&
            pHandle->device().address == device.address)
            return pHandle;
    }
    return nullptr;
}

// Runs with m_mutex held, because getDeviceInfoList calls it under the lock, which openOn and
// m_handles need.
USBFtdiDeviceInfoNode USBFtdiLibFtdiDriver::node(const Row& row) const
{
    USBFtdiDeviceInfoNode node;
    node.type = row.device.chipType();
    node.id = row.device.deviceId();
    node.locationId = row.device.locationId(row.interfaceIndex);
    node.setSerialText(row.device.interfaceSerial(row.interfaceIndex));
    node.setDescriptionText(row.device.interfaceDescription(row.interfaceIndex));
    if (const auto pHandle = openOn(row.device, row.interfaceIndex)) {
        node.flags |= USBFtdiDeviceInfoNode::OpenedFlag;
        // QHash::key searches the values for this shared_ptr, giving back the id under which it
        // was filed.
        node.handle = m_handles.key(pHandle);
    }
    return node;
}

int USBFtdiLibFtdiDriver::getDeviceInfoList(USBFtdiDeviceInfoNode* rows, quint32& count)
{
    QMutexLocker lock(&m_mutex);
    // `count` goes in as the capacity of `rows` and comes out as the number filled. For example, a
    // capacity of 8 with 3 rows gives 3.
    count = std::min(count, quint32(m_rows.size()));
    for (quint32 i = 0; i < count; ++i)
        rows[i] = node(m_rows.at(int(i)));
    return USBFtdiStatus::Ok;
}

int USBFtdiLibFtdiDriver::open(int index, USBFtdiHandle& handle)
{
    // A zero handle is what every failed open leaves behind.
    handle = 0;
    Row row;
    {
        QMutexLocker lock(&m_mutex);
        // The index refers to the rows of the last createDeviceInfoList.
        if (index < 0 || index >= m_rows.size())
            return USBFtdiStatus::DeviceNotFound;
        row = m_rows.at(index);
        // An interface this process already has open is refused, rather than being opened a second
        // time.
        if (openOn(row.device, row.interfaceIndex))
            return USBFtdiStatus::DeviceNotOpened;
    }
    // Tried even when enumeration lacked permission: the user may have fixed it since.
    auto pHandle = std::make_shared<USBFtdiLibFtdiHandle>(row.device, row.interfaceIndex);
    // The handle is opened outside the mutex, so a slow or failing USB open does not block calls
    // on other handles.
    const int status = pHandle->open();
    if (status != USBFtdiStatus::Ok)
        return status;
    QMutexLocker lock(&m_mutex);
    handle = m_nextHandle++;
    // When the counter wraps to 0 it restarts at 1, so ids are handed out from 1 upward and skip
    // 0.
    if (m_nextHandle == 0)
        m_nextHandle = 1;
    m_handles.insert(handle, pHandle);
    return USBFtdiStatus::Ok;
}

int USBFtdiLibFtdiDriver::close(USBFtdiHandle handle)
{
    std::shared_ptr<USBFtdiLibFtdiHandle> pHandle;
    {
        QMutexLocker lock(&m_mutex);
        // take() removes the entry under the lock, so no later lookup can find this handle. The
        // close itself runs after the lock is released.
        pHandle = m_handles.take(handle);
    }
    if (!pHandle)
        return USBFtdiStatus::InvalidHandle;
    pHandle->close();
    return USBFtdiStatus::Ok;
}

std::shared_ptr<USBFtdiLibFtdiHandle> USBFtdiLibFtdiDriver::lookup(USBFtdiHandle handle) const
{
    QMutexLocker lock(&m_mutex);
    return m_handles.value(handle);
}

template <typename Operation>
int USBFtdiLibFtdiDriver::onHandle(USBFtdiHandle handle, Operation operation) const
{
    const std::shared_ptr<USBFtdiLibFtdiHandle> pHandle = lookup(handle);
    // An unknown id gives InvalidHandle without running the operation. Otherwise the operation
    // runs on a strong reference taken outside the driver mutex.
    return pHandle ? operation(*pHandle) : int(USBFtdiStatus::InvalidHandle);
}

int USBFtdiLibFtdiDriver::getDeviceInfo(USBFtdiHandle handle, USBFtdiDeviceInfoNode& info)
{
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) {
        info = open.info();
        return int(USBFtdiStatus::Ok);
    });
}

int USBFtdiLibFtdiDriver::readProgramRecord(USBFtdiHandle handle, USBFtdiProgramRecord& record)
{
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) { return open.readProgramRecord(record); });
}

int USBFtdiLibFtdiDriver::programRecord(USBFtdiHandle handle, const USBFtdiProgramRecord& record)
{
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) { return open.programRecord(record); });
}

int USBFtdiLibFtdiDriver::readXSeriesEeprom(USBFtdiHandle handle, USBFtdiXSeriesBlock& block,
                                            USBFtdiEepromStrings& strings)
{
    return onHandle(handle,
                    [&](USBFtdiLibFtdiHandle& open) { return open.readXSeriesEeprom(block, strings); });
}

int USBFtdiLibFtdiDriver::writeXSeriesEeprom(USBFtdiHandle handle, const USBFtdiXSeriesBlock& block,
                                             const USBFtdiEepromStrings& strings)
{
    return onHandle(handle,
                    [&](USBFtdiLibFtdiHandle& open) { return open.writeXSeriesEeprom(block, strings); });
}

int USBFtdiLibFtdiDriver::resetDevice(USBFtdiHandle handle)
{
    return onHandle(handle, [](USBFtdiLibFtdiHandle& open) { return open.resetDevice(); });
}

int USBFtdiLibFtdiDriver::cyclePort(USBFtdiHandle handle)
{
    return onHandle(handle, [](USBFtdiLibFtdiHandle& open) { return open.cyclePort(); });
}

int USBFtdiLibFtdiDriver::setBaudRate(USBFtdiHandle handle, quint32 baudRate)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) { return open.setBaudRate(baudRate); });
}

int USBFtdiLibFtdiDriver::setDataCharacteristics(USBFtdiHandle handle, quint8 wordLength, quint8 stopBits,
                                                 quint8 parity)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) {
        return open.setDataCharacteristics(wordLength, stopBits, parity);
    });
}

int USBFtdiLibFtdiDriver::setFlowControl(USBFtdiHandle handle, quint16 mode, quint8 xon, quint8 xoff)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) { return open.setFlowControl(mode, xon, xoff); });
}

int USBFtdiLibFtdiDriver::setLatencyTimer(USBFtdiHandle handle, quint8 milliseconds)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) { return open.setLatencyTimer(milliseconds); });
}

int USBFtdiLibFtdiDriver::setBitMode(USBFtdiHandle handle, quint8 mask, quint8 mode)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) { return open.setBitMode(mask, mode); });
}

int USBFtdiLibFtdiDriver::setUsbParameters(USBFtdiHandle handle, quint32 inTransferSize,
                                           quint32 outTransferSize)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) {
        return open.setUsbParameters(inTransferSize, outTransferSize);
    });
}

int USBFtdiLibFtdiDriver::setTimeouts(USBFtdiHandle handle, quint32 readMs, quint32 writeMs)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) { return open.setTimeouts(readMs, writeMs); });
}

int USBFtdiLibFtdiDriver::purge(USBFtdiHandle handle, quint32 mask)
{
    return onHandle(handle, [=](USBFtdiLibFtdiHandle& open) { return open.purge(mask); });
}

int USBFtdiLibFtdiDriver::getQueueStatus(USBFtdiHandle handle, quint32& rxBytes)
{
    // The outputs are zeroed before the lookup, so an invalid handle leaves them at zero.
    rxBytes = 0;
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) { return open.getQueueStatus(rxBytes); });
}

int USBFtdiLibFtdiDriver::getStatus(USBFtdiHandle handle, quint32& rxBytes, quint32& txBytes, quint32& events)
{
    rxBytes = txBytes = events = 0;
    return onHandle(handle,
                    [&](USBFtdiLibFtdiHandle& open) { return open.getStatus(rxBytes, txBytes, events); });
}

int USBFtdiLibFtdiDriver::read(USBFtdiHandle handle, char* buffer, quint32 count, quint32& bytesRead)
{
    bytesRead = 0;
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) { return open.read(buffer, count, bytesRead); });
}

int USBFtdiLibFtdiDriver::waitForData(USBFtdiHandle handle, quint32 timeoutMs)
{
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) { return open.waitForData(timeoutMs); });
}

int USBFtdiLibFtdiDriver::interruptWait(USBFtdiHandle handle)
{
    // Neither the handle's waitForData nor its interruptWait takes the handle's mutex. A call made
    // from another thread therefore reaches a wait already in progress.
    return onHandle(handle, [&](USBFtdiLibFtdiHandle& open) {
        open.interruptWait();
        return int(USBFtdiStatus::Ok);
    });
}

int USBFtdiLibFtdiDriver::write(USBFtdiHandle handle, const char* buffer, quint32 count,
                                quint32& bytesWritten)
{
    bytesWritten = 0;
    return onHandle(handle,
                    [&](USBFtdiLibFtdiHandle& open) { return open.write(buffer, count, bytesWritten); });
}
