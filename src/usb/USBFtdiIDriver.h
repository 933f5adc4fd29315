#pragma once

#include "usb/USBFtdiDeviceInfoNode.h"
#include "usb/USBFtdiProgramRecord.h"
#include "usb/USBFtdiXSeriesBlock.h"

#include <QtGlobal>
#include <memory>

// Driver handle of an open interface; 0 is never a valid handle.
using USBFtdiHandle = quint32;

// The FTDI driver library as the device layer uses it: exactly the operations it needs, each
// answering a USBFtdiStatus code (0 on success). Backends: the libftdi1 driver for real
// hardware, the virtual bus (--simulate), the empty bus (no device at all) and the tracing
// decorator around any of them.
//
// A process-wide current backend is installed at start-up (setCurrent) and read by the device
// layer (current). Every operation may be called from any thread: the GUI thread enumerates
// while protocol threads read and write open handles.
class USBFtdiIDriver
{
public:
    // Purge mask bits.
    static constexpr quint32 PurgeReceive = 1;
    static constexpr quint32 PurgeTransmit = 2;
    // Flow-control modes.
    static constexpr quint16 FlowNone = 0x0000;
    static constexpr quint16 FlowRtsCts = 0x0100;
    // Bit modes.
    static constexpr quint8 BitModeReset = 0x00;
    static constexpr quint8 BitModeCbusBitBang = 0x20;
    static constexpr quint8 BitModeSyncFifo = 0x40;
    // Data characteristics.
    static constexpr quint8 WordLength8 = 8;
    static constexpr quint8 StopBits1 = 0;
    static constexpr quint8 ParityNone = 0;
    static constexpr quint8 ParityEven = 2;

    virtual ~USBFtdiIDriver() = default;

    // Builds the device-information list; `count` receives the number of rows.
    virtual int createDeviceInfoList(quint32& count) = 0;
    // Copies at most `count` rows of the list built last into `rows`; `count` receives the
    // number copied.
    virtual int getDeviceInfoList(USBFtdiDeviceInfoNode* rows, quint32& count) = 0;
    // Opens the row `index` of the list built last.
    virtual int open(int index, USBFtdiHandle& handle) = 0;
    virtual int close(USBFtdiHandle handle) = 0;
    // Fills type, id, serial number and description of `info`.
    virtual int getDeviceInfo(USBFtdiHandle handle, USBFtdiDeviceInfoNode& info) = 0;

    // Reads the program record of chip types 5, 8 and 6; the caller sets signatures and
    // version. A blank EEPROM answers EepromNotProgrammed (15).
    virtual int readProgramRecord(USBFtdiHandle handle, USBFtdiProgramRecord& record) = 0;
    virtual int programRecord(USBFtdiHandle handle, const USBFtdiProgramRecord& record) = 0;
    // The 56-byte block of the X-series chip (type 9) with its strings.
    virtual int readXSeriesEeprom(USBFtdiHandle handle, USBFtdiXSeriesBlock& block,
                                  USBFtdiEepromStrings& strings) = 0;
    virtual int writeXSeriesEeprom(USBFtdiHandle handle, const USBFtdiXSeriesBlock& block,
                                   const USBFtdiEepromStrings& strings) = 0;

    virtual int resetDevice(USBFtdiHandle handle) = 0;
    // The device re-enumerates: the caller closes the handle and reopens later.
    virtual int cyclePort(USBFtdiHandle handle) = 0;
    virtual int setBaudRate(USBFtdiHandle handle, quint32 baudRate) = 0;
    virtual int setDataCharacteristics(USBFtdiHandle handle, quint8 wordLength, quint8 stopBits,
                                       quint8 parity) = 0;
    virtual int setFlowControl(USBFtdiHandle handle, quint16 mode, quint8 xon, quint8 xoff) = 0;
    virtual int setLatencyTimer(USBFtdiHandle handle, quint8 milliseconds) = 0;
    virtual int setBitMode(USBFtdiHandle handle, quint8 mask, quint8 mode) = 0;
    // Transfer size 0 keeps the driver's default.
    virtual int setUsbParameters(USBFtdiHandle handle, quint32 inTransferSize, quint32 outTransferSize) = 0;
    virtual int setTimeouts(USBFtdiHandle handle, quint32 readMs, quint32 writeMs) = 0;
    virtual int purge(USBFtdiHandle handle, quint32 mask) = 0;

    // Bytes waiting in the receive queue.
    virtual int getQueueStatus(USBFtdiHandle handle, quint32& rxBytes) = 0;
    virtual int getStatus(USBFtdiHandle handle, quint32& rxBytes, quint32& txBytes, quint32& events) = 0;
    // Blocks until `count` bytes arrived or the read time-out passed; fewer bytes on time-out
    // still answer success.
    virtual int read(USBFtdiHandle handle, char* buffer, quint32 count, quint32& bytesRead) = 0;
    virtual int write(USBFtdiHandle handle, const char* buffer, quint32 count, quint32& bytesWritten) = 0;

    // Blocks until the receive queue holds a byte, interruptWait is called (also when it was
    // called before and no wait took it yet) or `timeoutMs` passed; Ok on time-out too. Lets an
    // idle link sleep instead of polling. Without support this pauses 1 ms.
    virtual int waitForData(USBFtdiHandle handle, quint32 timeoutMs);
    // Ends the current or the next waitForData on the handle at once; from any thread.
    virtual int interruptWait(USBFtdiHandle handle);

    // The process-wide backend. Until one is installed, current() answers an empty bus.
    static void setCurrent(std::shared_ptr<USBFtdiIDriver> driver);
    static std::shared_ptr<USBFtdiIDriver> current();
};
