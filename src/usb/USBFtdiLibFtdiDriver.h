#pragma once

#include "usb/USBFtdiIDriver.h"
#include "usb/USBFtdiUsbDevice.h"

#include <QHash>
#include <QMutex>
#include <QVector>
#include <memory>

class USBFtdiLibFtdiHandle;

// The hardware backend on libftdi1 and libusb (Linux).
//
// Enumeration lists one row per interface of every attached FTDI device (serial and
// description carry "A"/"B" on dual-channel chips); chip type from the release number; the
// location id is the backend's own, from bus and port path (USBFtdiUsbDevice::locationId).
// Rows of interfaces this process holds open carry the open flag and the strings read at
// open, so a list refresh does not talk to busy devices.
//
// open() gives each handle its own libftdi1 and libusb context (USBFtdiLibFtdiHandle), finds
// the row's device again by place and serial number (the address changes when a device
// re-enumerates) and detaches the kernel's serial driver, which is reattached at close.
// A device node the user may not open answers USBFtdiStatus::AccessDenied.
//
// On a machine without USB every enumeration is empty and nothing opens. Thread-safe.
class USBFtdiLibFtdiDriver : public USBFtdiIDriver
{
public:
    USBFtdiLibFtdiDriver() = default;
    USBFtdiLibFtdiDriver(const USBFtdiLibFtdiDriver&) = delete;
    USBFtdiLibFtdiDriver& operator=(const USBFtdiLibFtdiDriver&) = delete;
    ~USBFtdiLibFtdiDriver() override;

    int createDeviceInfoList(quint32& count) override;
    int getDeviceInfoList(USBFtdiDeviceInfoNode* rows, quint32& count) override;
    int open(int index, USBFtdiHandle& handle) override;
    int close(USBFtdiHandle handle) override;
    int getDeviceInfo(USBFtdiHandle handle, USBFtdiDeviceInfoNode& info) override;
    int readProgramRecord(USBFtdiHandle handle, USBFtdiProgramRecord& record) override;
    int programRecord(USBFtdiHandle handle, const USBFtdiProgramRecord& record) override;
    int readXSeriesEeprom(USBFtdiHandle handle, USBFtdiXSeriesBlock& block,
                          USBFtdiEepromStrings& strings) override;
    int writeXSeriesEeprom(USBFtdiHandle handle, const USBFtdiXSeriesBlock& block,
                           const USBFtdiEepromStrings& strings) override;
    int resetDevice(USBFtdiHandle handle) override;
    int cyclePort(USBFtdiHandle handle) override;
    int setBaudRate(USBFtdiHandle handle, quint32 baudRate) override;
    int setDataCharacteristics(USBFtdiHandle handle, quint8 wordLength, quint8 stopBits,
                               quint8 parity) override;
    int setFlowControl(USBFtdiHandle handle, quint16 mode, quint8 xon, quint8 xoff) override;
    int setLatencyTimer(USBFtdiHandle handle, quint8 milliseconds) override;
    int setBitMode(USBFtdiHandle handle, quint8 mask, quint8 mode) override;
    int setUsbParameters(USBFtdiHandle handle, quint32 inTransferSize, quint32 outTransferSize) override;
    int setTimeouts(USBFtdiHandle handle, quint32 readMs, quint32 writeMs) override;
    int purge(USBFtdiHandle handle, quint32 mask) override;
    int getQueueStatus(USBFtdiHandle handle, quint32& rxBytes) override;
    int getStatus(USBFtdiHandle handle, quint32& rxBytes, quint32& txBytes, quint32& events) override;
    int read(USBFtdiHandle handle, char* buffer, quint32 count, quint32& bytesRead) override;
    int waitForData(USBFtdiHandle handle, quint32 timeoutMs) override;
    int interruptWait(USBFtdiHandle handle) override;
    int write(USBFtdiHandle handle, const char* buffer, quint32 count, quint32& bytesWritten) override;

private:
    struct Row
    {
        USBFtdiUsbDevice device;
        int interfaceIndex = 0;
    };

    std::shared_ptr<USBFtdiLibFtdiHandle> lookup(USBFtdiHandle handle) const;
    // The open handle on the same device and interface, if any (caller holds m_mutex).
    std::shared_ptr<USBFtdiLibFtdiHandle> openOn(const USBFtdiUsbDevice& device, int interfaceIndex) const;
    // Strings of a device this process holds open, without asking the device.
    bool copyOpenStrings(USBFtdiUsbDevice& device) const;
    USBFtdiDeviceInfoNode node(const Row& row) const;
    template <typename Operation> int onHandle(USBFtdiHandle handle, Operation operation) const;

    mutable QMutex m_mutex;
    QVector<Row> m_rows;
    QHash<USBFtdiHandle, std::shared_ptr<USBFtdiLibFtdiHandle>> m_handles;
    USBFtdiHandle m_nextHandle = 1;
};
