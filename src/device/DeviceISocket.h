#pragma once

#include "device/DeviceResult.h"
#include "device/Idler.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Queue counts of an open socket: severity 0 with the counts, 2 with a driver error text,
// 1 when the socket is closed (counts not meaningful).
struct DeviceQueueStatus
{
    int severity = DeviceResult::Warning;
    int bytesToRead = 0;
    int bytesToWrite = 0;
    QString message;
};

// The byte pipe to one USB interface (channel) of a device. The protocols read and write only
// through this interface. Byte I/O throws DeviceResult on failure.
class DeviceISocket
{
public:
    virtual ~DeviceISocket() = default;

    virtual std::shared_ptr<DeviceISocket> clone() const = 0;

    // Blocks until bytes wait to be read, interruptWait is called (also before, not yet taken)
    // or `timeoutMs` passed: an idle link sleeps here instead of polling. A socket that cannot
    // wait pauses 1 ms.
    virtual void waitForData(int timeoutMs) { Idler::sleep(qMin(timeoutMs, 1)); }
    // Ends the current or the next waitForData at once; may be called from any thread.
    virtual void interruptWait() {}
    virtual DeviceResult open(int baudRate) = 0;
    virtual DeviceResult close() = 0;
    // Resets the port and closes it; answers the driver status.
    virtual int resetAndClose() = 0;
    virtual void setThreadPriority(int priority) = 0;
    // Qt thread priority for the protocol thread serving this socket: 7 inherit, 6 time-critical.
    virtual int threadPriority() const = 0;
    virtual int listIndex() const = 0;
    virtual bool isOpen() const = 0;
    virtual DeviceQueueStatus queueStatus() = 0;
    virtual int purge() = 0;

    virtual void writeByte(quint8 byte) = 0;
    virtual void write(const QByteArray& data) = 0;
    virtual QByteArray read(int count) = 0;
    virtual int read(char* buffer, int count) = 0;
    // Appends what the receive queue holds, up to the buffer reaching `limit` bytes.
    virtual void readAvailable(QByteArray& buffer, int limit) = 0;
    virtual int bytesAvailable() = 0;

    // The socket's standard read and write time-outs; both forms answer the driver status.
    virtual int setTimeouts() = 0;
    virtual int setTimeouts(int readTimeoutMs, int writeTimeoutMs) = 0;
    virtual void setBlockSize(int size) = 0;

    virtual DeviceResult applyEepromProfileA() = 0;
    virtual DeviceResult applyEepromProfileB() = 0;
    // Sleeps 100 ms, then purges both buffers; answers the driver status.
    virtual int flush() = 0;
    virtual DeviceResult setPinOutput(bool enable, bool high) = 0;
};
