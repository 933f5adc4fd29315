#pragma once

#include "app/cli/CliCommand.h"

// "upload-ui --style DIR": takes the styling for the connected device's model and firmware
// from the style folder DIR (its style file and pictures) and uploads the UI table.
class CliUploadUiCommand : public CliCommand
{
public:
    QString name() const override;
    QString synopsis() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(CliContext& context) override;
};
