#include "app/cli/CliContext.h"

#include "app/cli/CliExitCode.h"

CliContext::CliContext(const CliOptions& options, QTextStream& out, QTextStream& err)
    : m_options(options)
    , m_out(out)
    , m_err(err)
{
}

USBDeviceList::DeviceList CliContext::devices()
{
    USBDeviceList::DeviceList devices = USBDeviceList::enumerate(true);
    if (m_options.deviceSerial.isEmpty())
        return devices;
    USBDeviceList::DeviceList selected;
    for (const auto& pDevice : devices) {
        if (pDevice->serialNumber() == m_options.deviceSerial)
            selected << pDevice;
    }
    return selected;
}

int CliContext::fail(const QString& message)
{
    m_err << "tarvo-cli: " << message << Qt::endl;
    return CliDeviceOrFileError;
}
