/*
 * Keeps the record of one production test run up to date and derives its counts from it. A run
 * opens the record with prepared() or start(), adds an entry with add() for each group heading,
 * station or unit step and check, and closes it with one of the finish() overloads. The count,
 * warning and lookup methods read only the entries list. JSON conversion is handed to
 * VYRTestReportJson, and writeJson saves that JSON to disk through QSaveFile.
 */
#include "teststation/VYRTestReport.h"

#include "teststation/VYRTestReportJson.h"

#include <QJsonDocument>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>

#ifndef TARVO_VERSION
// Fallback when the build defines no version, so toolVersion always gets some text.
#define TARVO_VERSION "unknown"
#endif

VYRTestReport VYRTestReport::prepared(const QString& deviceSerial)
{
    VYRTestReport report;
    report.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    report.toolName = QStringLiteral("tarvo-programmer");
    report.toolVersion = QLatin1String(TARVO_VERSION);
    report.host = QSysInfo::machineHostName();
    report.deviceSerial = deviceSerial;
    // start() also resets the outcome and entries, so a prepared record stays an unfinished Error
    // until finish() is called.
    report.start(QDateTime::currentDateTimeUtc());
    return report;
}

void VYRTestReport::start(const QDateTime& when)
{
    // Everything a previous run left is cleared: outcome falls back to Error and finished to
    // false, so a record abandoned before finish() never reads as passed.
    started = when;
    ended = QDateTime();
    finished = false;
    durationMs = 0;
    outcome = VYRTestOutcome::Error;
    result = DeviceResult();
    failureCheck = 0;
    entries.clear();
    waveforms.clear();
}

void VYRTestReport::add(Kind kind, const QString& text, const DeviceResult& stepResult, int number)
{
    Entry entry;
    entry.kind = kind;
    entry.number = number;
    entry.text = text;
    entry.result = stepResult;
    // The offset is taken from the wall clock at the moment of the call. A record without a valid
    // start gets 0, and a clock that moved backwards is clamped to 0 rather than going negative.
    entry.offsetMs =
        started.isValid() ? std::max<qint64>(0, started.msecsTo(QDateTime::currentDateTimeUtc())) : 0;
    entries.append(entry);
}

void VYRTestReport::finish(VYRTestOutcome::Value runOutcome, const DeviceResult& failure, int checkNumber)
{
    if (!started.isValid())
        started = QDateTime::currentDateTimeUtc();
    ended = QDateTime::currentDateTimeUtc();
    durationMs = std::max<qint64>(0, started.msecsTo(ended));
    outcome = runOutcome;
    result = runOutcome == VYRTestOutcome::Pass ? DeviceResult() : failure;
    // A failure without words still says what it was.
    if (runOutcome != VYRTestOutcome::Pass && result.isOk())
        result = DeviceResult(VYRTestOutcome::text(runOutcome));
    // On Pass both the failure and checkNumber are discarded, leaving an ok result and 0.
    failureCheck = runOutcome == VYRTestOutcome::Pass ? 0 : checkNumber;
    finished = true;
}

void VYRTestReport::finish(const DeviceResult& runResult, qint64 elapsedMs)
{
    // A result with isError() false passes. The check number is the count of checks recorded so
    // far. The wall-clock times set by the other overload are then replaced: started 12:00:00.000
    // with elapsedMs 2500 gives ended 12:00:02.500 and durationMs 2500.
    finish(runResult.isError() ? VYRTestOutcome::Fail : VYRTestOutcome::Pass, runResult, checkCount());
    durationMs = elapsedMs;
    ended = started.addMSecs(elapsedMs);
}

int VYRTestReport::checkCount() const
{
    return int(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.kind == Kind::Check; }));
}

int VYRTestReport::warningCount() const
{
    // Only Check entries count, so a warning on a group, station or unit entry is not included.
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

const VYRTestReport::Entry* VYRTestReport::check(int number) const
{
    for (const Entry& entry : entries) {
        // With duplicate numbers the first entry wins. The pointer refers into entries and must
        // not be kept across any change to that list.
        if (entry.kind == Kind::Check && entry.number == number)
            return &entry;
    }
    return nullptr;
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
    // Check breaks out of the switch to this shared return.
    return QStringLiteral("check");
}

QString VYRTestReport::dateText(const QDateTime& when)
{
    // Qt writes a zero offset as "Z"; the record spells it out so that every date reads alike.
    return when.isValid()
               ? when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("+00:00")
               : QString();
}

QJsonObject VYRTestReport::toJson() const
{
    return VYRTestReportJson::write(*this);
}

bool VYRTestReport::fromJson(const QJsonObject& object, VYRTestReport& report, QString* pError)
{
    return VYRTestReportJson::read(object, report, pError);
}

bool VYRTestReport::writeJson(const QString& fileName, QString* pError) const
{
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed save
    // leaves any existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *pError = file.errorString();
        return false;
    }
    file.write(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
    // The return value of write() is not checked here; QSaveFile remembers a write error and makes
    // commit() fail with it.
    if (!file.commit()) {
        *pError = file.errorString();
        return false;
    }
    return true;
}
