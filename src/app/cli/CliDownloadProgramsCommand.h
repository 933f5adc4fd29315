#pragma once

#include "app/cli/CliCommand.h"

#include <QList>
#include <QPair>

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

private:
    // One warning line per program renamed so that the list file reads it back.
    static void warnRenamed(CliContext& context, const QList<QPair<QString, QString>>& renamed);
};
