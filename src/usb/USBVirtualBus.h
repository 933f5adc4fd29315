#pragma once

#include "usb/USBFtdiConfigCall.h"
#include "usb/USBFtdiIDriver.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QVector>
#include <memory>

class USBVirtualChip;
class USBVirtualInterface;

// The virtual bus: a driver backend whose chips are USBVirtualChip objects with device
// handlers behind their interfaces (see USBVirtualIDeviceHandler). It behaves as the driver
// does where the device layer relies on it:
// - enumeration lists the plugged chips in plug order, one row per interface; open() takes a
//   row index of the list built last;
// - writes go to the interface's device handler, replies queue up for read(), which blocks
//   until enough bytes arrived or the handle's read time-out passed;
// - purge empties the receive queue; queue status and get-status report its size;
// - every configuration call (including open, close and EEPROM access) is recorded per
//   interface, see USBVirtualInterface::configTexts();
// - a chip unplugged while open fails every later call on its handles with IoError (4) and
//   vanishes from enumeration; opening a row of a vanished chip answers DeviceNotFound (2).
// Thread-safe throughout.
class USBVirtualBus : public USBFtdiIDriver
{
public:
    // Plugs a chip in; it appears at the next enumeration.
    void plug(std::shared_ptr<USBVirtualChip> pChip);
    // Times every chip's link as a real one would (USBVirtualLinkModel), for chips plugged
    // before and after. Off by default.
    void setLinkModel(bool enabled);
    QList<std::shared_ptr<USBVirtualChip>> chips() const;
    // The chip whose current serial number is `serial`, or null.
    std::shared_ptr<USBVirtualChip> chip(const QString& serial) const;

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
    int write(USBFtdiHandle handle, const char* buffer, quint32 count, quint32& bytesWritten) override;
    int waitForData(USBFtdiHandle handle, quint32 timeoutMs) override;
    int interruptWait(USBFtdiHandle handle) override;

private:
    struct Port
    {
        std::shared_ptr<USBVirtualChip> pChip;
        int interfaceIndex = 0;
        std::shared_ptr<USBVirtualInterface> pInterface() const;
    };

    static void applyLinkModel(USBVirtualChip& chip, bool enabled);
    // The open port of a handle; false when the handle is unknown.
    bool lookup(USBFtdiHandle handle, Port& port) const;
    int configure(USBFtdiHandle handle, USBFtdiConfigCall::Kind kind, QVector<quint32> args = {});
    // Records an EEPROM call on the handle's interface; Ok when the chip can be reached.
    int eepromAccess(USBFtdiHandle handle, const USBFtdiConfigCall& call, Port& port);

    mutable QMutex m_mutex;
    QList<std::shared_ptr<USBVirtualChip>> m_chips;
    QVector<Port> m_listed;
    QHash<USBFtdiHandle, Port> m_handles;
    USBFtdiHandle m_nextHandle = 1;
    bool m_linkModel = false;
};
