#pragma once

#include "results/ResultsStore.h"

#include <QHash>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class ResultsRecorder;
class VYRResultsQuery;

// The Auto Test tab's line about the day: how many units were tested and passed today and the
// first-pass yield, from the results store; below it a warning while the connected station's
// last calibration is unknown or older than the setting "test/calibrationMaxAgeDays" (30 days
// unless set). Records of finished runs go to the store from here; the store is asked on a
// thread of its own.
class VYRResultsTodayLine : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultCalibrationMaxAgeDays = 30;

    // Asks the store the settings name (VYRResultsQuery).
    explicit VYRResultsTodayLine(QWidget* parent);
    ~VYRResultsTodayLine() override;

    QLabel* todayLabel() const { return m_pToday; }
    QLabel* calibrationWarning() const { return m_pWarning; }
    QLabel* storeNote() const { return m_pNote; }
    bool isBusy() const { return m_pending > 0; }

    // Asks again for today's figures and, with a station connected, for its calibration date.
    void refresh(const QString& stationSerial);
    // Stores a finished run's record (or spools it while the store cannot be reached), then
    // refreshes; a note for the operator shows below the figures when the record had to wait.
    void recordRun(const QJsonObject& record, const QString& stationSerial);

    // The connected station's calibration date as the store last answered; null while unknown.
    QDateTime calibratedAt() const { return m_calibratedAt; }
    // The calibration date of any station asked about so far (several are connected at once).
    QDateTime calibratedAt(const QString& stationSerial) const { return m_calibrations.value(stationSerial); }

    static int calibrationMaxAgeDays();
    // The warning for a station calibrated at `calibratedAt` (null: unknown), empty when none is due.
    static QString calibrationWarningText(const QString& stationSerial, const QDateTime& calibratedAt,
                                          const QDateTime& now, int maxAgeDays);

private:
    // Runs `work` with the configured recorder on the store's thread; its note shows below.
    void askRecorder(const std::function<QString(ResultsRecorder&)>& work);
    // The figures, or why there are none.
    void showYield(const ResultsYieldRow& row, const QString& error);

    QLabel* m_pToday;
    QLabel* m_pWarning;
    QLabel* m_pNote;
    std::unique_ptr<VYRResultsQuery> m_pQuery;
    QString m_stationSerial;
    QDateTime m_calibratedAt;
    QHash<QString, QDateTime> m_calibrations;
    int m_pending = 0;
};
