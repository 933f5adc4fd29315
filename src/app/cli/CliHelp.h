#pragma once

#include "app/cli/CliCommandLine.h"

#include <QPair>
#include <QString>

class CliCommand;

// The help texts of tarvo-cli, wrapped to 80 columns: the overview (commands and shared
// options) and each command's own (usage line, what it does, its arguments and options).
class CliHelp
{
public:
    static constexpr int Width = 80;

    static QString overview(const CliCommandLine::CommandTable& commands);
    static QString command(const CliCommand& command);
    // "tarvo-cli 7.3"
    static QString version();

    // `text` broken at spaces into lines of at most `width` columns: the first line starts at
    // `startColumn` (the caller has filled the columns before it), the others are indented by
    // `indent`; a word longer than a line stands alone.
    static QString wrap(const QString& text, int startColumn, int indent, int width = Width);

private:
    using Row = QPair<QString, QString>;
    // Two columns: the names, then the description wrapped beside them (below them when the
    // names are too wide).
    static QString table(const QList<Row>& rows);
    static QList<Row> optionRows(const QList<QCommandLineOption>& options);
    static QList<Row> sharedRows();
};
