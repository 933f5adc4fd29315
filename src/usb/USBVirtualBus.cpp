/*
 * Implements the driver interface over virtual chips held by the bus. Chips are plugged into a
 * shared list. createDeviceInfoList snapshots the plugged ones into per-interface ports, and
 * open() turns an index of that snapshot into a numbered handle. Every later call resolves the
 * handle through lookup() and forwards to the port's interface or chip. One mutex guards the
 * lists, handles and counter; it is released before calling into chips or interfaces.
 */
#include "usb/USBVirtualBus.h"

#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QMutexLocker>
#include <algorithm>

// Resolved through the chip on every call rather than stored in the port.
std::shared_ptr<USBVirtualInterface> USBVirtualBus::Port::pInterface() const
{
    return pChip->interface(interfaceIndex);
}

void USBVirtualBus::plug(std::shared_ptr<USBVirtualChip> pChip)
{
    QMutexLocker lock(&m_mutex);
    // Plugging the same chip twice keeps one entry, so enumeration order stays that of first plug.
    if (!m_chips.contains(pChip))
        m_chips.append(pChip);
    // The flag is copied and the lock dropped so the chip's interfaces are configured without the
    // bus mutex held.
    const bool linkModel = m_linkModel;
    lock.unlock();
    if (linkModel)
        applyLinkModel(*pChip, true);
    // Marked plugged only after its link timing is set, so an enumeration that sees the chip
    // already finds it timed.
    pChip->setPlugged(true);
}

void USBVirtualBus::setLinkModel(bool enabled)
{
    QMutexLocker lock(&m_mutex);
    m_linkModel = enabled;
    // A snapshot lets the loop run unlocked; chips plugged meanwhile get the model from plug()
    // through the flag set above.
    const QList<std::shared_ptr<USBVirtualChip>> chips = m_chips;
    lock.unlock();
    for (const auto& pChip : chips)
        applyLinkModel(*pChip, enabled);
}

void USBVirtualBus::applyLinkModel(USBVirtualChip& chip, bool enabled)
{
    // High-speed chips carry 510 data bytes in a USB packet, full-speed ones 62.
    const bool highSpeed =
        chip.type() == USBFtdiChipType::DualHighSpeed || chip.type() == USBFtdiChipType::HighSpeedFifo;
    for (int i = 0; i < chip.interfaceCount(); ++i)
        chip.interface(i)->setLinkModel(enabled, highSpeed ? 510 : 62);
}

QList<std::shared_ptr<USBVirtualChip>> USBVirtualBus::chips() const
{
    QMutexLocker lock(&m_mutex);
    return m_chips;
}

std::shared_ptr<USBVirtualChip> USBVirtualBus::chip(const QString& serial) const
{
    // chips() copies the list under the lock; the first chip with a matching serial wins.
    for (const auto& pChip : chips()) {
        if (pChip->serial() == serial)
            return pChip;
    }
    return nullptr;
}

int USBVirtualBus::createDeviceInfoList(quint32& count)
{
    QMutexLocker lock(&m_mutex);
    // Each call replaces the list that open() and getDeviceInfoList index. Unplugged chips are
    // skipped, and each plugged chip adds one port per interface.
    m_listed.clear();
    for (const auto& pChip : m_chips) {
        if (!pChip->isPlugged())
            continue;
        for (int i = 0; i < pChip->interfaceCount(); ++i)
            m_listed.append(Port{pChip, i});
    }
    count = quint32(m_listed.size());
    return USBFtdiStatus::Ok;
}

int USBVirtualBus::getDeviceInfoList(USBFtdiDeviceInfoNode* rows, quint32& count)
{
    QVector<Port> listed;
    {
        QMutexLocker lock(&m_mutex);
        listed = m_listed;
    }
    // `count` is the caller's row capacity on entry and the rows written on return; capacity 2
    // with 3 listed ports writes 2.
    count = std::min(count, quint32(listed.size()));
    for (quint32 i = 0; i < count; ++i)
        rows[i] = listed.at(int(i)).pChip->row(listed.at(int(i)).interfaceIndex);
    return USBFtdiStatus::Ok;
}

int USBVirtualBus::open(int index, USBFtdiHandle& handle)
{
    // Zeroed first so every failure path hands back handle 0.
    handle = 0;
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_listed.size())
        return USBFtdiStatus::DeviceNotFound;
    const Port port = m_listed.at(index);
    // The counter skips 0 when it wraps, so 0 is never issued as a handle.
    const USBFtdiHandle candidate = m_nextHandle++;
    if (m_nextHandle == 0)
        m_nextHandle = 1;
    // The number is taken under the lock, but the interface opens unlocked; a failed open consumes
    // the number without registering it.
    lock.unlock();
    const int status = port.pInterface()->open(candidate);
    if (status != USBFtdiStatus::Ok)
        return status;
    lock.relock();
    // Registered only after the interface accepted the open, so a failed open leaves no handle to
    // look up.
    m_handles.insert(candidate, port);
    handle = candidate;
    return USBFtdiStatus::Ok;
}

int USBVirtualBus::close(USBFtdiHandle handle)
{
    Port port;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_handles.contains(handle))
            return USBFtdiStatus::InvalidHandle;
        // Removed before the interface closes, so the handle is unknown afterwards even when close
        // reports an error.
        port = m_handles.take(handle);
    }
    return port.pInterface()->close();
}

bool USBVirtualBus::lookup(USBFtdiHandle handle, Port& port) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_handles.constFind(handle);
    if (it == m_handles.constEnd())
        return false;
    port = it.value();
    return true;
}

int USBVirtualBus::getDeviceInfo(USBFtdiHandle handle, USBFtdiDeviceInfoNode& info)
{
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    // The interface's handle status is returned as is, and the row is filled only when it is Ok.
    const int status = port.pInterface()->handleStatus();
    if (status != USBFtdiStatus::Ok)
        return status;
    info = port.pChip->row(port.interfaceIndex);
    return USBFtdiStatus::Ok;
}

int USBVirtualBus::eepromAccess(USBFtdiHandle handle, const USBFtdiConfigCall& call, Port& port)
{
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    return port.pInterface()->configure(call);
}

int USBVirtualBus::readProgramRecord(USBFtdiHandle handle, USBFtdiProgramRecord& record)
{
    Port port;
    // The call is recorded on the interface first; the chip's record is read only if that call
    // returns Ok.
    const int status =
        eepromAccess(handle, USBFtdiConfigCall(USBFtdiConfigCall::ReadProgramRecord, {record.version}), port);
    return status != USBFtdiStatus::Ok ? status : port.pChip->readProgramRecord(record);
}

int USBVirtualBus::programRecord(USBFtdiHandle handle, const USBFtdiProgramRecord& record)
{
    Port port;
    const int status =
        eepromAccess(handle, USBFtdiConfigCall(USBFtdiConfigCall::ProgramRecord, {record.version}), port);
    return status != USBFtdiStatus::Ok ? status : port.pChip->programRecord(record);
}

int USBVirtualBus::readXSeriesEeprom(USBFtdiHandle handle, USBFtdiXSeriesBlock& block,
                                     USBFtdiEepromStrings& strings)
{
    Port port;
    const int status = eepromAccess(handle, USBFtdiConfigCall(USBFtdiConfigCall::ReadXSeriesEeprom), port);
    return status != USBFtdiStatus::Ok ? status : port.pChip->readXSeries(block, strings);
}

int USBVirtualBus::writeXSeriesEeprom(USBFtdiHandle handle, const USBFtdiXSeriesBlock& block,
                                      const USBFtdiEepromStrings& strings)
{
    Port port;
    const int status = eepromAccess(handle, USBFtdiConfigCall(USBFtdiConfigCall::WriteXSeriesEeprom), port);
    return status != USBFtdiStatus::Ok ? status : port.pChip->writeXSeries(block, strings);
}

int USBVirtualBus::configure(USBFtdiHandle handle, USBFtdiConfigCall::Kind kind, QVector<quint32> args)
{
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    // Shared by every configuration setter: an unknown handle fails before the interface sees or
    // records the call.
    return port.pInterface()->configure(USBFtdiConfigCall(kind, std::move(args)));
}

int USBVirtualBus::resetDevice(USBFtdiHandle handle)
{
    return configure(handle, USBFtdiConfigCall::ResetDevice);
}

int USBVirtualBus::cyclePort(USBFtdiHandle handle)
{
    return configure(handle, USBFtdiConfigCall::CyclePort);
}

int USBVirtualBus::setBaudRate(USBFtdiHandle handle, quint32 baudRate)
{
    return configure(handle, USBFtdiConfigCall::SetBaudRate, {baudRate});
}

int USBVirtualBus::setDataCharacteristics(USBFtdiHandle handle, quint8 wordLength, quint8 stopBits,
                                          quint8 parity)
{
    return configure(handle, USBFtdiConfigCall::SetDataCharacteristics, {wordLength, stopBits, parity});
}

int USBVirtualBus::setFlowControl(USBFtdiHandle handle, quint16 mode, quint8 xon, quint8 xoff)
{
    return configure(handle, USBFtdiConfigCall::SetFlowControl, {mode, xon, xoff});
}

int USBVirtualBus::setLatencyTimer(USBFtdiHandle handle, quint8 milliseconds)
{
    return configure(handle, USBFtdiConfigCall::SetLatencyTimer, {milliseconds});
}

int USBVirtualBus::setBitMode(USBFtdiHandle handle, quint8 mask, quint8 mode)
{
    return configure(handle, USBFtdiConfigCall::SetBitMode, {mask, mode});
}

int USBVirtualBus::setUsbParameters(USBFtdiHandle handle, quint32 inTransferSize, quint32 outTransferSize)
{
    return configure(handle, USBFtdiConfigCall::SetUsbParameters, {inTransferSize, outTransferSize});
}

int USBVirtualBus::setTimeouts(USBFtdiHandle handle, quint32 readMs, quint32 writeMs)
{
    return configure(handle, USBFtdiConfigCall::SetTimeouts, {readMs, writeMs});
}

int USBVirtualBus::purge(USBFtdiHandle handle, quint32 mask)
{
    return configure(handle, USBFtdiConfigCall::Purge, {mask});
}

int USBVirtualBus::getQueueStatus(USBFtdiHandle handle, quint32& rxBytes)
{
    rxBytes = 0;
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    return port.pInterface()->queueStatus(rxBytes);
}

int USBVirtualBus::getStatus(USBFtdiHandle handle, quint32& rxBytes, quint32& txBytes, quint32& events)
{
    txBytes = 0; // writes reach the device at once
    // Events are never reported.
    events = 0;
    return getQueueStatus(handle, rxBytes);
}

int USBVirtualBus::read(USBFtdiHandle handle, char* buffer, quint32 count, quint32& bytesRead)
{
    // Zeroed before the lookup so an unknown handle reports no bytes read.
    bytesRead = 0;
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    return port.pInterface()->read(buffer, count, bytesRead);
}

int USBVirtualBus::write(USBFtdiHandle handle, const char* buffer, quint32 count, quint32& bytesWritten)
{
    bytesWritten = 0;
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    return port.pInterface()->write(buffer, count, bytesWritten);
}

int USBVirtualBus::waitForData(USBFtdiHandle handle, quint32 timeoutMs)
{
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    return port.pInterface()->waitForData(timeoutMs);
}

int USBVirtualBus::interruptWait(USBFtdiHandle handle)
{
    Port port;
    if (!lookup(handle, port))
        return USBFtdiStatus::InvalidHandle;
    // Once the handle is known this always answers Ok, whatever the interface does.
    port.pInterface()->interruptWait();
    return USBFtdiStatus::Ok;
}
