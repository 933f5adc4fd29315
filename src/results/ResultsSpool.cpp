/*
 * Records and calibrations are written as JSON files through QSaveFile, named run-<id>.json or
 * calibration-<station>-<ms>.json, with the name parts passed through safeName. deliver lists the
 * files in name order and hands each to deliverFile. deliverFile parses, validates and submits the
 * file, and removes it on success. Unreadable or invalid files go to the rejected subfolder. The
 * first store failure stops the whole delivery, so the remaining files wait for the next attempt.
 */
#include "results/ResultsSpool.h"

#include "results/ResultsRecordRow.h"
#include "results/ResultsStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// Top-level key that marks a file as a calibration rather than a run record.
const QString s_calibrationKey = QStringLiteral("calibration");
} // namespace

ResultsSpool::ResultsSpool(const QString& folder)
    : m_folder(folder)
{
}

QString ResultsSpool::safeName(const QString& text)
{
    // At most 80 characters, starting with a letter or digit and made only of letters, digits,
    // dot, underscore and hyphen; this excludes path separators and names that begin with a dot.
    static const QRegularExpression s_harmless(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,79}$"));
    if (s_harmless.match(text).hasMatch())
        return text;
    // Anything else becomes the 40-character hex SHA-1 of its UTF-8 bytes, so the same text always
    // maps to the same file name.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool ResultsSpool::write(const QString& name, const QJsonObject& object, QString* error)
{
    // Creates the folder on first use; mkpath also succeeds when it already exists.
    if (!QDir().mkpath(m_folder)) {
        *error = tr("Cannot create the spool folder %1.").arg(m_folder);
        return false;
    }
    // QSaveFile writes a temporary file and renames it on commit, so a reader never sees a
    // half-written file and a file of the same name is replaced whole.
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        *error = tr("Cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

bool ResultsSpool::putRecord(const QJsonObject& record, QString* error)
{
    const QString runId = record.value(QLatin1String("runId")).toString();
    // Named after runId, so spooling the same run twice leaves one file.
    return write(QStringLiteral("run-%1.json").arg(safeName(runId)), record, error);
}

bool ResultsSpool::putCalibration(const QString& stationSerial, qint64 whenMs, QString* error)
{
    const QJsonObject calibration{
        {QStringLiteral("station"), stationSerial},
        {QStringLiteral("at"),
         QDateTime::fromMSecsSinceEpoch(whenMs, Qt::UTC).toOffsetFromUtc(0).toString(Qt::ISODateWithMs)}};
    // The milliseconds in the name keep two calibrations of one station in separate files.
    return write(QStringLiteral("calibration-%1-%2.json").arg(safeName(stationSerial)).arg(whenMs),
                 {{s_calibrationKey, calibration}}, error);
}

QStringList ResultsSpool::files() const
{
    const QDir dir(m_folder);
    QStringList paths;
    // Sorting by name puts calibration files before run files, and orders each kind by its name
    // text, not by write time.
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

void ResultsSpool::reject(const QString& path)
{
    // A file already rejected under the same name is replaced. If the move fails, the file is
    // deleted so it is not retried on every delivery.
    const QDir rejected(QDir(m_folder).filePath(QStringLiteral("rejected")));
    QDir().mkpath(rejected.path());
    const QString target = rejected.filePath(QFileInfo(path).fileName());
    QFile::remove(target);
    if (!QFile::rename(path, target))
        QFile::remove(path);
}

ResultsSpool::Delivery ResultsSpool::deliverFile(ResultsStore& store, const QString& path, QString* error)
{
    QFile file(path);
    // Gone meanwhile: another program on this PC delivered it.
    if (!file.open(QIODevice::ReadOnly))
        return Delivery::SetAside;
    // A file larger than MaximumFileSize is not read into memory; it goes on as an empty object.
    const QJsonObject object =
        file.size() > MaximumFileSize ? QJsonObject() : QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const QJsonObject calibration = object.value(s_calibrationKey).toObject();
    ResultsRecordRow row;
    QString invalid;
    bool ok = false;
    // A non-empty calibration key decides the kind; anything else must validate as a run record.
    if (!calibration.isEmpty()) {
        const auto when = ResultsRecordRow::time(calibration.value(QLatin1String("at")));
        const QString station = calibration.value(QLatin1String("station")).toString();
        if (!when || station.isEmpty()) {
            reject(path);
            return Delivery::SetAside;
        }
        ok = store.setCalibrated(station, QDateTime::fromMSecsSinceEpoch(*when, Qt::UTC), error);
    } else if (!ResultsRecordRow::read(object, row, &invalid)) {
        reject(path);
        return Delivery::SetAside;
    } else {
        ok = store.submit(object, error);
    }
    // On a store failure the file stays where it is, and deliver stops, so the order is kept for
    // the next attempt.
    if (!ok)
        return Delivery::StoreFailed;
    // Removed only after the store accepted it. Delivering it again later changes nothing: a known
    // run_id is ignored, and a calibration keeps the later date.
    QFile::remove(path);
    return Delivery::Delivered;
}

int ResultsSpool::deliver(ResultsStore& store, QString* error)
{
    int delivered = 0;
    for (const QString& path : files()) {
        const Delivery delivery = deliverFile(store, path, error);
        // Set-aside files do not stop delivery; a store failure does, leaving error set.
        if (delivery == Delivery::StoreFailed)
            break;
        delivered += delivery == Delivery::Delivered ? 1 : 0;
    }
    return delivered;
}
