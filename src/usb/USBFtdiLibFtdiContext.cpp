/*
 * Wraps one libftdi context for one interface at a time. findDevices stores the library's device
 * list in m_pFound; readStrings and open walk that stored list by index, and open re-enumerates
 * first. The line settings, purges and chunked writes each first check isOpen, and writes go
 * straight to libusb bulk transfers. Each EEPROM call builds a short-lived USBFtdiLibFtdiEeprom
 * from the context and the latency last set. A failed ftdi_new leaves m_pFtdi null, and each
 * method then answers an empty list, not-found, InvalidHandle or 0.
 */
#include "usb/USBFtdiLibFtdiContext.h"

#include "usb/USBFtdiLibFtdiEeprom.h"
#include "usb/USBFtdiStatus.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ftdi.h>
#include <libusb.h>
#include <limits>
#include <unistd.h>

namespace {

// Also caps how much of a sysfs attribute is read.
constexpr int StringBufferSize = 128;
// Depth of the port path passed to libusb. A deeper path makes libusb_get_port_numbers answer a
// negative error, and the ports list then stays empty.
constexpr int MaxPorts = 7;
constexpr quint32 DefaultWriteChunkSize = 4096;
// Upper bound for setWriteChunkSize; larger requests are cut to it.
constexpr quint32 MaxChunkSize = 16384;
constexpr quint32 DefaultTimeoutMs = 5000;
// The chip's own latency after open. It is restored in openCandidate so the EEPROM helpers see the
// value the newly opened chip has.
constexpr quint8 ChipDefaultLatencyMs = 16;

QString sysfsAttribute(const USBFtdiUsbDevice& device, const char* name)
{
    // Example: sysfs name 1-2.3 and "serial" read the serial file of that device directory. An
    // unreadable file gives an empty string.
    QFile file(QStringLiteral("/sys/bus/usb/devices/%1/%2").arg(device.sysfsName(), QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.read(StringBufferSize)).trimmed();
}

bool permissionMissing(const USBFtdiUsbDevice& device)
{
    // Bus 1, address 5 gives /dev/bus/usb/001/005.
    const QByteArray node = QStringLiteral("/dev/bus/usb/%1/%2")
                                .arg(device.bus, 3, 10, QLatin1Char('0'))
                                .arg(device.address, 3, 10, QLatin1Char('0'))
                                .toLatin1();
    // Only EACCES counts: a missing node (ENOENT) answers false, so an absent device is not
    // reported as a permission problem.
    return ::access(node.constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

} // namespace

USBFtdiLibFtdiContext::USBFtdiLibFtdiContext()
    : m_writeChunkSize(DefaultWriteChunkSize)
    , m_writeTimeoutMs(DefaultTimeoutMs)
    , m_latencyMs(ChipDefaultLatencyMs)
{
    // ftdi_new fails when libusb finds no USB file system (containers, machines without USB).
    m_pFtdi = ftdi_new();
    // libusb detaches the kernel serial driver on open and reattaches it on close, so the
    // interface can be claimed while the system driver is loaded.
    if (m_pFtdi)
        m_pFtdi->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
}

// The open interface is closed and the device list freed before ftdi_free, because both belong to
// the libusb session that ftdi_free ends.
USBFtdiLibFtdiContext::~USBFtdiLibFtdiContext()
{
    if (!m_pFtdi)
        return;
    close();
    if (m_pFound)
        ftdi_list_free(&m_pFound);
    ftdi_free(m_pFtdi);
}

int USBFtdiLibFtdiContext::findDevices(QVector<USBFtdiUsbDevice>& devices)
{
    devices.clear();
    if (!m_pFtdi)
        return USBFtdiStatus::Ok;
    // Each call replaces the stored list, so the indices used later by readStrings and open refer
    // to the latest enumeration.
    if (m_pFound)
        ftdi_list_free(&m_pFound);
    // Vendor and product 0 match the library's known FTDI product ids.
    if (ftdi_usb_find_all(m_pFtdi, &m_pFound, 0, 0) < 0)
        return USBFtdiStatus::IoError;
    for (ftdi_device_list* pEntry = m_pFound; pEntry; pEntry = pEntry->next) {
        USBFtdiUsbDevice device;
        libusb_device_descriptor descriptor{};
        // A device whose descriptor cannot be read is left out of the result.
        if (libusb_get_device_descriptor(pEntry->dev, &descriptor) != 0)
            continue;
        device.vendorId = descriptor.idVendor;
        device.productId = descriptor.idProduct;
        device.releaseNumber = descriptor.bcdDevice;
        device.bus = libusb_get_bus_number(pEntry->dev);
        device.address = libusb_get_device_address(pEntry->dev);
        uint8_t ports[MaxPorts] = {};
        const int depth = libusb_get_port_numbers(pEntry->dev, ports, MaxPorts);
        for (int i = 0; i < depth; ++i)
            device.ports.append(ports[i]);
        libusb_config_descriptor* pConfig = nullptr;
        if (libusb_get_config_descriptor(pEntry->dev, 0, &pConfig) == 0) {
            // A count of 0 becomes 1, and a count above MaxInterfaces becomes MaxInterfaces. If
            // the configuration cannot be read, interfaceCount keeps the value USBFtdiUsbDevice
            // starts with.
            device.interfaceCount =
                std::clamp<int>(pConfig->bNumInterfaces, 1, USBFtdiUsbDevice::MaxInterfaces);
            libusb_free_config_descriptor(pConfig);
        }
        devices.append(device);
    }
    return USBFtdiStatus::Ok;
}

void USBFtdiLibFtdiContext::readStrings(int index, USBFtdiUsbDevice& device)
{
    ftdi_device_list* pEntry = m_pFound;
    for (int i = 0; pEntry && i < index; ++i)
        pEntry = pEntry->next;
    // An index past the end of the list, or no context, leaves device unchanged.
    if (!pEntry || !m_pFtdi)
        return;
    char manufacturer[StringBufferSize] = {};
    char description[StringBufferSize] = {};
    char serial[StringBufferSize] = {};
    // The variant that keeps an already open handle open; this context has none.
    if (ftdi_usb_get_strings2(m_pFtdi, pEntry->dev, manufacturer, StringBufferSize, description,
                              StringBufferSize, serial, StringBufferSize) == 0) {
        device.manufacturer = QString::fromLatin1(manufacturer);
        device.description = QString::fromLatin1(description);
        device.serial = QString::fromLatin1(serial);
        return;
    }
    // When the library cannot read the strings, the sysfs attributes still give the names without
    // opening the device. accessDenied records whether the device node refuses read-write access.
    device.accessDenied = permissionMissing(device);
    device.manufacturer = sysfsAttribute(device, "manufacturer");
    device.description = sysfsAttribute(device, "product");
    device.serial = sysfsAttribute(device, "serial");
}

int USBFtdiLibFtdiContext::open(const USBFtdiUsbDevice& device, int interfaceIndex)
{
    if (!m_pFtdi)
        return USBFtdiStatus::DeviceNotFound;
    // Any open interface is closed first, so a failed open leaves the context closed.
    close();
    if (interfaceIndex < 0 || interfaceIndex >= USBFtdiUsbDevice::MaxInterfaces ||
        ftdi_set_interface(m_pFtdi, ftdi_interface(INTERFACE_A + interfaceIndex)) != 0)
        return USBFtdiStatus::DeviceNotFound;
    QVector<USBFtdiUsbDevice> found;
    // Re-enumerates because the device may have moved or re-enumerated since the caller's list was
    // built.
    if (findDevices(found) != USBFtdiStatus::Ok)
        return USBFtdiStatus::DeviceNotFound;
    // The device at the same place first, then any other with the same serial number.
    QVector<int> order;
    for (int i = 0; i < found.size(); ++i) {
        // Prepending puts every candidate at the requested bus position ahead of the others.
        // Example: the device was moved to another port; no entry is at the same place, and the
        // entry with the same id and serial still opens.
        if (found.at(i).samePlace(device))
            order.prepend(i);
        else
            order.append(i);
    }
    int status = USBFtdiStatus::DeviceNotFound;
    for (int i : order) {
        ftdi_device_list* pEntry = m_pFound;
        for (int j = 0; j < i; ++j)
            pEntry = pEntry->next;
        // A candidate must have the same device id and enough interfaces for interfaceIndex.
        if (found.at(i).deviceId() != device.deviceId() || interfaceIndex >= found.at(i).interfaceCount)
            continue;
        const int result = openCandidate(pEntry->dev, device.serial);
        // A negative result is a library open failure. A result of 1 means the device opened but
        // had another serial, and it was closed again.
        if (result == 0)
            return USBFtdiStatus::Ok;
        // Only a failure of the device that was asked for is worth reporting.
        if (result < 0 && found.at(i).samePlace(device))
            status = failedOpenStatus(result, found.at(i));
    }
    // DeviceNotFound unless the device at the requested place failed to open.
    return status;
}

int USBFtdiLibFtdiContext::openCandidate(void* pDevice, const QString& serial)
{
    auto* pUsbDevice = static_cast<libusb_device*>(pDevice);
    const int result = ftdi_usb_open_dev(m_pFtdi, pUsbDevice);
    if (result < 0)
        return result;
    char text[StringBufferSize] = {};
    // A device whose strings cannot be read counts as a mismatch.
    const bool same =
        ftdi_usb_get_strings2(m_pFtdi, pUsbDevice, nullptr, 0, nullptr, 0, text, StringBufferSize) == 0 &&
        QString::fromLatin1(text) == serial;
    if (same) {
        m_latencyMs = ChipDefaultLatencyMs;
        return 0;
    }
    ftdi_usb_close(m_pFtdi);
    return 1;
}

int USBFtdiLibFtdiContext::failedOpenStatus(int result, const USBFtdiUsbDevice& device) const
{
    // -4: the device node could not be opened.
    if (result == -4 && permissionMissing(device))
        return USBFtdiStatus::AccessDenied;
    // Every other library failure, and -4 without a permission problem, maps to DeviceNotOpened.
    return USBFtdiStatus::DeviceNotOpened;
}

void USBFtdiLibFtdiContext::close()
{
    if (isOpen())
        ftdi_usb_close(m_pFtdi);
}

bool USBFtdiLibFtdiContext::isOpen() const
{
    // The library sets usb_dev only while a device is open.
    return m_pFtdi && m_pFtdi->usb_dev;
}

libusb_context* USBFtdiLibFtdiContext::usbContext() const
{
    return m_pFtdi ? m_pFtdi->usb_ctx : nullptr;
}

libusb_device_handle* USBFtdiLibFtdiContext::usbHandle() const
{
    return m_pFtdi ? m_pFtdi->usb_dev : nullptr;
}

quint8 USBFtdiLibFtdiContext::inEndpoint() const
{
    // The library names its endpoints from the chip's side: its "out" endpoint is the host's
    // bulk IN.
    return m_pFtdi ? quint8(m_pFtdi->out_ep) : 0;
}

int USBFtdiLibFtdiContext::maxPacketSize() const
{
    return m_pFtdi ? int(m_pFtdi->max_packet_size) : 0;
}

int USBFtdiLibFtdiContext::resetChip()
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    return ftdi_usb_reset(m_pFtdi) == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

int USBFtdiLibFtdiContext::setBaudRate(quint32 baudRate)
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    // The library takes an int, so 0 and rates above INT_MAX are rejected before the call.
    if (baudRate == 0 || baudRate > quint32(std::numeric_limits<int>::max()))
        return USBFtdiStatus::InvalidBaudRate;
    const unsigned char bitBang = m_pFtdi->bitbang_enabled;
    // libftdi scales the requested rate while bitbang_enabled is set. The flag is cleared for the
    // call, so the divisor is for the rate as given, and restored afterwards so the library still
    // tracks the bit mode.
    m_pFtdi->bitbang_enabled = 0;
    const int result = ftdi_set_baudrate(m_pFtdi, int(baudRate));
    m_pFtdi->bitbang_enabled = bitBang;
    // -1: not reachable within the chip's tolerance.
    if (result == -1)
        return USBFtdiStatus::InvalidBaudRate;
    return result == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

int USBFtdiLibFtdiContext::setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity)
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    // The values are passed through as libftdi's enums: 7 or 8 data bits, stop bits 0 to 2 and
    // parity 0 (none) to 4 (space). USBFtdiIDriver's ParityEven 2 is libftdi's EVEN.
    if ((wordLength != BITS_7 && wordLength != BITS_8) || stopBits > STOP_BIT_2 || parity > SPACE)
        return USBFtdiStatus::InvalidParameter;
    return ftdi_set_line_property(m_pFtdi, ftdi_bits_type(wordLength), ftdi_stopbits_type(stopBits),
                                  ftdi_parity_type(parity)) == 0
               ? USBFtdiStatus::Ok
               : USBFtdiStatus::IoError;
}

int USBFtdiLibFtdiContext::setFlowControl(quint16 mode, quint8 xon, quint8 xoff)
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    int result = 0;
    // mode is compared with libftdi's SIO flow values. FlowNone 0 and FlowRtsCts 0x0100 match the
    // first two, and only XON/XOFF uses the xon and xoff bytes.
    switch (mode) {
    case SIO_DISABLE_FLOW_CTRL:
    case SIO_RTS_CTS_HS:
    case SIO_DTR_DSR_HS:
        result = ftdi_setflowctrl(m_pFtdi, mode);
        break;
    case SIO_XON_XOFF_HS:
        result = ftdi_setflowctrl_xonxoff(m_pFtdi, xon, xoff);
        break;
    default:
        return USBFtdiStatus::InvalidParameter;
    }
    return result == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

int USBFtdiLibFtdiContext::setLatencyTimer(quint8 milliseconds)
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    // 0 is rejected. The value is stored only after the chip accepts it, so m_latencyMs always
    // matches the chip.
    if (milliseconds < 1)
        return USBFtdiStatus::InvalidParameter;
    if (ftdi_set_latency_timer(m_pFtdi, milliseconds) != 0)
        return USBFtdiStatus::IoError;
    m_latencyMs = milliseconds;
    return USBFtdiStatus::Ok;
}

int USBFtdiLibFtdiContext::setBitMode(quint8 mask, quint8 mode)
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    return ftdi_set_bitmode(m_pFtdi, mask, mode) == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

int USBFtdiLibFtdiContext::purgeReceive()
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    return ftdi_tciflush(m_pFtdi) == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

int USBFtdiLibFtdiContext::purgeTransmit()
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    return ftdi_tcoflush(m_pFtdi) == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

void USBFtdiLibFtdiContext::setWriteChunkSize(quint32 size)
{
    // Example: 0 gives 4096, 65536 gives 16384, and 1000 stays 1000.
    m_writeChunkSize = size == 0 ? DefaultWriteChunkSize : std::min(size, MaxChunkSize);
}

void USBFtdiLibFtdiContext::setWriteTimeout(quint32 milliseconds)
{
    m_writeTimeoutMs = milliseconds == 0 ? DefaultTimeoutMs : milliseconds;
}

int USBFtdiLibFtdiContext::write(const char* buffer, quint32 count, quint32& bytesWritten)
{
    bytesWritten = 0;
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    while (bytesWritten < count) {
        // Example: 10000 bytes with chunk 4096 go as 4096, 4096 and 1808.
        const int chunk = int(std::min(count - bytesWritten, m_writeChunkSize));
        int moved = 0;
        auto* pData = reinterpret_cast<unsigned char*>(const_cast<char*>(buffer + bytesWritten));
        // libftdi's in_ep is the chip's input, which is the host's bulk OUT endpoint.
        const int result = libusb_bulk_transfer(m_pFtdi->usb_dev, quint8(m_pFtdi->in_ep), pData, chunk,
                                                &moved, m_writeTimeoutMs);
        // The clamp keeps a libusb count outside 0..chunk from skewing the total.
        bytesWritten += quint32(std::clamp(moved, 0, chunk));
        // A timeout answers Ok with the bytes moved so far, so a caller compares bytesWritten with
        // count. Other errors answer IoError with the partial count.
        if (result == LIBUSB_ERROR_TIMEOUT)
            return USBFtdiStatus::Ok;
        if (result != 0)
            return USBFtdiStatus::IoError;
    }
    return USBFtdiStatus::Ok;
}

int USBFtdiLibFtdiContext::cyclePort()
{
    if (!isOpen())
        return USBFtdiStatus::InvalidHandle;
    const int result = libusb_reset_device(m_pFtdi->usb_dev);
    // NOT_FOUND: the device came back as a new device; the caller reopens it.
    return result == 0 || result == LIBUSB_ERROR_NOT_FOUND ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}

// Each EEPROM operation builds a fresh helper from the context and the current latency, so no
// EEPROM state is kept between calls.
int USBFtdiLibFtdiContext::readEeprom(USBFtdiEepromImage& image)
{
    return USBFtdiLibFtdiEeprom(m_pFtdi, m_latencyMs).read(image);
}

int USBFtdiLibFtdiContext::readProgramRecord(quint32 chipType, USBFtdiProgramRecord& record)
{
    return USBFtdiLibFtdiEeprom(m_pFtdi, m_latencyMs).readProgramRecord(chipType, record);
}

int USBFtdiLibFtdiContext::programRecord(quint32 chipType, const USBFtdiProgramRecord& record)
{
    return USBFtdiLibFtdiEeprom(m_pFtdi, m_latencyMs).programRecord(chipType, record);
}

int USBFtdiLibFtdiContext::writeEepromImage(const USBFtdiEepromImage& image)
{
    return USBFtdiLibFtdiEeprom(m_pFtdi, m_latencyMs).writeImage(image);
}
