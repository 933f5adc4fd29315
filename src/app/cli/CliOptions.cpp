/*
 * Options are kept as "name=value" strings: the name is the text before the first '=' and the
 * value is all of the text after it. So "--csv=a=b" has the value "a=b", and an entry with no '='
 * has an empty value.
 */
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
    const QStringList values = optionValues(name);
    // A repeated option yields its last value.
    return values.isEmpty() ? QString() : values.constLast();
}

QStringList CliOptions::optionValues(const QString& name) const
{
    QStringList values;
    for (const QString& option : commandOptions) {
        if (nameOf(option) == name)
            values << option.section(QLatin1Char('='), 1);
    }
    return values;
}
