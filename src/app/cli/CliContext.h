#pragma once

#include "app/cli/CliOptions.h"
#include "device/USBDeviceList.h"

#include <QFile>
#include <QTextStream>

// What a running command works with: its options, the output streams and the devices.
class CliContext
{
public:
    CliContext(const CliOptions& options, QTextStream& out, QTextStream& err);

    const CliOptions& options() const { return m_options; }
    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    // Where progress and notes go: the error stream, or nowhere with -q.
    QTextStream& progress() { return m_options.quiet ? m_discard : m_err; }

    // The attached devices with the "ZV" prefix, narrowed to --device SERIAL when given.
    USBDeviceList::DeviceList devices();
    // Writes "tarvo-cli: message" to the error stream (and the run log) and answers
    // CliDeviceOrFileError.
    int fail(const QString& message);
    // The message of the latest fail(), for records that must say why a command gave up.
    QString lastFailure() const { return m_lastFailure; }
    // A device's failure, named by its serial number in front unless the message names it
    // already (a connect failure reads "Lumen device: …", the same for every unit).
    int failFor(const QString& serial, const QString& message);
    // Writes "tarvo-cli: COMMAND: message; see tarvo-cli COMMAND --help" and answers
    // CliUsageError.
    int usageError(const QString& message);
    // The failure for a serial number that no attached device has; the same words for devices
    // and stations in every command.
    int missingSerial(const QString& serial, const QString& kind = QStringLiteral("device"));

private:
    const CliOptions& m_options;
    QTextStream& m_out;
    QTextStream& m_err;
    QFile m_nullDevice;
    QTextStream m_discard;
    QString m_lastFailure;
};
