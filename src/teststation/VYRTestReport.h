#pragma once

#include "device/DeviceResult.h"
#include "teststation/VYRTestMeasurement.h"
#include "teststation/VYRTestOutcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVector>

// The record of one production test: the unit and the station (with its calibration), who
// ran it where and when, every group, step and check with its measurements as data, the
// recorded waveforms and the outcome. The run fills it; the command line and the auto test
// tab only show it, and it is written as JSON (schema version 2) and read back.
class VYRTestReport
{
public:
    static constexpr int SchemaVersion = 2;

    enum class Kind { Group, Station, Dut, Check };

    struct Entry
    {
        Kind kind = Kind::Group;
        int number = 0; // checks only
        QString text;
        DeviceResult result;
        // From the start of the run.
        qint64 offsetMs = 0;
        // Checks only: the group heading they ran under and what they measured.
        QString group;
        QList<VYRTestMeasurement> measurements;

        VYRTestOutcome::Value outcome() const { return VYRTestOutcome::ofResult(result); }
    };

    // A recorded plot's values as data, sampled every `intervalMs` ("waveform"), or one value
    // per cycle ("ripple", interval 0).
    struct Series
    {
        int plot = 0;
        QString title;
        QString kind;
        QString valueAxis;
        QString timeAxis;
        double intervalMs = 0;
        QVector<double> values;
    };

    QString runId;
    QString toolName;
    QString toolVersion;
    QString limitsDigest;
    QString limitsKey;
    QString list;
    QString operatorName;
    QString host;
    QString deviceSerial;
    QString deviceModel;
    // -1 while unknown.
    int productKey = -1;
    int hardwareRevision = -1;
    QString deviceFirmware;
    QString stationSerial;
    QString stationFirmware;
    // The station's 14-byte calibration record as read when it connected; empty when unknown.
    QByteArray stationCalibration;
    // When the station was last calibrated, as far as the caller knows; null otherwise.
    QDateTime stationCalibratedAt;
    QDateTime started;
    QDateTime ended;
    qint64 durationMs = 0;
    bool finished = false;
    VYRTestOutcome::Value outcome = VYRTestOutcome::Error;
    // The failing check's or the error's message; ok on PASS.
    DeviceResult result;
    // The check the run ended at: the failing one, or the checks done when it ended otherwise.
    int failureCheck = 0;
    QList<Entry> entries;
    QList<Series> waveforms;

    // A record for a run asked for now: a new run id, the tool, the host and the start time.
    static VYRTestReport prepared(const QString& deviceSerial);

    void setStationCalibratedAt(const QDateTime& when) { stationCalibratedAt = when; }

    void start(const QDateTime& when);
    void add(Kind kind, const QString& text, const DeviceResult& result = DeviceResult(), int number = 0);
    // Ends the record now: `outcome` with its failure (ignored on PASS).
    void finish(VYRTestOutcome::Value outcome, const DeviceResult& failure, int checkNumber);
    // As above with the elapsed time given (the tab's records without a run).
    void finish(const DeviceResult& outcome, qint64 elapsedMs);

    int checkCount() const;
    int warningCount() const;
    QStringList warningTexts() const;
    bool passed() const { return finished && outcome == VYRTestOutcome::Pass; }
    // The check entry numbered `number`; null when there is none.
    const Entry* check(int number) const;

    // "OK", "WARNING" or "ERROR".
    static QString severityText(const DeviceResult& result);
    static QString kindText(Kind kind);
    // ISO 8601 in UTC with the offset and milliseconds: "2026-12-13T14:02:03.123+00:00".
    static QString dateText(const QDateTime& when);

    QJsonObject toJson() const;
    // Reads what toJson wrote; false with `pError` set when it is not a record of this schema.
    static bool fromJson(const QJsonObject& object, VYRTestReport& report, QString* pError);
    // Through QSaveFile; false with `pError` set when the file cannot be written.
    bool writeJson(const QString& fileName, QString* pError) const;
};
