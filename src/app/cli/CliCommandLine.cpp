/*
 * Collects the shared options and each command's own into one list, then parses in stages.
 * VirtualBenchSetup takes the backend arguments first, and the command name is spotted early. Long
 * value options are checked by hand, and QCommandLineParser parses the rest. Options specific to a
 * command are checked against the chosen command and handed on as "--name" or "--name=value"
 * strings. Because the parser knows every command's options, one command's option given to another
 * parses and is then refused as unknown. Each failure goes through fail(), which leaves its text
 * in m_error.
 */
#include "app/cli/CliCommandLine.h"

#include "app/cli/CliCommand.h"

#include <QCommandLineParser>
#include <algorithm>

namespace {
// Names without dashes, as QCommandLineParser takes them; typed() adds the dashes back for
// messages.
const QString DeviceOption = QStringLiteral("device");
const QString StationOption = QStringLiteral("station");
const QString SuperUserOption = QStringLiteral("super-user");
const QString QuietOption = QStringLiteral("q");
const QString HelpOption = QStringLiteral("help");
const QString VersionOption = QStringLiteral("version");

// "--name" for long names, "-n" for one letter, as typed.
QString typed(const QString& name)
{
    // E.g. "q" gives "-q" and "verify" gives "--verify".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// What the value of an option is, for "--style needs a folder".
QString valueNoun(const QString& valueName)
{
    if (valueName == QLatin1String("SERIAL"))
        return QStringLiteral("a serial number");
    if (valueName == QLatin1String("DIR"))
        return QStringLiteral("a folder");
    if (valueName == QLatin1String("FILE"))
        return QStringLiteral("a file");
    if (valueName == QLatin1String("N"))
        return QStringLiteral("a number");
    // A value name not listed here is shown as it stands, e.g. "COUNT" gives "a value (COUNT)".
    return QStringLiteral("a value (%1)").arg(valueName);
}
} // namespace

CliCommandLine::CliCommandLine(const CommandTable& commands)
    : m_commands(commands)
    , m_allOptions(sharedOptions())
{
    for (const auto& pCommand : m_commands) {
        for (const QCommandLineOption& option : pCommand->options()) {
            // Two commands declaring an option with the same names share the first declaration's
            // entry, with its description and value name.
            const bool known = std::any_of(m_allOptions.begin(), m_allOptions.end(),
                                           [&option](const auto& o) { return o.names() == option.names(); });
            if (!known)
                m_allOptions << option;
        }
    }
}

QList<QCommandLineOption> CliCommandLine::sharedOptions()
{
    return {
        QCommandLineOption(DeviceOption,
                           QStringLiteral("act on the device with this serial number only (without it the "
                                          "device commands use the first supported VYR device, batch every "
                                          "supported device)"),
                           QStringLiteral("SERIAL")),
        QCommandLineOption(StationOption,
                           QStringLiteral("use the test station with this serial number (without it the "
                                          "first test station)"),
                           QStringLiteral("SERIAL")),
        QCommandLineOption(SuperUserOption,
                           QStringLiteral("accept the newest model (VYR-E), as the programmer "
                                          "does with --super-user")),
        QCommandLineOption(QuietOption, QStringLiteral("quiet: no progress and no notes, only failures")),
        QCommandLineOption({QStringLiteral("h"), HelpOption}, QStringLiteral("show the help (of a command: "
                                                                             "tarvo-cli COMMAND --help)")),
        QCommandLineOption(VersionOption, QStringLiteral("show the version")),
    };
}

const CliCommand* CliCommandLine::find(const QString& name) const
{
    const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&name](const auto& pCommand) { return pCommand->name() == name; });
    // Null for an empty or unknown name, which parse() uses to tell whether a command was named.
    return it == m_commands.end() ? nullptr : it->get();
}

bool CliCommandLine::fail(const QString& text)
{
    m_error = text;
    return false;
}

const QCommandLineOption* CliCommandLine::valueOption(const QString& name) const
{
    for (const QCommandLineOption& option : m_allOptions) {
        // Only options with a value name take a value; flags never need the check below.
        if (!option.valueName().isEmpty() && option.names().contains(name))
            return &option;
    }
    return nullptr;
}

// The parser would take whatever follows a value option as its value, even another option.
bool CliCommandLine::checkValues(const QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Only long forms are inspected; short options and positional arguments pass untouched.
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        const int equals = argument.indexOf(QLatin1Char('='));
        // E.g. "--style=x" has '=' at 7, so mid(2, 5) gives "style"; "--device" has none, so
        // mid(2, -1) gives "device".
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const QCommandLineOption* pOption = valueOption(name);
        if (!pOption)
            continue;
        const QString need = QStringLiteral("--%1 needs %2").arg(name, valueNoun(pOption->valueName()));
        // value() answers empty past the end, so a trailing "--device" and "--device=" both fail
        // as "--device needs a serial number".
        const QString value = equals < 0 ? arguments.value(i + 1) : argument.mid(equals + 1);
        if (value.isEmpty())
            return fail(need);
        // Counts "--anything" or a dash and one letter as an option, so "-5" or a lone "-" still
        // pass as values. E.g. "--device --verify" fails with "--device needs a serial number, not
        // the option --verify".
        const bool isOption =
            value.startsWith(QLatin1String("--")) ||
            (value.size() == 2 && value.at(0) == QLatin1Char('-') && value.at(1).isLetter());
        if (isOption)
            return fail(QStringLiteral("%1, not the option %2").arg(need, value));
        // Skips the value just consumed so that it is not scanned as an argument of its own.
        if (equals < 0)
            ++i;
    }
    return true;
}

bool CliCommandLine::takeCommandOptions(const QCommandLineParser& parser, CliOptions& options)
{
    const CliCommand* pCommand = find(options.command);
    const QList<QCommandLineOption> shared = sharedOptions();
    for (const QCommandLineOption& option : m_allOptions) {
        // The last name is the long one when an option has aliases, e.g. "help" for {"h", "help"}.
        const QString name = option.names().constLast();
        const bool isShared = std::any_of(shared.begin(), shared.end(),
                                          [&name](const auto& o) { return o.names().contains(name); });
        // Shared options are read into their own fields by parse(); here only command options that
        // were given are handled.
        if (isShared || !parser.isSet(name))
            continue;
        // pCommand is not null here because parse() calls this only after find() matched the
        // command.
        const QList<QCommandLineOption> own = pCommand->options();
        const bool accepted =
            std::any_of(own.begin(), own.end(), [&name](const auto& o) { return o.names().contains(name); });
        if (!accepted)
            return fail(QStringLiteral("unknown option --%1").arg(name));
        if (option.valueName().isEmpty()) {
            options.commandOptions << typed(name);
            continue;
        }
        // Every value of an option given more than once (--pair), in the order given.
        for (const QString& value : parser.values(name))
            options.commandOptions << typed(name) + QLatin1Char('=') + value;
    }
    return true;
}

bool CliCommandLine::parse(const QStringList& arguments, CliOptions& options)
{
    // Reset so that no field survives from an earlier parse.
    options = CliOptions();
    QString backendError;
    const bool backendOk = VirtualBenchSetup::parseArguments(arguments, options.backend, &backendError);
    const QStringList rest = VirtualBenchSetup::withoutBackendArguments(arguments);
    // Named before anything can fail, so that the error points to the command's help.
    for (const QString& argument : rest) {
        if (find(argument)) {
            options.command = argument;
            break;
        }
    }
    // The backend error is reported only now, after options.command is set, so that the caller can
    // point to that command's help.
    if (!backendOk)
        return fail(backendError);
    if (!checkValues(rest))
        return false;

    QCommandLineParser parser;
    parser.addOptions(m_allOptions);
    // QCommandLineParser takes the first entry as the program name, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("tarvo-cli")} + rest)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option is named as typed, e.g. "unknown option --foo"; any other parser error
        // passes through as is.
        return fail(unknown.isEmpty() ? parser.errorText()
                                      : QStringLiteral("unknown option %1").arg(typed(unknown.first())));
    }
    options.arguments = parser.positionalArguments();
    // The first positional argument replaces the early guess; it may be empty or name no command.
    options.command = options.arguments.isEmpty() ? QString() : options.arguments.takeFirst();
    options.help = parser.isSet(HelpOption);
    options.version = parser.isSet(VersionOption);
    options.quiet = parser.isSet(QuietOption);
    options.superUser = parser.isSet(SuperUserOption);
    options.deviceSerial = parser.value(DeviceOption);
    options.stationSerial = parser.value(StationOption);
    // With no known command, success is left for the caller to judge, and command options go
    // unchecked.
    if (!find(options.command))
        return true;
    return takeCommandOptions(parser, options);
}
