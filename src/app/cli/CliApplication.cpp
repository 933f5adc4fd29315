#include "app/cli/CliApplication.h"

#include "app/cli/CliBatchCommand.h"
#include "app/cli/CliContext.h"
#include "app/cli/CliDevicesCommand.h"
#include "app/cli/CliDownloadProgramsCommand.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInfoCommand.h"
#include "app/cli/CliMeasureCommand.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliStationCommand.h"
#include "app/cli/CliUploadProgramsCommand.h"
#include "app/cli/CliUploadUiCommand.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"

#include <algorithm>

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
}

CliCommand* CliApplication::find(const QString& name) const
{
    const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&name](const auto& pCommand) { return pCommand->name() == name; });
    return it == m_commands.end() ? nullptr : it->get();
}

QString CliApplication::help() const
{
    QString text = QStringLiteral("usage: tarvo-cli COMMAND [ARGUMENTS] [OPTIONS]\n\nCommands:\n");
    QStringList heads;
    int width = 0;
    for (const auto& pCommand : m_commands) {
        heads << (pCommand->name() + QLatin1Char(' ') + pCommand->synopsis()).trimmed();
        width = std::max(width, heads.last().size());
    }
    for (size_t i = 0; i < m_commands.size(); ++i)
        text +=
            QStringLiteral("  %1  %2\n").arg(heads.at(int(i)).leftJustified(width), m_commands[i]->summary());
    text += QStringLiteral(
        "\nOptions:\n"
        "  --simulate[=DIR]            use the virtual bench (kept in DIR: bench.json and device memories)\n"
        "  --trace FILE                write every USB transfer and configuration call to FILE\n"
        "  --device SERIAL             act on the device with this serial number only (without it the\n"
        "                              device commands use the first supported VYR device, batch\n"
        "                              every supported device)\n"
        "  --station SERIAL            use the test station with this serial number (without it the\n"
        "                              station commands use the first test station)\n"
        "  --super-user                accept the newest model (VYR-E), as the programmer does\n"
        "  --help                      show this help\n"
        "\nExit codes: 0 success, 1 device or file error, 2 usage error.\n");
    return text;
}

QString CliApplication::checkUsage(const CliCommand& command, const QStringList& arguments,
                                   const QStringList& options)
{
    for (const QString& option : options) {
        if (!command.acceptedOptions().contains(option.section(QLatin1Char('='), 0, 0)))
            return QStringLiteral("%1: unknown option %2").arg(command.name(), option);
    }
    if (arguments.size() < command.minimumArguments() || arguments.size() > command.maximumArguments())
        return QStringLiteral("%1: wrong number of arguments").arg(command.name());
    return QString();
}

int CliApplication::run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CliOptions options;
    QString error;
    if (!CliOptions::parse(arguments, options, &error)) {
        err << "tarvo-cli: " << error << "\n" << help();
        return CliUsageError;
    }
    if (options.help) {
        out << help();
        return CliSuccess;
    }
    CliCommand* pFound = find(options.command);
    if (!pFound) {
        err << (options.command.isEmpty()
                    ? QStringLiteral("tarvo-cli: no command given")
                    : QStringLiteral("tarvo-cli: unknown command %1").arg(options.command))
            << "\n"
            << help();
        return CliUsageError;
    }
    const QString usage = checkUsage(*pFound, options.arguments, options.commandOptions);
    if (!usage.isEmpty()) {
        err << "tarvo-cli: " << usage << "\n" << help();
        return CliUsageError;
    }

    VirtualBenchSetup backend;
    if (!backend.install(options.backend, &error)) {
        err << "tarvo-cli: " << error << Qt::endl;
        return CliDeviceOrFileError;
    }
    // Connecting an instrument identifies it through the bootloader service.
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    CliContext context(options, out, err);
    int code = pFound->run(context);
    out.flush();
    if (!backend.finishTrace()) {
        err << "tarvo-cli: cannot write the trace file " << options.backend.traceFile << Qt::endl;
        code = code == CliSuccess ? CliDeviceOrFileError : code;
    }
    return code;
}
