#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVector>

// Production records as the test run writes them (schema 2), small and made to order.
class ResultsTestRecords
{
public:
    struct Measurement
    {
        QString name;
        double value = 0;
        double tightMin = 0, tightMax = 0;
        QString unit = QStringLiteral("V");
    };

    struct Run
    {
        QString runId;
        QString serial = QStringLiteral("ZVDH051020008");
        QString model = QStringLiteral("VYR-D HW2");
        QString station = QStringLiteral("ZVTS000000001");
        QString operatorName = QStringLiteral("Jane");
        QString outcome = QStringLiteral("PASS");
        QDateTime started = QDateTime(QDate(2026, 12, 13), QTime(14, 2, 3, 123), Qt::UTC);
        int failingCheck = 0;
        QVector<Measurement> measurements;
    };

    static QJsonObject record(const Run& run);
    // A list-A sized record: `checks` checks with one measurement each, named CHECK_<n>, and
    // `waveforms` recorded waveforms of `points` values each.
    static QJsonObject large(const QString& runId, int checks, const QDateTime& started, int waveforms = 0,
                             int points = 0);
    static QString iso(const QDateTime& when);
};
