#pragma once

#include "app/cli/CliCommand.h"

// "download-programs FILE": reads the connected device's program table into an empty
// document and writes it as a list file. Nothing is written when the download fails.
class CliDownloadProgramsCommand : public CliCommand
{
public:
    QString name() const override;
    QString synopsis() const override;
    QString summary() const override;
    int minimumArguments() const override { return 1; }
    int maximumArguments() const override { return 1; }
    int run(CliContext& context) override;
};
