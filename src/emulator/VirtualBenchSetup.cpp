#include "emulator/VirtualBenchSetup.h"

#include "usb/USBFtdiLibFtdiDriver.h"
#include "usb/USBFtdiTracingDriver.h"
#include "usb/USBVirtualBus.h"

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
        if (argument == Trace)
            ++i;
        else if (argument != Simulate && !argument.startsWith(SimulatePrefix) &&
                 !argument.startsWith(TracePrefix))
            rest << argument;
    }
    return rest;
}

VirtualBenchSetup::~VirtualBenchSetup()
{
    finishTrace();
    if (m_installed)
        USBFtdiIDriver::setCurrent(nullptr);
}

bool VirtualBenchSetup::install(const Options& options, QString* error)
{
    std::shared_ptr<USBFtdiIDriver> pBackend;
    if (options.simulate) {
        if (options.benchDirectory.isEmpty())
            m_bench = VirtualBench::defaultBench();
        else if (!VirtualBench::openDirectory(options.benchDirectory, m_bench, error))
            return false;
        m_pBus = m_bench.createBus();
        pBackend = m_pBus;
    } else {
        pBackend = createRealBackend();
    }
    if (!options.traceFile.isEmpty()) {
        m_pTracer = USBFtdiTracingDriver::toFile(pBackend, options.traceFile, error);
        if (!m_pTracer)
            return false;
        pBackend = m_pTracer;
    }
    USBFtdiIDriver::setCurrent(pBackend);
    m_installed = true;
    return true;
}

bool VirtualBenchSetup::installFromArguments(const QStringList& arguments, QString* error)
{
    Options options;
    return parseArguments(arguments, options, error) && install(options, error);
}

bool VirtualBenchSetup::finishTrace()
{
    return !m_pTracer || m_pTracer->finish();
}
