/*
 * Declares a backend that overrides every pure operation of USBFtdiIDriver and nothing else.
 * waitForData and interruptWait therefore keep the base behaviour: a wait pauses at most 1 ms, and
 * an interrupt only answers Ok. The class has no fields, so the one instance that
 * USBFtdiIDriver::current() creates when no backend is installed can be handed to every thread.
 */
#pragma once

#include "usb/USBFtdiIDriver.h"

// A bus with nothing attached: the backend until start-up installs one (and in tests).
// Enumeration succeeds with no rows; every handle is invalid.
class USBFtdiEmptyDriver : public USBFtdiIDriver
{
public:
    int createDeviceInfoList(quint32& count) override;
    int getDeviceInfoList(USBFtdiDeviceInfoNode* rows, quint32& count) override;
    // Because the list built by createDeviceInfoList is always empty, open never yields a handle.
    // Every handle-taking method below can then answer InvalidHandle.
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
};
