/*
 * Keeps a short status under the test: today's tested and passed counts with first-pass yield, a
 * calibration warning for the connected station, and a note from the results recorder. Recording
 * and both lookups go through one VYRResultsQuery, so they run in the order asked. recordRun
 * queues the record ahead of the refresh that follows it. m_pending counts the questions out and
 * in.
 */
#include "gui/VYRResultsTodayLine.h"

#include "gui/VYRResultsQuery.h"
#include "results/ResultsRecorder.h"
#include "toolkit/UISettingsIdentity.h"

#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace {
struct TodayAnswer
{
    ResultsYieldRow row;
    QString error;
};
} // namespace

VYRResultsTodayLine::VYRResultsTodayLine(QWidget* parent)
    : QWidget(parent)
    , m_pToday(new QLabel(this))
    , m_pWarning(new QLabel(this))
    , m_pNote(new QLabel(this))
    , m_pQuery(std::make_unique<VYRResultsQuery>())
{
    for (QLabel* pLabel : {m_pToday, m_pWarning, m_pNote}) {
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setWordWrap(true);
    }
    m_pWarning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    m_pNote->setStyleSheet(QStringLiteral("color: #c06000"));
    m_pWarning->hide();
    m_pNote->hide();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pToday);
    pLayout->addWidget(m_pWarning);
    pLayout->addWidget(m_pNote);
    // Shows zero counts and a dash for the yield until a refresh answers.
    showYield(ResultsYieldRow(), QString());
    // Records that waited in the spool since the last session go in now.
    askRecorder([](ResultsRecorder& recorder) { return recorder.deliverSpool(); });
}

void VYRResultsTodayLine::recordRun(const QJsonObject& record, const QString& stationSerial)
{
    askRecorder([record](ResultsRecorder& recorder) { return recorder.record(record); });
    refresh(stationSerial);
}

void VYRResultsTodayLine::askRecorder(const std::function<QString(ResultsRecorder&)>& work)
{
    ++m_pending;
    m_pQuery->ask<QString>(
        [work](ResultsStore*) {
            ResultsRecorder recorder = ResultsRecorder::configured(UISettingsIdentity::organisation(),
                                                                   UISettingsIdentity::application());
            return work(recorder);
        },
        [this](const QString& note) {
            --m_pending;
            // The note shows whatever text the recorder returns, and is hidden when that text is
            // empty.
            m_pNote->setText(note);
            m_pNote->setVisible(!note.isEmpty());
        });
}

VYRResultsTodayLine::~VYRResultsTodayLine() = default;

int VYRResultsTodayLine::calibrationMaxAgeDays()
{
    QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
    bool ok = false;
    const int days =
        settings.value(QStringLiteral("test/calibrationMaxAgeDays"), DefaultCalibrationMaxAgeDays).toInt(&ok);
    // A missing, non-numeric, zero or negative setting falls back to the default.
    return ok && days > 0 ? days : DefaultCalibrationMaxAgeDays;
}

void VYRResultsTodayLine::refresh(const QString& stationSerial)
{
    // A different station drops the calibration time held for the previous one.
    if (stationSerial != m_stationSerial)
        m_calibratedAt = QDateTime();
    m_stationSerial = stationSerial;
    ResultsFilter today;
    // Today starts at local midnight. Only since is set, so the rest of the filter keeps its
    // defaults.
    today.since = QDateTime(QDate::currentDate(), QTime(0, 0));
    ++m_pending;
    VYRResultsQuery* pQuery = m_pQuery.get();
    m_pQuery->ask<TodayAnswer>(
        [today, pQuery](ResultsStore* pStore) {
            if (!pStore)
                return TodayAnswer{ResultsYieldRow(), pQuery->error()};
            const QVector<ResultsYieldRow> rows = pStore->yield(today, ResultsYieldGrouping::None);
            // The first row is used; no rows gives a default row.
            return TodayAnswer{rows.isEmpty() ? ResultsYieldRow() : rows.first(), pStore->lastError()};
        },
        [this](const TodayAnswer& answer) {
            --m_pending;
            showYield(answer.row, answer.error);
        });
    // With no station there is no calibration to check; the yield question above has still been
    // asked.
    if (stationSerial.isEmpty()) {
        m_pWarning->hide();
        return;
    }
    ++m_pending;
    m_pQuery->ask<QDateTime>(
        [stationSerial](ResultsStore* pStore) {
            return pStore ? pStore->calibratedAt(stationSerial) : QDateTime();
        },
        [this, stationSerial](const QDateTime& calibratedAt) {
            --m_pending;
            // Every answer is cached per station, also for a station no longer connected.
            m_calibrations.insert(stationSerial, calibratedAt);
            // A station let go or changed meanwhile keeps the warning of the one now connected.
            if (stationSerial != m_stationSerial)
                return;
            m_calibratedAt = calibratedAt;
            const QString text = calibrationWarningText(
                stationSerial, calibratedAt, QDateTime::currentDateTime(), calibrationMaxAgeDays());
            m_pWarning->setText(text);
            m_pWarning->setVisible(!text.isEmpty());
        });
}

void VYRResultsTodayLine::showYield(const ResultsYieldRow& row, const QString& error)
{
    if (!error.isEmpty()) {
        m_pToday->setText(tr("Today: no figures, the results store cannot be read: %1").arg(error));
        return;
    }
    const QString yield =
        row.tested > 0 ? QString::number(100.0 * row.firstPassYield, 'f', 1) : QStringLiteral("–");
    m_pToday->setText(
        tr("Today: %1 tested, %2 passed, first-pass yield %3 %").arg(row.tested).arg(row.passed).arg(yield));
}

QString VYRResultsTodayLine::calibrationWarningText(const QString& stationSerial,
                                                    const QDateTime& calibratedAt, const QDateTime& now,
                                                    int maxAgeDays)
{
    // An invalid time, when none is known or no store could answer, gives the unknown-calibration
    // warning.
    if (!calibratedAt.isValid())
        return tr("When test station %1 was last calibrated is not known: calibrate it in the Manual Test "
                  "tab "
                  "(Cal Zeros, then Cal Gains) before testing.")
            .arg(stationSerial);
    // No warning up to exactly maxAgeDays later. Calibrated at 08:00 with 30 days, the warning
    // appears from just after 08:00 thirty days on.
    if (calibratedAt.addDays(maxAgeDays) >= now)
        return QString();
    return tr("Test station %1 was last calibrated on %2, more than %3 days ago: calibrate it in the Manual "
              "Test tab (Cal Zeros, then Cal Gains) before testing.")
        .arg(stationSerial, calibratedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")))
        .arg(maxAgeDays);
}
