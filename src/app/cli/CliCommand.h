#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class CliContext;

// One command of tarvo-cli. Add a command by deriving from this class and listing it in
// CliApplication's command table.
class CliCommand
{
public:
    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    // Arguments after the name in the usage line, e.g. "FILE".
    virtual QString synopsis() const { return QString(); }
    // One line for the command table of the help.
    virtual QString summary() const = 0;
    // More about the arguments, for the command's own help; empty when the summary says it all.
    virtual QString details() const { return QString(); }
    // Command-specific options by their long names ("verify"); those with a value name take a
    // value ("--style DIR" or "--style=DIR") and reach the command as "--style=DIR".
    virtual QList<QCommandLineOption> options() const { return {}; }
    virtual int minimumArguments() const { return 0; }
    virtual int maximumArguments() const { return 0; }

    // Runs with the backend installed; answers a CliExitCode.
    virtual int run(CliContext& context) = 0;
};
