#pragma once

#include "app/cli/CliCommand.h"

#include <memory>

class Device;
class VYRTestReport;

// tarvo-cli test [--device SERIAL] [--station SERIAL] [--report FILE] [--operator NAME]: the
// production test of the first device under test (or the named one) on the first test station
// (or the named one). Exits 0 PASS, 1 FAIL, 3 ERROR or ABORTED. The record is written to FILE
// whenever the test was asked for, also when nothing could be connected. SIGINT or SIGTERM
// stops the run cleanly (ABORTED); a second signal ends the program at once.
class CliTestCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;

    // The exit code of a record's outcome.
    static int exitCode(const VYRTestReport& report);

private:
    static std::shared_ptr<Device> chooseDut(CliContext& context);
    static QString operatorName(CliContext& context);
    // Runs the test and waits for it, passing a signal on as a stop request.
    static VYRTestReport runTest(CliContext& context, const std::shared_ptr<class VYRTestStation>& pStation,
                                 const std::shared_ptr<Device>& pDut);
    // The record of a run that could not start: ERROR with the command's failure.
    static VYRTestReport notStarted(CliContext& context, const QString& deviceSerial,
                                    const QString& stationSerial);
    // Shows the outcome, writes the record where asked and answers the exit code.
    static int finish(CliContext& context, const VYRTestReport& report);
};
