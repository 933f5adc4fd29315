#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class ResultsStore;

// The records and calibrations that wait for the results store: one JSON file each in a folder,
// written atomically and named after the runId (or the station and time), so that writing the
// same record twice leaves one file. A file that cannot be read as one is moved to "rejected"
// beside them and never retried.
class ResultsSpool
{
    Q_DECLARE_TR_FUNCTIONS(ResultsSpool)

public:
    explicit ResultsSpool(const QString& folder);

    QString folder() const { return m_folder; }
    bool putRecord(const QJsonObject& record, QString* error);
    bool putCalibration(const QString& stationSerial, qint64 whenMs, QString* error);
    // The waiting files, oldest name first.
    QStringList files() const;
    int count() const { return int(files().size()); }

    // Delivers into the store until the store fails; answers how many were delivered (files
    // that are no record are set aside and not counted).
    int deliver(ResultsStore& store, QString* error);

    // A file name part made of the text when it is harmless, else of its hash.
    static QString safeName(const QString& text);
    static const qint64 MaximumFileSize = 64 * 1024 * 1024;

private:
    bool write(const QString& name, const QJsonObject& object, QString* error);
    enum class Delivery { Delivered, SetAside, StoreFailed };
    Delivery deliverFile(ResultsStore& store, const QString& path, QString* error);
    void reject(const QString& path);

    QString m_folder;
};
