#include "app/cli/CliOptions.h"

namespace {
const QString DeviceOption = QStringLiteral("--device");
const QString StationOption = QStringLiteral("--station");
const QString SuperUserOption = QStringLiteral("--super-user");
// Command options followed by a value.
const QStringList s_valueOptions{QStringLiteral("--style"), QStringLiteral("--type"),
                                 QStringLiteral("--rate"), QStringLiteral("--range"),
                                 QStringLiteral("--csv")};

QString nameOf(const QString& option)
{
    return option.section(QLatin1Char('='), 0, 0);
}
} // namespace

bool CliOptions::takesValue(const QString& option)
{
    return s_valueOptions.contains(option);
}

bool CliOptions::hasOption(const QString& name) const
{
    for (const QString& option : commandOptions) {
        if (nameOf(option) == name)
            return true;
    }
    return false;
}

QString CliOptions::optionValue(const QString& name) const
{
    for (const QString& option : commandOptions) {
        if (nameOf(option) == name)
            return option.section(QLatin1Char('='), 1);
    }
    return QString();
}

bool CliOptions::takeSerial(const QString& name, const QStringList& rest, int& i, QString& serial,
                            QString* error)
{
    const QString& argument = rest.at(i);
    const QString prefix = name + QLatin1Char('=');
    if (argument != name && !argument.startsWith(prefix))
        return false;
    serial = argument == name ? rest.value(++i) : argument.mid(prefix.size());
    if (serial.isEmpty() && error)
        *error = QStringLiteral("%1 needs a serial number").arg(name);
    return true;
}

bool CliOptions::parse(const QStringList& arguments, CliOptions& options, QString* error)
{
    CliOptions parsed;
    if (!VirtualBenchSetup::parseArguments(arguments, parsed.backend, error))
        return false;
    const QStringList rest = VirtualBenchSetup::withoutBackendArguments(arguments);
    for (int i = 0; i < rest.size(); ++i) {
        const QString& argument = rest.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
        } else if (takeSerial(DeviceOption, rest, i, parsed.deviceSerial, error)) {
            if (parsed.deviceSerial.isEmpty())
                return false;
        } else if (takeSerial(StationOption, rest, i, parsed.stationSerial, error)) {
            if (parsed.stationSerial.isEmpty())
                return false;
        } else if (argument == SuperUserOption) {
            parsed.superUser = true;
        } else if (takesValue(argument)) {
            const QString value = rest.value(++i);
            if (value.isEmpty()) {
                if (error)
                    *error = QStringLiteral("%1 needs a value").arg(argument);
                return false;
            }
            parsed.commandOptions << argument + QLatin1Char('=') + value;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            parsed.commandOptions << argument;
        } else if (parsed.command.isEmpty()) {
            parsed.command = argument;
        } else {
            parsed.arguments << argument;
        }
    }
    options = parsed;
    return true;
}
