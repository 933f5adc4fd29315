#include "app/cli/CliOptions.h"

namespace {
const QString DeviceOption = QStringLiteral("--device");
const QString DevicePrefix = QStringLiteral("--device=");
} // namespace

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
        } else if (argument == DeviceOption || argument.startsWith(DevicePrefix)) {
            parsed.deviceSerial = argument == DeviceOption ? rest.value(++i) : argument.mid(DevicePrefix.size());
            if (parsed.deviceSerial.isEmpty()) {
                if (error)
                    *error = QStringLiteral("--device needs a serial number");
                return false;
            }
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
