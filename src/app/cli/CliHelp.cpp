/*
 * Builds the help texts of tarvo-cli. overview() lists each command's name and summary, then the
 * options shared by every command; command() gives one command's usage line, summary, detail
 * paragraphs, its own options and the shared ones. Both lay out their rows with table(), which
 * puts the names in a column and wraps each description beside them through wrap(), and both end
 * with the exit code line.
 */
#include "app/cli/CliHelp.h"

#include "app/cli/CliCommand.h"

#include <QStringList>
#include <algorithm>

#ifndef TARVO_VERSION
// Used when the build does not define TARVO_VERSION, so version() then reads "tarvo-cli unknown".
#define TARVO_VERSION "unknown"
#endif

namespace {
const int Indent = 2;
// Names longer than this do not widen the name column; table() gives such a name a line of its own
// and starts its description on the next line.
const int MaximumNameColumn = 24;
const QString ExitCodes = QStringLiteral(
    "Exit codes: 0 success, 1 device or file error or failed test (FAIL), 2 usage error, "
    "3 test not judged (ERROR or ABORTED) or station not calibrated, 130 interrupted (Ctrl-C).");
} // namespace

QString CliHelp::version()
{
    return QStringLiteral("tarvo-cli %1").arg(QLatin1String(TARVO_VERSION));
}

// Greedy fill: a word goes on the current line unless the space and the word would pass width.
// Example wrap("aa bb cc", 0, 2, 5): aa ends at column 2, " bb" ends at exactly 5 and stays, " cc"
// would reach 8, so a new line indented by 2 takes it, giving "aa bb", newline, "  cc".
QString CliHelp::wrap(const QString& text, int startColumn, int indent, int width)
{
    QString result;
    int column = startColumn;
    bool lineEmpty = true;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The !lineEmpty test stops a word longer than the width from leaving an empty line
        // behind: the word goes on a fresh line and overflows it.
        if (!lineEmpty && column + 1 + word.size() > width) {
            result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            result += QLatin1Char(' ');
            ++column;
        }
        result += word;
        column += word.size();
        lineEmpty = false;
    }
    return result;
}

// Example: the names "info" and "measure" give nameWidth 7 and descriptionColumn 11, so "  info"
// is padded to 11 columns before its description. If every name is longer than 24, nameWidth stays
// 0 and descriptions start at column 4.
QString CliHelp::table(const QList<Row>& rows)
{
    int nameWidth = 0;
    for (const Row& row : rows) {
        if (row.first.size() <= MaximumNameColumn)
            nameWidth = std::max(nameWidth, row.first.size());
    }
    const int descriptionColumn = Indent + nameWidth + 2;
    QString text;
    for (const Row& row : rows) {
        QString line = QString(Indent, QLatin1Char(' ')) + row.first;
        if (row.first.size() > nameWidth)
            line += QLatin1Char('\n') + QString(descriptionColumn, QLatin1Char(' '));
        else
            line = line.leftJustified(descriptionColumn);
        text += line + wrap(row.second, descriptionColumn, descriptionColumn) + QLatin1Char('\n');
    }
    return text;
}

QList<CliHelp::Row> CliHelp::optionRows(const QList<QCommandLineOption>& options)
{
    QList<Row> rows;
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString head = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            head += QLatin1Char(' ') + option.valueName();
        rows << Row(head, option.description());
    }
    return rows;
}

QList<CliHelp::Row> CliHelp::sharedRows()
{
    QList<Row> rows{
        {QStringLiteral("--simulate[=DIR]"),
         QStringLiteral("use the virtual bench instead of USB; --simulate=DIR keeps it in the folder DIR "
                        "(bench.json and the device memories), created with the default bench when "
                        "missing")},
        {QStringLiteral("--trace FILE"),
         QStringLiteral("write every USB transfer and configuration call to FILE")},
    };
    return rows + optionRows(CliCommandLine::sharedOptions());
}

QString CliHelp::overview(const CliCommandLine::CommandTable& commands)
{
    QList<Row> rows;
    for (const auto& pCommand : commands)
        rows << Row(pCommand->name(), pCommand->summary());
    return QStringLiteral("usage: tarvo-cli COMMAND [ARGUMENTS] [OPTIONS]\n\nCommands:\n") + table(rows) +
           QStringLiteral("\nOptions of every command:\n") + table(sharedRows()) + QLatin1Char('\n') +
           wrap(QStringLiteral("\"tarvo-cli COMMAND --help\" shows a command's arguments and options."), 0,
                0) +
           QLatin1Char('\n') + wrap(ExitCodes, 0, 0) + QLatin1Char('\n');
}

QString CliHelp::command(const CliCommand& command)
{
    const QList<QCommandLineOption> own = command.options();
    QString text =
        wrap(QStringLiteral("usage: tarvo-cli %1 %2%3")
                 .arg(command.name(), command.synopsis().isEmpty() ? QString() : command.synopsis() + ' ',
                      QStringLiteral("[OPTIONS]")),
             0, Indent) +
        QStringLiteral("\n\n") + wrap(command.summary(), 0, 0) + QLatin1Char('\n');
    // Paragraphs of the details are separated by a blank line, and each is wrapped on its own.
    for (const QString& paragraph : command.details().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        text += QLatin1Char('\n') + wrap(paragraph, 0, 0) + QLatin1Char('\n');
    if (!own.isEmpty())
        text += QStringLiteral("\nOptions:\n") + table(optionRows(own));
    text += QStringLiteral("\nOptions of every command:\n") + table(sharedRows());
    return text + QLatin1Char('\n') + wrap(ExitCodes, 0, 0) + QLatin1Char('\n');
}
