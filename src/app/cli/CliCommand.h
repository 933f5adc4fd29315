#pragma once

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
    // Arguments after the name in the help, e.g. "FILE".
    virtual QString synopsis() const { return QString(); }
    virtual QString summary() const = 0;
    // Command-specific options ("--verify"); a value form "--name=value" matches "--name".
    virtual QStringList acceptedOptions() const { return {}; }
    virtual int minimumArguments() const { return 0; }
    virtual int maximumArguments() const { return 0; }

    // Runs with the backend installed; answers a CliExitCode.
    virtual int run(CliContext& context) = 0;
};
