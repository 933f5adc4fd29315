#pragma once

#include "emulator/VirtualBench.h"

#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;
class USBFtdiTracingDriver;
class USBVirtualBus;
class VirtualBenchLive;

// Installs the process-wide USB backend from the command line, for both programs:
//   --simulate         the default virtual bench
//   --simulate=DIR     the bench kept in DIR (bench.json, created with the default bench);
//                      edits of bench.json apply while the program runs (VirtualBenchLive),
//                      and one program at a time uses DIR: a second one is refused (each
//                      holds the device memories in its own process, and the one saving last
//                      would drop what the other wrote)
//   --trace FILE       (or --trace=FILE) every transfer and configuration call into FILE
// Without --simulate the hardware backend (libftdi1) is installed.
// Other arguments are left alone. Keep the object alive while the program runs: destroying
// it writes the trace file and uninstalls the backend.
class VirtualBenchSetup
{
public:
    struct Options
    {
        bool simulate = false;
        QString benchDirectory;
        QString traceFile;
    };

    // False with `error` set for a malformed option (e.g. --trace without a file).
    static bool parseArguments(const QStringList& arguments, Options& options, QString* error);
    // Removes the options above (and the file after --trace) from `arguments`.
    static QStringList withoutBackendArguments(const QStringList& arguments);

    VirtualBenchSetup();
    VirtualBenchSetup(const VirtualBenchSetup&) = delete;
    VirtualBenchSetup& operator=(const VirtualBenchSetup&) = delete;
    ~VirtualBenchSetup();

    bool install(const Options& options, QString* error);
    // Parses and installs in one go.
    bool installFromArguments(const QStringList& arguments, QString* error);

    // The virtual bus when simulating, else null.
    std::shared_ptr<USBVirtualBus> bus() const { return m_pBus; }
    const VirtualBench& bench() const { return m_bench; }
    // Writes the trace file now; false when it could not be written.
    bool finishTrace();

    // The lock file that keeps a second program off a bench folder.
    static constexpr const char* LockFileName = "bench.lock";

private:
    bool lockDirectory(const QString& directory, QString* error);

    VirtualBench m_bench;
    std::shared_ptr<USBVirtualBus> m_pBus;
    std::shared_ptr<USBFtdiTracingDriver> m_pTracer;
    std::unique_ptr<QLockFile> m_pLock;
    std::unique_ptr<VirtualBenchLive> m_pLive;
    bool m_installed = false;
};
