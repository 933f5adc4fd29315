/*
 * Every entry point opens a fresh store through openAndDeliver, which first drains the spool
 * folder into it, and only then tries its own write. On any failure the record or calibration goes
 * into the spool instead, and the caller gets a one-line note. A location error found by
 * configured is kept in m_locationError and stops openAndDeliver before any connection attempt, so
 * every write then spools. The notes come from spoolNote (reason, files waiting, folder) or
 * deliveredNote (empty unless something was delivered).
 */
#include "results/ResultsRecorder.h"

#include "results/ResultsRecordRow.h"
#include "results/ResultsSpool.h"
#include "results/ResultsStore.h"

#include <QSettings>

ResultsRecorder::ResultsRecorder(const ResultsLocation& where, const QString& spoolFolder)
    : m_location(where)
    , m_spoolFolder(spoolFolder)
{
}

ResultsRecorder ResultsRecorder::configured(const QString& organisation, const QString& application,
                                            const QString& commandLine)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
    ResultsLocation location;
    QString error;
    // A location that cannot be understood still yields a recorder with whatever location came
    // back; the stored error then makes each store call fail with that reason.
    const bool understood = ResultsLocation::configured(commandLine, &settings, location, &error);
    ResultsRecorder recorder(location);
    if (!understood)
        recorder.m_locationError = error;
    return recorder;
}

QString ResultsRecorder::defaultSpoolFolder()
{
    return ResultsLocation::dataFolder() + QStringLiteral("/spool");
}

int ResultsRecorder::spooled() const
{
    // Counts by listing the folder each time, so the number includes files that other programs on
    // this PC wrote or delivered meanwhile.
    return ResultsSpool(m_spoolFolder).count();
}

QString ResultsRecorder::spoolNote(const QString& reason) const
{
    // spooled() is called while formatting, so the count already includes the record that was just
    // put into the spool.
    return tr("The results store %1 cannot be reached (%2); %3 record(s) wait in %4 and are delivered "
              "with the next run.")
        .arg(m_location.displayName(), reason)
        .arg(spooled())
        .arg(m_spoolFolder);
}

std::unique_ptr<ResultsStore> ResultsRecorder::openAndDeliver(QString* error, int* pDelivered)
{
    // Both out parameters are set on every path: 0 delivered here, and below either the delivery
    // count or 0 when the store cannot be opened.
    if (!m_locationError.isEmpty()) {
        *error = m_locationError;
        *pDelivered = 0;
        return nullptr;
    }
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(m_location, error);
    *pDelivered = pStore ? ResultsSpool(m_spoolFolder).deliver(*pStore, error) : 0;
    return pStore;
}

QString ResultsRecorder::deliveredNote(int delivered) const
{
    return delivered > 0 ? tr("%1 waiting record(s) delivered to the results store.").arg(delivered)
                         : QString();
}

QString ResultsRecorder::record(const QJsonObject& record)
{
    ResultsRecordRow row;
    QString error;
    // An invalid record is refused outright rather than spooled, because the same check would set
    // a spooled copy aside at delivery.
    if (!ResultsRecordRow::read(record, row, &error))
        return tr("The record was not stored: %1").arg(error);
    int delivered = 0;
    std::unique_ptr<ResultsStore> pStore = openAndDeliver(&error, &delivered);
    // The spool is drained before this submit, so older waiting records reach the store before the
    // new one.
    if (pStore && pStore->submit(record, &error))
        return deliveredNote(delivered);
    QString spoolError;
    // Reached both when the store could not be opened and when it refused the record; error holds
    // the reason from the step that failed last.
    if (!ResultsSpool(m_spoolFolder).putRecord(record, &spoolError))
        return tr("The record was lost: the results store cannot be reached (%1) and the spool cannot be "
                  "written (%2).")
            .arg(error, spoolError);
    return spoolNote(error);
}

QString ResultsRecorder::recordCalibration(const QString& stationSerial, const QDateTime& when)
{
    QString error;
    int delivered = 0;
    std::unique_ptr<ResultsStore> pStore = openAndDeliver(&error, &delivered);
    if (pStore && pStore->setCalibrated(stationSerial, when, &error))
        return deliveredNote(delivered);
    QString spoolError;
    // Spooled as milliseconds since 1970, the same instant the store would have received.
    if (!ResultsSpool(m_spoolFolder).putCalibration(stationSerial, when.toMSecsSinceEpoch(), &spoolError))
        return tr("The calibration date was lost: the results store cannot be reached (%1) and the spool "
                  "cannot be written (%2).")
            .arg(error, spoolError);
    return spoolNote(error);
}

QString ResultsRecorder::deliverSpool()
{
    // Nothing waits, so the store is not opened at all.
    if (spooled() == 0)
        return QString();
    QString error;
    int delivered = 0;
    std::unique_ptr<ResultsStore> pStore = openAndDeliver(&error, &delivered);
    // Counted again after delivery: any file still there (store failed or unreachable) yields the
    // spool note. Rejected files sit in a subfolder and are not listed, so they no longer count.
    const int waiting = spooled();
    if (waiting > 0)
        return spoolNote(error);
    return deliveredNote(delivered);
}

QDateTime ResultsRecorder::calibratedAt(const QString& stationSerial)
{
    QString error;
    int delivered = 0;
    std::unique_ptr<ResultsStore> pStore = openAndDeliver(&error, &delivered);
    // Reading also drains the spool, so a calibration waiting there is in the store before it is
    // read; an unreachable store gives an invalid date.
    return pStore ? pStore->calibratedAt(stationSerial) : QDateTime();
}
