/*
 * Turns a command line into one command run and its exit code. run parses the arguments against
 * the command table, answers --version and --help directly, and rejects a missing or unknown
 * command or a wrong argument count with a usage error. Only then does runCommand install the USB
 * backend, register the bootloader service, clear any earlier interrupt, run the command and close
 * the trace. Every path ends in one of the CliExitCode values, and a command that ran is also
 * written to the run log.
 */
#include "app/cli/CliApplication.h"

#include "app/cli/CliBatchCommand.h"
#include "app/cli/CliContext.h"
#include "app/cli/CliDevicesCommand.h"
#include "app/cli/CliDownloadProgramsCommand.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliHelp.h"
#include "app/cli/CliInfoCommand.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliMeasureCommand.h"
#include "app/cli/CliResultsCommand.h"
#include "app/cli/CliStationCommand.h"
#include "app/cli/CliTestCommand.h"
#include "app/cli/CliUploadProgramsCommand.h"
#include "app/cli/CliUploadUiCommand.h"
#include "app/support/RunLog.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"

#include <QDir>
#include <QFileInfo>

// The parser and the help overview both receive this table, so the order here is the order they
// see the commands in.
CliApplication::CliApplication()
{
    m_commands.push_back(std::make_unique<CliDevicesCommand>());
    m_commands.push_back(std::make_unique<CliInfoCommand>());
    m_commands.push_back(std::make_unique<CliUploadProgramsCommand>());
    m_commands.push_back(std::make_unique<CliDownloadProgramsCommand>());
    m_commands.push_back(std::make_unique<CliUploadUiCommand>());
    m_commands.push_back(std::make_unique<CliStationCommand>());
    m_commands.push_back(std::make_unique<CliMeasureCommand>());
    m_commands.push_back(std::make_unique<CliBatchCommand>());
    m_commands.push_back(std::make_unique<CliTestCommand>());
    m_commands.push_back(std::make_unique<CliResultsCommand>());
}

// Only the counts are checked: a command with a maximum of 2 given three arguments names the
// third, at index 2, as unexpected.
QString CliApplication::checkArguments(const CliCommand& command, const QStringList& arguments)
{
    if (arguments.size() < command.minimumArguments())
        return QStringLiteral("missing %1").arg(command.synopsis());
    if (arguments.size() > command.maximumArguments())
        return QStringLiteral("unexpected argument %1").arg(arguments.at(command.maximumArguments()));
    return QString();
}

// In "--simulate bench info" the folder "bench" is parsed as the command; finding it right after
// --simulate points to the = form. indexOf finds its first occurrence.
QString CliApplication::unknownCommand(const QStringList& arguments, const QString& command)
{
    const int at = int(arguments.indexOf(command));
    if (at > 0 && arguments.at(at - 1) == QLatin1String("--simulate"))
        return QStringLiteral("unknown command %1 (a bench folder is given as --simulate=%1)").arg(command);
    return QStringLiteral("unknown command %1").arg(command);
}

// With a command, the hint points to that command's own help instead of the general one.
int CliApplication::usageError(QTextStream& err, const QString& command, const QString& message)
{
    if (command.isEmpty())
        err << "tarvo-cli: " << message << "; see tarvo-cli --help" << Qt::endl;
    else
        err << "tarvo-cli: " << command << ": " << message << "; see tarvo-cli " << command << " --help"
            << Qt::endl;
    return CliUsageError;
}

// The checks run in a fixed order: a parse error first, then --version, then --help (which needs
// no valid command), then a missing or unknown command, then the argument count.
int CliApplication::run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CliCommandLine commandLine(m_commands);
    CliOptions options;
    if (!commandLine.parse(arguments, options))
        return usageError(err, options.command, commandLine.error());
    if (options.version) {
        out << CliHelp::version() << Qt::endl;
        return CliSuccess;
    }
    // find answers a const pointer while runCommand needs a mutable command; a null result means
    // no such command.
    CliCommand* pCommand = const_cast<CliCommand*>(commandLine.find(options.command));
    if (options.help) {
        // Help for an absent or unknown command falls back to the overview of all commands.
        out << (pCommand ? CliHelp::command(*pCommand) : CliHelp::overview(m_commands));
        out.flush();
        return CliSuccess;
    }
    if (options.command.isEmpty())
        return usageError(err, QString(), QStringLiteral("no command given"));
    if (!pCommand)
        return usageError(err, QString(), unknownCommand(arguments, options.command));
    const QString usage = checkArguments(*pCommand, options.arguments);
    if (!usage.isEmpty())
        return usageError(err, options.command, usage);
    return runCommand(*pCommand, options, out, err);
}

int CliApplication::runCommand(CliCommand& command, const CliOptions& options, QTextStream& out,
                               QTextStream& err)
{
    const QString benchFolder = options.backend.benchDirectory;
    // Tested before install, because install creates the bench file in that folder and the test
    // would then always find it.
    const bool newBench =
        !benchFolder.isEmpty() &&
        !QFileInfo::exists(QDir(benchFolder).filePath(QLatin1String(VirtualBench::FileName)));
    VirtualBenchSetup backend;
    QString error;
    if (!backend.install(options.backend, &error)) {
        err << "tarvo-cli: " << error << Qt::endl;
        return CliDeviceOrFileError;
    }
    // A mistyped folder would otherwise go unnoticed: it gets a fresh bench of its own.
    if (newBench)
        err << "tarvo-cli: warning: " << benchFolder
            << " held no virtual bench; a new default bench was created there" << Qt::endl;
    // Connecting an instrument identifies it through the bootloader service.
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    // The command starts with no interruption requested, whatever an earlier run in this process
    // left.
    CliInterrupt::reset();
    CliContext context(options, out, err);
    int code = command.run(context);
    out.flush();
    if (!backend.finishTrace()) {
        err << "tarvo-cli: cannot write the trace file " << options.backend.traceFile << Qt::endl;
        // A trace failure turns success into a device or file error but keeps any failure code the
        // command already returned.
        code = code == CliSuccess ? CliDeviceOrFileError : code;
    }
    RunLog::write(QStringLiteral("%1 ended with exit code %2").arg(command.name()).arg(code));
    return code;
}
