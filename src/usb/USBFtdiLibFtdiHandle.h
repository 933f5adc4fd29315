#pragma once

#include "usb/USBFtdiDeviceInfoNode.h"
#include "usb/USBFtdiEepromStrings.h"
#include "usb/USBFtdiLibFtdiContext.h"
#include "usb/USBFtdiProgramRecord.h"
#include "usb/USBFtdiUsbDevice.h"
#include "usb/USBFtdiXSeriesBlock.h"

#include <QMutex>
#include <atomic>
#include <functional>
#include <memory>

class USBFtdiAsyncReader;

// One open interface of the hardware backend: its own libftdi1 context (and so its own
// libusb context) behind a mutex, and the reader that keeps receiving while nobody reads.
// Reads and receive counts go to the reader without the context's mutex, so a protocol
// thread blocked in read() never holds up a configuration call or a status poll.
class USBFtdiLibFtdiHandle
{
public:
    // Read time-out until the caller sets one; a time-out of 0 also waits this long.
    static constexpr quint32 DefaultReadTimeoutMs = 5000;

    USBFtdiLibFtdiHandle(const USBFtdiUsbDevice& device, int interfaceIndex);
    USBFtdiLibFtdiHandle(const USBFtdiLibFtdiHandle&) = delete;
    USBFtdiLibFtdiHandle& operator=(const USBFtdiLibFtdiHandle&) = delete;
    ~USBFtdiLibFtdiHandle();

    int open();
    void close();

    const USBFtdiUsbDevice& device() const { return m_device; }
    int interfaceIndex() const { return m_interfaceIndex; }
    // Type, id, location, serial and description of the interface.
    USBFtdiDeviceInfoNode info() const;

    int readProgramRecord(USBFtdiProgramRecord& record);
    int programRecord(const USBFtdiProgramRecord& record);
    int readXSeriesEeprom(USBFtdiXSeriesBlock& block, USBFtdiEepromStrings& strings);
    int writeXSeriesEeprom(const USBFtdiXSeriesBlock& block, const USBFtdiEepromStrings& strings);

    int resetDevice();
    // After the port reset the handle is spent: every later call but close fails.
    int cyclePort();
    int setBaudRate(quint32 baudRate);
    int setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity);
    int setFlowControl(quint16 mode, quint8 xon, quint8 xoff);
    int setLatencyTimer(quint8 milliseconds);
    int setBitMode(quint8 mask, quint8 mode);
    int setUsbParameters(quint32 inTransferSize, quint32 outTransferSize);
    int setTimeouts(quint32 readMs, quint32 writeMs);
    int purge(quint32 mask);

    int getQueueStatus(quint32& rxBytes);
    int getStatus(quint32& rxBytes, quint32& txBytes, quint32& events);
    int read(char* buffer, quint32 count, quint32& bytesRead);
    int waitForData(quint32 timeoutMs);
    void interruptWait();
    int write(const char* buffer, quint32 count, quint32& bytesWritten);

private:
    // Runs `operation` on the context under the mutex, once the handle is usable.
    int withContext(const std::function<int(USBFtdiLibFtdiContext&)>& operation);

    const USBFtdiUsbDevice m_device;
    const int m_interfaceIndex;
    QMutex m_mutex;
    USBFtdiLibFtdiContext m_context;
    std::unique_ptr<USBFtdiAsyncReader> m_pReader;
    std::atomic<quint32> m_readTimeoutMs{DefaultReadTimeoutMs};
    std::atomic<bool> m_spent{false};
    bool m_open = false;
};
