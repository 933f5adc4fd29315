#pragma once

#include "usb/USBFtdiEepromImage.h"
#include "usb/USBFtdiProgramRecord.h"
#include "usb/USBFtdiUsbDevice.h"

#include <QVector>
#include <QtGlobal>

struct ftdi_context;
struct ftdi_device_list;
struct libusb_context;
struct libusb_device_handle;

// One libftdi1 context, with its own libusb context: with USBFtdiLibFtdiEeprom the only place
// that talks to libftdi1 (its header defines unscoped names such as NONE and EVEN, so it stays
// inside these classes' sources). Every operation answers a USBFtdiStatus code; no libftdi or
// libusb code leaks out.
//
// Not thread-safe: the hardware backend keeps one context per open handle behind a mutex,
// and a separate one for enumeration.
class USBFtdiLibFtdiContext
{
public:
    USBFtdiLibFtdiContext();
    USBFtdiLibFtdiContext(const USBFtdiLibFtdiContext&) = delete;
    USBFtdiLibFtdiContext& operator=(const USBFtdiLibFtdiContext&) = delete;
    ~USBFtdiLibFtdiContext();

    // False when USB could not be started (e.g. a machine without a USB file system): such a
    // context finds nothing and opens nothing.
    bool isUsable() const { return m_pFtdi != nullptr; }

    // --- enumeration ---
    // Lists the attached FTDI devices (place, ids, interface count; no strings yet).
    int findDevices(QVector<USBFtdiUsbDevice>& devices);
    // Reads the strings of the device at `index` of the last findDevices into `device`; a
    // device that cannot be opened gets the strings the kernel cached and, when permission
    // was missing, accessDenied.
    void readStrings(int index, USBFtdiUsbDevice& device);

    // --- an open interface ---
    // Opens interface `interfaceIndex` of the device at `device`'s place whose serial number
    // is `device.serial`, else of any device with that serial (after a re-enumeration the
    // place may differ). The kernel's serial driver is detached and reattached at close.
    // Opening resets the chip and sets 9600 baud.
    int open(const USBFtdiUsbDevice& device, int interfaceIndex);
    void close();
    bool isOpen() const;
    libusb_context* usbContext() const;
    libusb_device_handle* usbHandle() const;
    // The host's bulk IN endpoint of the open interface.
    quint8 inEndpoint() const;
    int maxPacketSize() const;

    int resetChip();
    // Sets the rate as given whatever the bit mode (the library would multiply it by 4 in a
    // bit mode, which the CBUS bit-bang mode does not need).
    int setBaudRate(quint32 baudRate);
    int setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity);
    int setFlowControl(quint16 mode, quint8 xon, quint8 xoff);
    int setLatencyTimer(quint8 milliseconds);
    int setBitMode(quint8 mask, quint8 mode);
    int purgeReceive();
    int purgeTransmit();
    // 0 keeps the default; capped at what usbfs takes in one transfer.
    void setWriteChunkSize(quint32 size);
    // 0 is taken as the default time-out: a write never blocks for ever.
    void setWriteTimeout(quint32 milliseconds);
    // Fewer bytes written on time-out is still success.
    int write(const char* buffer, quint32 count, quint32& bytesWritten);
    // A port reset; the device may re-enumerate, which ends this handle.
    int cyclePort();

    // --- configuration EEPROM ---
    int readEeprom(USBFtdiEepromImage& image);
    // Chip types 5, 8 and 6.
    int readProgramRecord(quint32 chipType, USBFtdiProgramRecord& record);
    int programRecord(quint32 chipType, const USBFtdiProgramRecord& record);
    // Writes a whole raw image (the X series), with `image` read by readEeprom just before.
    int writeEepromImage(const USBFtdiEepromImage& image);

private:
    int openCandidate(void* pDevice, const QString& serial);
    int failedOpenStatus(int result, const USBFtdiUsbDevice& device) const;

    ftdi_context* m_pFtdi = nullptr;
    ftdi_device_list* m_pFound = nullptr;
    quint32 m_writeChunkSize;
    quint32 m_writeTimeoutMs;
    quint8 m_latencyMs;
};
