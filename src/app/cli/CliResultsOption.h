#pragma once

#include "results/ResultsLocation.h"

#include <QCommandLineOption>
#include <QString>

class CliContext;

// --results URL: the results store of a command (results, test). Without it the store named
// in the settings (results/url), else the SQLite file in the user's data folder.
class CliResultsOption
{
public:
    static QCommandLineOption option();
    // False with the usage error written when the given store cannot be understood.
    static bool location(CliContext& context, ResultsLocation& location);
    // Stores a run's record (spooling it when the store is down) and writes the note for the
    // operator, if any, to the error stream. The test command calls this after each run.
    static void record(CliContext& context, const QJsonObject& record);
};
