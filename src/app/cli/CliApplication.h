#pragma once

#include "app/cli/CliCommand.h"
#include "app/cli/CliCommandLine.h"

#include <QStringList>
#include <QTextStream>

// tarvo-cli: parses the command line, installs the USB backend (--simulate, --trace) and runs
// one command from the table.
class CliApplication
{
public:
    CliApplication();

    // `arguments` without the program name; answers the exit code.
    int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

private:
    // The usage problem of the command's arguments, or empty.
    static QString checkArguments(const CliCommand& command, const QStringList& arguments);
    // "unknown command X", with a hint when X was meant as --simulate's folder.
    static QString unknownCommand(const QStringList& arguments, const QString& command);
    // Writes the one-line usage error pointing to the help and answers CliUsageError.
    static int usageError(QTextStream& err, const QString& command, const QString& message);
    int runCommand(CliCommand& command, const CliOptions& options, QTextStream& out, QTextStream& err);

    CliCommandLine::CommandTable m_commands;
};
