#pragma once

#include "usb/USBFtdiConfigCall.h"
#include "usb/USBFtdiIDriver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QStringList>
#include <memory>

// A decorator that writes every transfer and configuration call of the driver it wraps:
//   <seconds> <serial> > <hex bytes>            host to device
//   <seconds> <serial> < <hex bytes>            device to host (an empty list: time-out)
//   <seconds> <serial> <call>(<args>) -> <status>
//   <seconds> - enumerate -> <status>: <n> rows      followed by one line per row:
//   <seconds> - row <i>: type, id, location, flags, serial and description
// Seconds count from the tracer's creation. The GUI enumerates every second and polls the
// queue status every millisecond: an enumeration is written only when its result differs
// from the one written last, queue-status polls never.
class USBFtdiTracingDriver : public USBFtdiIDriver
{
public:
    USBFtdiTracingDriver(std::shared_ptr<USBFtdiIDriver> pInner, std::unique_ptr<QIODevice> pOutput);
    // Traces into `path`, line by line as the calls happen.
    // Null with `error` set when the file cannot be opened.
    static std::shared_ptr<USBFtdiTracingDriver> toFile(std::shared_ptr<USBFtdiIDriver> pInner,
                                                        const QString& path, QString* error);
    ~USBFtdiTracingDriver() override;

    // Closes the output; later calls are no longer written.
    bool finish();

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
    // Waits are not written: they move no bytes.
    int waitForData(USBFtdiHandle handle, quint32 timeoutMs) override;
    int interruptWait(USBFtdiHandle handle) override;

private:
    int traced(USBFtdiHandle handle, const USBFtdiConfigCall& call, int status);
    void writeLine(USBFtdiHandle handle, const QString& text);
    void writeTransfer(USBFtdiHandle handle, char direction, const char* data, quint32 count);
    QString serialOf(USBFtdiHandle handle) const;
    void writeEnumeration(const QStringList& lines);
    static QString rowText(int index, const USBFtdiDeviceInfoNode& row);

    std::shared_ptr<USBFtdiIDriver> m_pInner;
    mutable QMutex m_mutex;
    std::unique_ptr<QIODevice> m_pOutput;
    QElapsedTimer m_clock;
    QStringList m_listedSerials;
    QStringList m_lastEnumeration;
    QHash<USBFtdiHandle, QString> m_serials;
};
