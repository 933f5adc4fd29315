#pragma once

#include "device/DeviceConnector.h"
#include "device/DeviceResult.h"
#include "device/USBDeviceList.h"

#include <QObject>
#include <functional>
#include <memory>

class DeviceAbstractInstrument;
class DeviceWatcher;

// One user's hold on one instrument (a tab's device, a batch row, a test run's device under
// test, a command-line session). It can watch a filtered device list and keep the user's
// choice in it by serial number, connects through the caller's session operation after
// registering in the process's ownership record, holds the connection and reports its loss.
// Another user's device is refused with its holder's name, one that another program has open
// is told as such. Operations that throw their DeviceResult come back as a result.
//
// Used by one thread at a time; without watch() it uses no timer or event and may live on a
// worker thread's stack.
class DeviceHolder : public QObject
{
    Q_OBJECT

public:
    // Opens `device` and hands out the connected instrument, or answers why not; on failure
    // the instrument is closed again (VYRSession::connectDevice, VYRTestStation::connectStation).
    using Connector = std::function<DeviceResult(const std::shared_ptr<Device>& device,
                                                 std::shared_ptr<DeviceAbstractInstrument>& connected)>;

    // A connector that connects the given instrument (DeviceConnector) with the start flag.
    static Connector instrumentConnector(std::shared_ptr<DeviceAbstractInstrument> instrument,
                                         DeviceConnector::StartFlag startFlag);

    // `name` tells other users who holds the device: "Manual Test tab".
    explicit DeviceHolder(const QString& name, QObject* parent = nullptr);
    // Lets the device go (see release()).
    ~DeviceHolder() override;

    QString name() const { return m_name; }
    // For the next claim; a claim held now keeps the name it was made with.
    void setName(const QString& name) { m_name = name; }

    // --- watching (GUI thread) ---
    // Keeps the devices `filter` accepts current every `intervalMs`; the first check follows
    // one interval after start().
    void watch(std::shared_ptr<USBDeviceList::IFilter> filter, int intervalMs);
    DeviceWatcher* watcher() const { return m_pWatcher; }
    USBDeviceList::DeviceList devices() const;

    // --- selection: a serial number, never a list position ---
    // The chosen device's serial number, kept while the device is away.
    QString selection() const { return m_selection; }
    void select(const QString& serialNumber);
    // The listed device with the chosen serial number; none while it is away. Before the
    // first choice, the first listed device is chosen.
    std::shared_ptr<Device> selectedDevice() const;

    // --- holding ---
    // Claims the device for this holder, then opens it through `connector`; a device held
    // already is let go first.
    DeviceResult connect(const std::shared_ptr<Device>& device, const Connector& connector);
    // Registers the device for this holder without opening it, for a user that opens it later
    // on another thread through the same holder.
    DeviceResult claim(const std::shared_ptr<Device>& device);
    // Disconnects the instrument if it is still connected and drops the claim.
    void release();
    bool isConnected() const { return m_pInstrument != nullptr; }
    std::shared_ptr<DeviceAbstractInstrument> instrument() const { return m_pInstrument; }
    template <class Instrument> std::shared_ptr<Instrument> instrumentAs() const
    {
        return std::dynamic_pointer_cast<Instrument>(m_pInstrument);
    }
    // The serial number claimed; empty when none is.
    QString heldSerial() const { return m_heldSerial; }

    // Runs a device operation that may also throw its failure.
    static DeviceResult guarded(const std::function<DeviceResult()>& operation);

signals:
    // devices() holds the new list; the selection has followed it.
    void devicesChanged();
    // The held instrument's link broke; the holder has let it go.
    void lost();

private:
    void onDevicesChanged();
    void onInstrumentLost();
    void dropClaim();

    QString m_name;
    DeviceWatcher* m_pWatcher = nullptr;
    QString m_selection;
    std::shared_ptr<DeviceAbstractInstrument> m_pInstrument;
    QString m_heldSerial;
};
