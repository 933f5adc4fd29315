#pragma once

#include <QDateTime>
#include <QString>

// One stored run as the run list shows it; the whole record is ResultsStore::record(runId).
struct ResultsRun
{
    QString runId;
    QString serial;
    QString model;
    QString station;
    QString operatorName;
    QString host;
    // PASS, FAIL, ERROR or ABORTED.
    QString outcome;
    QDateTime started;
    QDateTime ended;
    qint64 durationMs = 0;
    // The check that ended the run; 0 when it passed or ended before any check.
    int failingCheck = 0;
    QString message;
    int warnings = 0;
    int checks = 0;
};
