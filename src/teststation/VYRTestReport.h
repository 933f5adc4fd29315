#pragma once

#include "device/DeviceResult.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The record of one production test: who was tested on which station and when, every group,
// step and check with its result, and the outcome. Filled from a test run's logger calls on
// one thread; written as JSON (tarvo-cli test --report) or shown in the auto test tab's HTML
// report.
class VYRTestReport
{
public:
    enum class Kind { Group, Station, Dut, Check };

    struct Entry
    {
        Kind kind;
        int number; // checks only
        QString text;
        DeviceResult result;
    };

    QString deviceSerial;
    QString deviceModel;
    QString deviceFirmware;
    QString stationSerial;
    QDateTime started;
    qint64 durationMs = 0;
    bool finished = false;
    DeviceResult result;
    QList<Entry> entries;

    void start(const QDateTime& when);
    void add(Kind kind, const QString& text, const DeviceResult& result = DeviceResult(), int number = 0);
    void finish(const DeviceResult& outcome, qint64 elapsedMs);

    int warningCount() const;
    QStringList warningTexts() const;
    bool passed() const { return finished && !result.isError(); }

    // "OK", "WARNING" or "ERROR".
    static QString severityText(const DeviceResult& result);
    static QString kindText(Kind kind);

    QJsonObject toJson() const;
    // Through QSaveFile; false with `pError` set when the file cannot be written.
    bool writeJson(const QString& fileName, QString* pError) const;
};
