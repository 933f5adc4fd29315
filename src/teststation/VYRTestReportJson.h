#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class VYRTestReport;

// The production record as JSON (schema version 2) and back. Reading checks every field's
// type: a file that is not a record fails with a message instead of filling defaults silently.
class VYRTestReportJson
{
public:
    static QJsonObject write(const VYRTestReport& report);
    static bool read(const QJsonObject& object, VYRTestReport& report, QString* pError);

private:
    static QJsonObject device(const VYRTestReport& report);
    static QJsonObject station(const VYRTestReport& report);
    static QJsonArray steps(const VYRTestReport& report);
    static QJsonArray waveforms(const VYRTestReport& report);
    static void readHeader(const QJsonObject& object, VYRTestReport& report);
    static void readSteps(const QJsonArray& steps, VYRTestReport& report);
    static void readWaveforms(const QJsonArray& waveforms, VYRTestReport& report);
};
