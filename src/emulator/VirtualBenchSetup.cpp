/*
 * Turns command-line options into the process-wide USB driver. parseArguments reads --simulate,
 * --simulate=DIR and --trace into Options, and withoutBackendArguments strips the same options for
 * whoever parses the rest. install picks the virtual bus or the hardware driver, wraps it in a
 * tracing driver when a trace file is given, and installs the result. The object keeps the bench,
 * bus, tracer, directory lock and live reload alive until it is destroyed, which then uninstalls
 * the driver.
 */
#include "emulator/VirtualBenchSetup.h"

#include "emulator/VirtualBenchLive.h"
#include "usb/USBFtdiLibFtdiDriver.h"
#include "usb/USBFtdiTracingDriver.h"
#include "usb/USBVirtualBus.h"

#include <QDir>
#include <QLockFile>

namespace {

const QString Simulate = QStringLiteral("--simulate");
const QString SimulatePrefix = QStringLiteral("--simulate=");
const QString Trace = QStringLiteral("--trace");
const QString TracePrefix = QStringLiteral("--trace=");

// The hardware backend.
std::shared_ptr<USBFtdiIDriver> createRealBackend()
{
    return std::make_shared<USBFtdiLibFtdiDriver>();
}

} // namespace

bool VirtualBenchSetup::parseArguments(const QStringList& arguments, Options& options, QString* error)
{
    Options parsed;
    // Unknown arguments are skipped, not refused. A repeated option overwrites the earlier one.
    // Options are written to the caller only after the whole list parses.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == Simulate) {
            parsed.simulate = true;
        } else if (argument.startsWith(SimulatePrefix)) {
            parsed.simulate = true;
            parsed.benchDirectory = argument.mid(SimulatePrefix.size());
            if (parsed.benchDirectory.isEmpty()) {
                if (error)
                    *error = QStringLiteral("--simulate= needs a directory");
                return false;
            }
        } else if (argument == Trace || argument.startsWith(TracePrefix)) {
            // For a bare --trace, the file is the next argument and is consumed. When --trace
            // comes last, value() returns an empty string and the error below is reported.
            parsed.traceFile = argument == Trace ? arguments.value(++i) : argument.mid(TracePrefix.size());
            if (parsed.traceFile.isEmpty()) {
                if (error)
                    *error = QStringLiteral("--trace needs a file");
                return false;
            }
        }
    }
    options = parsed;
    return true;
}

QStringList VirtualBenchSetup::withoutBackendArguments(const QStringList& arguments)
{
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Mirrors parseArguments: a bare --trace also drops the following argument. For example,
        // "app --trace t.log -v" leaves "app -v".
        if (argument == Trace)
            ++i;
        else if (argument != Simulate && !argument.startsWith(SimulatePrefix) &&
                 !argument.startsWith(TracePrefix))
            rest << argument;
    }
    return rest;
}

VirtualBenchSetup::VirtualBenchSetup() = default;

VirtualBenchSetup::~VirtualBenchSetup()
{
    // Live reload of bench.json is stopped before the trace is written and the driver uninstalled.
    m_pLive.reset();
    finishTrace();
    if (m_installed)
        USBFtdiIDriver::setCurrent(nullptr);
}

bool VirtualBenchSetup::install(const Options& options, QString* error)
{
    std::shared_ptr<USBFtdiIDriver> pBackend;
    if (options.simulate) {
        // Without a directory, the built-in bench is used with no lock and no live reload.
        if (options.benchDirectory.isEmpty())
            m_bench = VirtualBench::defaultBench();
        else if (!lockDirectory(options.benchDirectory, error) ||
                 !VirtualBench::openDirectory(options.benchDirectory, m_bench, error))
            return false;
        m_pBus = m_bench.createBus();
        if (!options.benchDirectory.isEmpty())
            m_pLive = std::make_unique<VirtualBenchLive>(m_bench, m_pBus);
        pBackend = m_pBus;
    } else {
        pBackend = createRealBackend();
    }
    // The tracer wraps whichever backend was chosen, so the installed driver records calls and
    // then forwards them.
    if (!options.traceFile.isEmpty()) {
        m_pTracer = USBFtdiTracingDriver::toFile(pBackend, options.traceFile, error);
        // On failure setCurrent is never called, and the destructor leaves the current driver
        // alone.
        if (!m_pTracer)
            return false;
        pBackend = m_pTracer;
    }
    USBFtdiIDriver::setCurrent(pBackend);
    m_installed = true;
    return true;
}

bool VirtualBenchSetup::lockDirectory(const QString& directory, QString* error)
{
    if (!QDir().mkpath(directory)) {
        if (error)
            *error = QStringLiteral("Cannot create bench directory %1").arg(directory);
        return false;
    }
    auto pLock = std::make_unique<QLockFile>(QDir(directory).filePath(QLatin1String(LockFileName)));
    // A lock left by a program that died is taken over; a living holder is never waited for.
    pLock->setStaleLockTime(0);
    if (pLock->tryLock(0)) {
        m_pLock = std::move(pLock);
        return true;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // The holder's process id from the lock file is used only for the message.
    pLock->getLockInfo(&pid, &host, &application);
    if (error)
        *error = QStringLiteral("The bench folder %1 is in use by another program (process %2); "
                                "one program at a time can use a bench folder")
                     .arg(QDir::toNativeSeparators(directory))
                     .arg(pid);
    return false;
}

bool VirtualBenchSetup::installFromArguments(const QStringList& arguments, QString* error)
{
    Options options;
    return parseArguments(arguments, options, error) && install(options, error);
}

bool VirtualBenchSetup::finishTrace()
{
    // True when no trace was requested.
    return !m_pTracer || m_pTracer->finish();
}
