#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

// A closed interval of a limit; valid false when the record has none.
struct ResultsLimits
{
    bool valid = false;
    double minimum = 0;
    double maximum = 0;
};

// One bar of a histogram: values in [from, to) (the last bar includes its upper edge).
struct ResultsHistogramBin
{
    double from = 0;
    double to = 0;
    int count = 0;
};

// One measurement's spread over the runs of a filter. The limits are those of the newest run
// in it (a limits file may change over time).
struct ResultsMeasurementStats
{
    QString name;
    QString unit;
    int count = 0;
    double mean = 0;
    // The sample standard deviation (n − 1); 0 for fewer than two values.
    double stddev = 0;
    double min = 0;
    double max = 0;
    ResultsLimits tight;
    ResultsLimits tolerant;
    // min(tight max − mean, mean − tight min) / 3σ; NaN without tight limits or spread.
    double cpk = 0;
    QVector<ResultsHistogramBin> histogram;
};

// One value of a measurement for a run chart.
struct ResultsMeasurementPoint
{
    QDateTime started;
    QString serial;
    double value = 0;
    // The measurement's own outcome: PASS, WARN or FAIL.
    QString outcome;
};
