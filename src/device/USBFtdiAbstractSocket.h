#pragma once

#include "device/DeviceISocket.h"
#include "device/DeviceSerialNumber.h"
#include "usb/USBFtdiIDriver.h"

#include <atomic>
#include <memory>

// What the two FTDI sockets share: the driver list index and handle, closing, queue status,
// purging, writing, time-outs, and the first open steps (open the index, read the chip's
// information and the serial number in its EEPROM).
//
// Inside, a failing driver call throws the DeviceResult of its status; the operations that
// answer a DeviceResult catch it and close the handle first. A socket is used by one thread
// at a time and locks nothing.
class USBFtdiAbstractSocket : public DeviceISocket
{
public:
    static constexpr int InheritPriority = 7;
    static constexpr int TimeCriticalPriority = 6;

    DeviceResult close() override;
    int resetAndClose() override;
    void setThreadPriority(int priority) override;
    int threadPriority() const override;
    int listIndex() const override;
    bool isOpen() const override;
    DeviceQueueStatus queueStatus() override;
    int purge() override;
    void writeByte(quint8 byte) override;
    void write(const QByteArray& data) override;
    int setTimeouts() override;
    int setTimeouts(int readTimeoutMs, int writeTimeoutMs) override;
    void waitForData(int timeoutMs) override;
    void interruptWait() override;

    // The serial number the interface was listed with. When set, opening checks that the chip
    // opened carries it and otherwise looks the interface up again by it: list indices shift
    // when another chip is unplugged, and another chip must never be talked to.
    void setListedSerial(const QString& serial) { m_listedSerial = serial; }
    QString listedSerial() const { return m_listedSerial; }

    // Texts of the socket's own failures.
    static QString alreadyOpenText();
    static QString unknownSerialText();
    static QString notOpenText();
    static QString timedOutText();
    static QString unsupportedText();
    static QString goneText(const QString& serial);
    // The row of `serial` in a fresh enumeration (or the list built last), or -1.
    static int findListedIndex(USBFtdiIDriver& driver, const QString& serial, bool enumerate);
    // Whether the current list's row `index` is there but shows nothing (open elsewhere).
    static bool isRowUnreadable(USBFtdiIDriver& driver, int index);

protected:
    USBFtdiAbstractSocket(std::shared_ptr<USBFtdiIDriver> pDriver, int listIndex);
    USBFtdiAbstractSocket(const USBFtdiAbstractSocket& other);

    // Read and write time-out of setTimeouts().
    virtual int standardTimeoutMs() const = 0;

    // Opens the listed interface (see setListedSerial) and answers the chip type.
    quint32 openHandle();
    // The chip's EEPROM serial number; "Unknown USB serial number" for another chip type or
    // a serial number that does not parse.
    DeviceSerialNumber readEepromSerial(quint32 chipType);
    // Closes the handle, if any, ignoring the status: used on failure paths.
    void closeHandle();
    void check(int status) const;
    void requireOpen() const;
    // One driver read of `count` bytes; fewer bytes throw `timeoutText`.
    void readExactly(char* buffer, int count, const QString& timeoutText);
    int receiveQueueCount();
    void purgeBoth();

    std::shared_ptr<USBFtdiIDriver> m_pDriver;
    int m_listIndex;
    // Atomic: interruptWait comes from other threads.
    std::atomic<USBFtdiHandle> m_handle{0};
    int m_threadPriority = InheritPriority;

private:
    // Opens m_listIndex; false (handle closed) when it holds another chip or cannot be opened.
    bool openListedIndex(USBFtdiDeviceInfoNode& info, int& status);

    QString m_listedSerial;
};
