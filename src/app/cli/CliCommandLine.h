#pragma once

#include "app/cli/CliOptions.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class CliCommand;
class QCommandLineParser;

// Parses tarvo-cli's command line with QCommandLineParser: --simulate[=DIR] and --trace FILE
// first (their optional value is beyond the parser), then the shared options and every
// command's own, in any order around the command and its arguments. A value option refuses
// an option name as its value: "--device --verify" is a missing serial number, not a device
// called "--verify".
class CliCommandLine
{
public:
    using CommandTable = std::vector<std::unique_ptr<CliCommand>>;

    explicit CliCommandLine(const CommandTable& commands);

    // `arguments` without the program name. False with error() set on a usage error; the
    // command named on the line, if any, is in options.command even then.
    bool parse(const QStringList& arguments, CliOptions& options);
    // One line naming the problem, without the "tarvo-cli: " prefix.
    QString error() const { return m_error; }

    // The options every command takes besides --simulate[=DIR] and --trace FILE.
    static QList<QCommandLineOption> sharedOptions();
    const CliCommand* find(const QString& name) const;

private:
    bool checkValues(const QStringList& arguments);
    bool takeCommandOptions(const QCommandLineParser& parser, CliOptions& options);
    const QCommandLineOption* valueOption(const QString& name) const;
    bool fail(const QString& text);

    const CommandTable& m_commands;
    QList<QCommandLineOption> m_allOptions;
    QString m_error;
};
