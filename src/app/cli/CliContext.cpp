/*
 * Gives a running command its options and streams by reference, so the caller's objects must
 * outlive the context. It also opens a stream on the null device, which progress() hands out under
 * -q. The failure helpers write one "tarvo-cli: " line to the error stream and answer the exit
 * code the caller returns.
 */
#include "app/cli/CliContext.h"

#include "app/cli/CliExitCode.h"
#include "app/support/RunLog.h"

#include <QProcess>

CliContext::CliContext(const CliOptions& options, QTextStream& out, QTextStream& err)
    : m_options(options)
    , m_out(out)
    , m_err(err)
    , m_nullDevice(QProcess::nullDevice())
{
    // Opened write-only so that text sent to the discard stream goes nowhere.
    if (m_nullDevice.open(QIODevice::WriteOnly))
        m_discard.setDevice(&m_nullDevice);
}

USBDeviceList::DeviceList CliContext::devices()
{
    USBDeviceList::DeviceList devices = USBDeviceList::enumerate(true);
    // The match is exact, so an unmatched --device gives an empty list, which commands turn into
    // missingSerial().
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
    // Unlike usageError(), this goes to the run log and is kept for lastFailure().
    RunLog::write(QStringLiteral("error: ") + message);
    m_lastFailure = message;
    m_err << "tarvo-cli: " << message << Qt::endl;
    return CliDeviceOrFileError;
}

int CliContext::usageError(const QString& message)
{
    m_err << "tarvo-cli: " << m_options.command << ": " << message << "; see tarvo-cli " << m_options.command
          << " --help" << Qt::endl;
    return CliUsageError;
}

int CliContext::failFor(const QString& serial, const QString& message)
{
    // E.g. ("ZV1", "timeout") gives "ZV1: timeout", while a message that already contains "ZV1" is
    // left whole.
    if (serial.isEmpty() || message.contains(serial))
        return fail(message);
    return fail(QStringLiteral("%1: %2").arg(serial, message));
}

int CliContext::missingSerial(const QString& serial, const QString& kind)
{
    return fail(QStringLiteral("no %1 with serial number %2 is attached (tarvo-cli devices lists what is)")
                    .arg(kind, serial));
}
