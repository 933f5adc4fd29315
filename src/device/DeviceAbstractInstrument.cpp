/*
 * Carries out the connect sequence of an instrument. The driver opens every socket, and the
 * bootloader service reads the device info. identify then checks the serial number, the model and
 * the firmware, and stores them under m_mutex. Every failure after the open goes through fail,
 * which closes the driver before throwing, so a failed connect leaves nothing open. testLink
 * latches m_lost once the primary socket's queue status stops reporting success, and it stays
 * latched until the next successful identify.
 */
#include "device/DeviceAbstractInstrument.h"

#include "device/Device.h"
#include "device/DeviceIBootloaderService.h"
#include "device/DevicePacketProtocol.h"

#include <QMutexLocker>

// m_pProtocol is declared before m_driver, so it is already moved in when the driver is built with
// it as its primary protocol.
DeviceAbstractInstrument::DeviceAbstractInstrument(std::shared_ptr<DeviceIProtocol> protocol)
    : m_pProtocol(std::move(protocol))
    , m_driver(m_pProtocol)
{
}

DeviceAbstractInstrument::DeviceAbstractInstrument()
    : DeviceAbstractInstrument(std::make_shared<DevicePacketProtocol>())
{
}

void DeviceAbstractInstrument::connect(const std::shared_ptr<Device>& device,
                                       DeviceConnector::StartFlag startFlag)
{
    // The supported models are taken before the open, so a throwing supportedDevices() leaves no
    // driver open.
    const SupportedDevices supported = supportedDevices();
    // A failed open is thrown directly: the driver closes its own sockets when one after the first
    // fails, and stores no device.
    const DeviceResult opened = m_driver.open(device, baudRate());
    if (!opened.isOk())
        throw opened;
    // The bootloader exchange is then run on this thread with a 1 ms idle sleep in every protocol.
    m_driver.setIdleSleep(1);

    const std::shared_ptr<DeviceIBootloaderService> service = DeviceIBootloaderService::service();
    if (!service)
        fail(DeviceResult(message(QStringLiteral("No bootloader service is installed."))));
    const DeviceResult read = service->readDeviceInfo(m_driver);
    // The service's failure keeps its severity, source and native code; only the text gains the
    // USB description prefix.
    if (!read.isOk())
        fail(DeviceResult(message(read.message()), read.severity(), read.source(), read.nativeCode()));
    identify(*service, *device, supported);
    // With KeepProtocolsStopped no protocol thread is started, and requests run on the caller's
    // thread.
    if (startFlag == DeviceConnector::StartProtocols)
        m_driver.startProtocols();
}

void DeviceAbstractInstrument::identify(DeviceIBootloaderService& service, Device& device,
                                        const SupportedDevices& supported)
{
    const QString serialText = service.serialText();
    const DeviceSerialNumber serial(serialText);
    if (!serial.isValid())
        fail(DeviceResult(message(QStringLiteral("Invalid serial number \"%1\".").arg(serialText))));
    // The device then carries the full serial text as parsed, not the raw text the service gave.
    device.setSerialNumber(serial.fullText());

    const QPair<int, int> key = service.productKey();
    // supported maps a product key to the firmware major versions accepted for it; a key missing
    // from the map fails before the firmware is looked at.
    if (!supported.contains(key))
        fail(DeviceResult(QStringLiteral("Unsupported device \"%3.%4\".").arg(key.first).arg(key.second)));
    const FirmwareVersion firmware = service.firmwareVersion();
    if (!supported.value(key).contains(firmware.majorVersion))
        fail(DeviceResult(QStringLiteral("%1 %2: Unsupported firmware version \"%3.%4\".")
                              .arg(usbDescription(), serialText)
                              .arg(firmware.majorVersion)
                              .arg(firmware.minorVersion)));

    // Stored only after every check passed, so a failed connect keeps the previous identity.
    QMutexLocker lock(&m_mutex);
    m_firmwareVersion = firmware;
    m_manufactureDate = service.manufactureDate();
    // The stored product key comes from the parsed serial number, not from the service's key
    // checked above.
    m_productKey = serial.productKey();
    m_bootloaderText = service.bootloaderText();
    m_serialNumber = serial;
    // A successful identify clears the lost flag, so testLink works again after a reconnect.
    m_lost = false;
}

void DeviceAbstractInstrument::fail(const DeviceResult& result)
{
    m_driver.close();
    throw result;
}

QString DeviceAbstractInstrument::message(const QString& text) const
{
    // Prefixes the USB description, as in "<description>: Invalid serial number ...".
    return QStringLiteral("%1: %2").arg(usbDescription(), text);
}

void DeviceAbstractInstrument::disconnect()
{
    // Lets queued and executing requests deliver their outcomes before the sockets are taken away.
    m_driver.waitUntilIdle();
    m_driver.close();
}

bool DeviceAbstractInstrument::testLink()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_lost)
            return false;
    }
    // The driver is closed outside m_mutex, because closing waits for the protocol threads.
    if (m_driver.queueStatus().severity == DeviceResult::Success)
        return true;
    {
        QMutexLocker lock(&m_mutex);
        m_lost = true;
    }
    m_driver.close();
    return false;
}

bool DeviceAbstractInstrument::isConnected() const
{
    return m_driver.isOpen();
}

std::shared_ptr<Device> DeviceAbstractInstrument::device() const
{
    return m_driver.device();
}

DeviceSerialNumber DeviceAbstractInstrument::serialNumber() const
{
    QMutexLocker lock(&m_mutex);
    return m_serialNumber;
}

QPair<int, int> DeviceAbstractInstrument::productKey() const
{
    QMutexLocker lock(&m_mutex);
    return m_productKey;
}

QString DeviceAbstractInstrument::bootloaderText() const
{
    QMutexLocker lock(&m_mutex);
    return m_bootloaderText;
}

FirmwareVersion DeviceAbstractInstrument::firmwareVersion() const
{
    QMutexLocker lock(&m_mutex);
    return m_firmwareVersion;
}

QDate DeviceAbstractInstrument::manufactureDate() const
{
    QMutexLocker lock(&m_mutex);
    return m_manufactureDate;
}

int DeviceAbstractInstrument::baudRate() const
{
    QMutexLocker lock(&m_mutex);
    return m_baudRate;
}

void DeviceAbstractInstrument::setBaudRate(int baudRate)
{
    QMutexLocker lock(&m_mutex);
    m_baudRate = baudRate;
}
