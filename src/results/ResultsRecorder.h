#pragma once

#include "results/ResultsLocation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <memory>

class ResultsStore;

// What the programs call after every run and calibration: opens the configured store, stores
// the record there, and when the store cannot be reached keeps it in a local spool folder
// (one file per record, written atomically) that is delivered on the next start or run.
// Nothing is lost and nothing stored twice (the store keys records on their runId).
// The answers are one line for the operator, empty when all went into the store.
class ResultsRecorder
{
    Q_DECLARE_TR_FUNCTIONS(ResultsRecorder)

public:
    explicit ResultsRecorder(const ResultsLocation& where, const QString& spoolFolder = defaultSpoolFolder());

    static QString defaultSpoolFolder();
    // The store named by `commandLine` (--results), else by the setting results/url of these
    // settings, else the default file. A location that cannot be understood makes every call
    // spool, with the reason in its note.
    static ResultsRecorder configured(const QString& organisation, const QString& application,
                                      const QString& commandLine = QString());

    // Delivers the spool first, then stores the record (or spools it).
    QString record(const QJsonObject& record);
    // Station calibrated now (or at `when`); spooled likewise.
    QString recordCalibration(const QString& stationSerial, const QDateTime& when);
    // Delivers what waits in the spool; a note when something was delivered or still waits.
    QString deliverSpool();
    // The stored calibration date of a station; invalid when unknown or unreachable.
    QDateTime calibratedAt(const QString& stationSerial);
    // Files waiting in the spool.
    int spooled() const;

private:
    QString spoolNote(const QString& reason) const;
    QString deliveredNote(int delivered) const;
    // The store with the spool delivered into it; null with `error` set when unreachable.
    std::unique_ptr<ResultsStore> openAndDeliver(QString* error, int* pDelivered);

    ResultsLocation m_location;
    QString m_locationError;
    QString m_spoolFolder;
};
