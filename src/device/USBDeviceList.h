#pragma once

#include "device/Device.h"
#include "device/DeviceInfoRecord.h"

#include <QList>
#include <QVector>
#include <memory>

class USBFtdiIDriver;

// The attached devices, found by enumerating the FTDI interfaces and grouping the two
// interfaces of a dual-channel chip into one device, optionally narrowed by a filter.
class USBDeviceList
{
public:
    // Decides which devices a list keeps; the instruments own the concrete filters.
    class IFilter
    {
    public:
        virtual ~IFilter() = default;
        virtual bool accept(const std::shared_ptr<Device>& pDevice) = 0;
    };

    using DeviceList = QList<std::shared_ptr<Device>>;

    // Enumerates the current backend's bus. Never fails: driver errors give an empty list.
    // With `onlyPrefixed`, devices whose serial number does not start with "ZV" (exact case)
    // are left out.
    static DeviceList enumerate(bool onlyPrefixed);
    static DeviceList enumerate(bool onlyPrefixed, const std::shared_ptr<USBFtdiIDriver>& pDriver);

    // Enumerates, keeps the prefixed devices the filter accepts and answers whether the list
    // differs from the one held (then holds the new one).
    bool update();
    DeviceList devices() const { return m_devices; }
    void setFilter(std::shared_ptr<IFilter> pFilter) { m_pFilter = std::move(pFilter); }

private:
    static std::shared_ptr<Device> buildDevice(const std::shared_ptr<USBFtdiIDriver>& pDriver,
                                               const QVector<DeviceInfoRecord>& group);
    static std::shared_ptr<Device> buildDualChannelDevice(const std::shared_ptr<USBFtdiIDriver>& pDriver,
                                                          const QVector<DeviceInfoRecord>& group);
    static bool hasPrefix(const std::shared_ptr<Device>& pDevice);
    bool sameAsHeld(const DeviceList& devices) const;

    std::shared_ptr<IFilter> m_pFilter;
    DeviceList m_devices;
};
