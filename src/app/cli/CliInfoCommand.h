#pragma once

#include "app/cli/CliCommand.h"

// "info": connects a VYR device and prints what it reports: serial number, model, product
// key, firmware version and date, bootloader text, classification and page size.
class CliInfoCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;

    // The classification as text.
    static QString classificationText(int classification);
};
