#pragma once

#include "app/cli/CliCommand.h"

#include <memory>

class Device;

// tarvo-cli test [--device SERIAL] [--station SERIAL] [--report FILE]: the production test of
// the first device under test (or the named one) on the first test station (or the named one).
// Exits 0 when the test passed (warnings allowed), 1 when it failed or could not run.
class CliTestCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;

private:
    static std::shared_ptr<Device> chooseDut(CliContext& context);
};
