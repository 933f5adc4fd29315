#pragma once

#include "app/cli/CliOptions.h"
#include "device/USBDeviceList.h"

#include <QTextStream>

// What a running command works with: its options, the output streams and the devices.
class CliContext
{
public:
    CliContext(const CliOptions& options, QTextStream& out, QTextStream& err);

    const CliOptions& options() const { return m_options; }
    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }

    // The attached devices with the "ZV" prefix, narrowed to --device SERIAL when given.
    USBDeviceList::DeviceList devices();
    // Writes "tarvo-cli: message" to the error stream and answers CliDeviceOrFileError.
    int fail(const QString& message);

private:
    const CliOptions& m_options;
    QTextStream& m_out;
    QTextStream& m_err;
};
