#pragma once

#include "app/cli/CliCommand.h"

#include <memory>

class Device;
struct CliTestPair;

// tarvo-cli test [--device SERIAL] [--station SERIAL] [--report FILE] [--operator NAME]: the
// production test of the first device under test (or the named one) on the first test station
// (or the named one). Exits 0 PASS, 1 FAIL, 3 ERROR or ABORTED. The record is written to FILE
// whenever the test was asked for, also when nothing could be connected. SIGINT or SIGTERM
// stops the run cleanly (ABORTED); a second signal ends the program at once.
// With --pair STATION=DUT (repeated) every pair runs at once: log lines start with the unit's
// serial number, each unit gets its record (--report-dir DIR), a summary line closes the
// output (CliTestSummary) and the exit code is the worst outcome's.
class CliTestCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    QString details() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;

private:
    static std::shared_ptr<Device> chooseDut(CliContext& context);
    // The attached device with exactly this serial number; null with the failure written.
    static std::shared_ptr<Device> findUnit(CliContext& context, const QString& serial);
    static int runOne(CliContext& context);
    static int runPairs(CliContext& context, const QList<CliTestPair>& pairs);
    // The usage error of --pair given with an option it replaces, or of a malformed pair.
    static bool checkPairs(CliContext& context, QList<CliTestPair>& pairs);
    // Creates the --report-dir folder before anything is tested.
    static bool prepareReportFolder(CliContext& context);
};
