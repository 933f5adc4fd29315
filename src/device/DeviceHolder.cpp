/*
 * Keeps one user's claim on a device and its connection. claim registers the serial number in
 * DeviceOwnership; connect runs a Connector under that claim and keeps the instrument it hands
 * back; release or a loss drops both. A failed connect drops the claim, so m_heldSerial is never
 * left set without a connection attempt behind it. The watcher's signals update the selection and
 * report a lost link.
 */
#include "device/DeviceHolder.h"

#include "device/Device.h"
#include "device/DeviceAbstractInstrument.h"
#include "device/DeviceConnector.h"
#include "device/DeviceOwnership.h"
#include "device/DeviceWatcher.h"

DeviceHolder::DeviceHolder(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

DeviceHolder::Connector
DeviceHolder::instrumentConnector(std::shared_ptr<DeviceAbstractInstrument> instrument,
                                  DeviceConnector::StartFlag startFlag)
{
    // The closure copies the instrument pointer, so the instrument lives as long as the connector;
    // the out parameter is set only on success.
    return [instrument, startFlag](const std::shared_ptr<Device>& device,
                                   std::shared_ptr<DeviceAbstractInstrument>& connected) {
        const DeviceResult result = DeviceConnector::connect(*instrument, device, startFlag);
        if (result.isOk())
            connected = instrument;
        return result;
    };
}

DeviceHolder::~DeviceHolder()
{
    release();
}

void DeviceHolder::watch(std::shared_ptr<USBDeviceList::IFilter> filter, int intervalMs)
{
    // watch is meant to be called once per holder.
    Q_ASSERT(!m_pWatcher);
    m_pWatcher = new DeviceWatcher(std::move(filter), intervalMs, this);
    QObject::connect(m_pWatcher, &DeviceWatcher::devicesChanged, this, &DeviceHolder::onDevicesChanged);
    QObject::connect(m_pWatcher, &DeviceWatcher::instrumentLost, this, &DeviceHolder::onInstrumentLost);
}

USBDeviceList::DeviceList DeviceHolder::devices() const
{
    return m_pWatcher ? m_pWatcher->devices() : USBDeviceList::DeviceList();
}

void DeviceHolder::select(const QString& serialNumber)
{
    m_selection = serialNumber;
}

std::shared_ptr<Device> DeviceHolder::selectedDevice() const
{
    for (const std::shared_ptr<Device>& pDevice : devices()) {
        if (pDevice->serialNumber() == m_selection)
            return pDevice;
    }
    return nullptr;
}

void DeviceHolder::onDevicesChanged()
{
    // Only the first list chooses by itself; later a device that leaves empties the selection
    // until it comes back or the user chooses another.
    const USBDeviceList::DeviceList list = devices();
    if (m_selection.isEmpty() && !list.isEmpty())
        m_selection = list.first()->serialNumber();
    emit devicesChanged();
}

DeviceResult DeviceHolder::claim(const std::shared_ptr<Device>& device)
{
    if (!device)
        return DeviceResult(tr("No device to connect"));
    const QString serial = device->serialNumber();
    // Claiming a different serial number lets the earlier one go first; the same serial number is
    // claimed again without a release.
    if (serial != m_heldSerial)
        release();
    const DeviceResult claimed = DeviceOwnership::claim(serial, this, m_name);
    if (claimed.isOk())
        m_heldSerial = serial;
    return claimed;
}

DeviceResult DeviceHolder::connect(const std::shared_ptr<Device>& device, const Connector& connector)
{
    if (m_pInstrument)
        release();
    const DeviceResult claimed = claim(device);
    if (!claimed.isOk())
        return claimed;
    // Copied because dropClaim clears m_heldSerial before the failure is explained.
    const QString serial = m_heldSerial;
    std::shared_ptr<DeviceAbstractInstrument> pInstrument;
    const DeviceResult result = guarded([&] { return connector(device, pInstrument); });
    // A connector that reports success without handing out an instrument also counts as a failure;
    // the claim is dropped and the failure is explained with the serial number.
    if (!result.isOk() || !pInstrument) {
        dropClaim();
        return DeviceOwnership::explainOpenFailure(result, serial);
    }
    m_pInstrument = pInstrument;
    if (m_pWatcher)
        m_pWatcher->hold(m_pInstrument);
    return result;
}

void DeviceHolder::release()
{
    // The member is emptied and the watcher lets go before the disconnect, so isConnected()
    // already reads false while disconnect() runs.
    const std::shared_ptr<DeviceAbstractInstrument> pInstrument = std::move(m_pInstrument);
    m_pInstrument.reset();
    if (m_pWatcher)
        m_pWatcher->hold(nullptr);
    if (pInstrument && pInstrument->isConnected())
        pInstrument->disconnect();
    dropClaim();
}

void DeviceHolder::onInstrumentLost()
{
    // The watcher has let go of the instrument, whose driver is closed already.
    m_pInstrument.reset();
    dropClaim();
    emit lost();
}

void DeviceHolder::dropClaim()
{
    // With no claim held, there is nothing to tell DeviceOwnership.
    if (!m_heldSerial.isEmpty())
        DeviceOwnership::release(m_heldSerial, this);
    m_heldSerial.clear();
}

DeviceResult DeviceHolder::guarded(const std::function<DeviceResult()>& operation)
{
    try {
        return operation();
    } catch (const DeviceResult& thrown) {
        return thrown;
    }
}
