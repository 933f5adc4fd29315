/*
 * Turns the --results option into a results store location, falling back on the user's settings
 * when the option is absent. It also stores a finished run's JSON record in that store.
 */
#include "app/cli/CliResultsOption.h"

#include "app/cli/CliContext.h"
#include "results/ResultsRecorder.h"
#include "styling/VYRSettings.h"

#include <QSettings>

namespace {
const QString s_name = QStringLiteral("results");
} // namespace

QCommandLineOption CliResultsOption::option()
{
    return QCommandLineOption(
        s_name,
        QStringLiteral("the results store: an SQLite file or postgresql://USER@HOST:PORT/"
                       "DATABASE (password from TARVO_RESULTS_PASSWORD or a password "
                       "file); default: the setting results/url, else the file in the "
                       "user's data folder"),
        QStringLiteral("URL"));
}

bool CliResultsOption::location(CliContext& context, ResultsLocation& location)
{
    // The settings are read in the user scope under the application's organisation and name, so
    // that configured can fall back on them when the option is missing.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QLatin1String(VYRSettings::Organisation),
                             QLatin1String(VYRSettings::Application));
    QString error;
    // When --results is not given its value is empty, which leaves the choice to the settings or
    // the default file.
    if (ResultsLocation::configured(context.options().optionValue(QStringLiteral("--") + s_name), &settings,
                                    location, &error))
        return true;
    context.usageError(error);
    return false;
}

void CliResultsOption::record(CliContext& context, const QJsonObject& record)
{
    ResultsLocation where;
    // When the location cannot be understood the usage error is already written, and the record is
    // not stored.
    if (!location(context, where))
        return;
    const QString note = ResultsRecorder(where).record(record);
    // The recorder's note goes to the error stream behind the program name; an empty note writes
    // nothing.
    if (!note.isEmpty())
        context.err() << "tarvo-cli: " << note << Qt::endl;
}
