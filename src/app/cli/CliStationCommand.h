#pragma once

#include "app/cli/CliCommand.h"

// tarvo-cli station: connects the test station and shows its serial number, firmware,
// calibration with its state ("not calibrated" for an erased or zero record) and system
// measurements.
class CliStationCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;
};
