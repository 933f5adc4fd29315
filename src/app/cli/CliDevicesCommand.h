#pragma once

#include "app/cli/CliCommand.h"

// "devices": one line per attached device (a dual-channel chip is one device): serial number,
// model, description, device id, socket count and the product key parsed from the serial
// number (the model follows from that key; "-" when it names none).
class CliDevicesCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;
};
