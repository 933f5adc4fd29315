#include "teststation/VYRTestReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>

void VYRTestReport::start(const QDateTime& when)
{
    started = when;
    finished = false;
    durationMs = 0;
    result = DeviceResult();
    entries.clear();
}

void VYRTestReport::add(Kind kind, const QString& text, const DeviceResult& stepResult, int number)
{
    entries.append(Entry{kind, number, text, stepResult});
}

void VYRTestReport::finish(const DeviceResult& outcome, qint64 elapsedMs)
{
    result = outcome;
    durationMs = elapsedMs;
    finished = true;
}

int VYRTestReport::warningCount() const
{
    return warningTexts().size();
}

QStringList VYRTestReport::warningTexts() const
{
    QStringList texts;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Check && entry.result.isWarning())
            texts << entry.text;
    }
    return texts;
}

QString VYRTestReport::severityText(const DeviceResult& result)
{
    return result.isOk()        ? QStringLiteral("OK")
           : result.isWarning() ? QStringLiteral("WARNING")
                                : QStringLiteral("ERROR");
}

QString VYRTestReport::kindText(Kind kind)
{
    switch (kind) {
    case Kind::Group:
        return QStringLiteral("group");
    case Kind::Station:
        return QStringLiteral("station");
    case Kind::Dut:
        return QStringLiteral("dut");
    case Kind::Check:
        break;
    }
    return QStringLiteral("check");
}

QJsonObject VYRTestReport::toJson() const
{
    QJsonArray steps;
    for (const Entry& entry : entries) {
        QJsonObject step{{QStringLiteral("kind"), kindText(entry.kind)},
                         {QStringLiteral("text"), entry.text}};
        if (entry.kind == Kind::Check)
            step.insert(QStringLiteral("number"), entry.number);
        if (entry.kind != Kind::Group) {
            step.insert(QStringLiteral("result"), severityText(entry.result));
            step.insert(QStringLiteral("message"), entry.result.message());
        }
        steps.append(step);
    }
    return QJsonObject{
        {QStringLiteral("device"), QJsonObject{{QStringLiteral("serial"), deviceSerial},
                                               {QStringLiteral("model"), deviceModel},
                                               {QStringLiteral("firmware"), deviceFirmware}}},
        {QStringLiteral("station"), QJsonObject{{QStringLiteral("serial"), stationSerial}}},
        {QStringLiteral("started"), started.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("durationMs"), double(durationMs)},
        {QStringLiteral("result"), passed() ? QStringLiteral("PASSED") : QStringLiteral("FAILED")},
        {QStringLiteral("message"), result.message()},
        {QStringLiteral("warnings"), warningCount()},
        {QStringLiteral("checks"), int(std::count_if(entries.begin(), entries.end(),
                                                     [](const Entry& e) { return e.kind == Kind::Check; }))},
        {QStringLiteral("steps"), steps}};
}

bool VYRTestReport::writeJson(const QString& fileName, QString* pError) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *pError = file.errorString();
        return false;
    }
    file.write(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        *pError = file.errorString();
        return false;
    }
    return true;
}
