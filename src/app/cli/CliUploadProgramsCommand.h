#pragma once

#include "app/cli/CliCommand.h"

// "upload-programs FILE [--verify] [--force]": uploads a program list file (or a built-in list,
// ":extendedlist.txt", ":basiclist.txt") through the connected device's program formatter.
// A list the parser refuses uploads nothing. --verify reads the written table back and
// compares it page by page with the table image, reporting the first difference.
class CliUploadProgramsCommand : public CliCommand
{
public:
    QString name() const override;
    QString synopsis() const override;
    QString summary() const override;
    QString details() const override;
    QList<QCommandLineOption> options() const override;
    int minimumArguments() const override { return 1; }
    int maximumArguments() const override { return 1; }
    int run(CliContext& context) override;

    // The state of an upload stopped by Ctrl-C, with the exit code for it.
    static int interrupted(CliContext& context, const QString& serial);
};
