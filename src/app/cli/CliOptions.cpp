#include "app/cli/CliOptions.h"

namespace {
QString nameOf(const QString& option)
{
    return option.section(QLatin1Char('='), 0, 0);
}
} // namespace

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
