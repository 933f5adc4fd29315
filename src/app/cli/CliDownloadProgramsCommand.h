#pragma once

#include "app/cli/CliCommand.h"

#include <QList>
#include <QPair>

class VYRDocument;

// "download-programs FILE [--verify]": reads the connected device's program table into an empty
// document and writes it as a list file; --verify reads the table twice and takes it only when
// both reads agree. A table an interrupted upload left incomplete fails, and the programs that
// could be read whole are written; after any other failure nothing is written.
class CliDownloadProgramsCommand : public CliCommand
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

private:
    // One warning line per program renamed so that the list file reads it back.
    static void warnRenamed(CliContext& context, const QList<QPair<QString, QString>>& renamed);
    // Writes the document's programs; false when the file could not be written.
    static bool writeList(CliContext& context, VYRDocument& document, const QString& file);
};
