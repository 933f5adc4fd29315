#pragma once

#include "app/cli/CliCommand.h"

#include <QStringList>
#include <QTextStream>
#include <memory>
#include <vector>

// tarvo-cli: parses the command line, installs the USB backend (--simulate, --trace) and runs
// one command from the table.
class CliApplication
{
public:
    CliApplication();

    // `arguments` without the program name; answers the exit code.
    int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

private:
    CliCommand* find(const QString& name) const;
    QString help() const;
    static QString checkUsage(const CliCommand& command, const QStringList& arguments,
                              const QStringList& options);

    std::vector<std::unique_ptr<CliCommand>> m_commands;
};
