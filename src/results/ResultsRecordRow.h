#pragma once

#include "results/ResultsRun.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <optional>

// The columns a record is stored and queried by: the run's fields and one row per measurement.
// Read defensively: a record comes from a file or another program, and a field of the wrong
// type reads as absent rather than as a wrong value.
class ResultsRecordRow
{
    Q_DECLARE_TR_FUNCTIONS(ResultsRecordRow)

public:
    struct Measurement
    {
        int check = 0;
        QString name;
        std::optional<double> value;
        QString unit;
        std::optional<double> tightMin, tightMax, tolerantMin, tolerantMax;
        QString outcome;
    };

    ResultsRun run;
    QVector<Measurement> measurements;

    // False with `error` set for a record the store cannot key (no runId, no valid start).
    static bool read(const QJsonObject& record, ResultsRecordRow& row, QString* error);

    // Milliseconds since 1970 UTC of an ISO 8601 date; nullopt for anything else.
    static std::optional<qint64> time(const QJsonValue& value);
    static const int MaximumIdLength = 128;

private:
    static void readMeasurements(const QJsonObject& record, ResultsRecordRow& row);
    static void readLimits(const QJsonValue& value, std::optional<double>& min, std::optional<double>& max);
};
