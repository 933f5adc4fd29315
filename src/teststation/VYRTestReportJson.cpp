/*
 * Converts a VYRTestReport into the schema-2 JSON object and reads such an object back. write()
 * builds the top level from the header fields and from the device, station, steps and waveforms
 * helpers. read() first checks the schema number and that the steps, device and station sections
 * exist. It then resets the report and fills it through readHeader, readSteps and readWaveforms.
 * The helpers in the anonymous namespace handle unknown values in both directions: negative
 * numbers and invalid dates are written as JSON null, and null reads back as -1 or as an invalid
 * date.
 */
#include "teststation/VYRTestReportJson.h"

#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStationCalibration.h"

#include <QJsonArray>
#include <QStringList>
#include <QtNumeric>

namespace {

QJsonValue orNull(int value)
{
    // Negative numbers mean unknown (productKey and hardwareRevision start at -1), so they become
    // null. 0 is written as 0.
    return value < 0 ? QJsonValue() : QJsonValue(value);
}

QJsonValue dateOrNull(const QDateTime& when)
{
    return when.isValid() ? QJsonValue(VYRTestReport::dateText(when)) : QJsonValue();
}

QDateTime dateFrom(const QJsonValue& value)
{
    // Parses the ISO form with milliseconds that dateText writes. A null or non-string value gives
    // an empty string and therefore an invalid QDateTime.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QString string(const QJsonObject& object, const char* key)
{
    // A missing key and a non-string value both read as an empty string.
    return object.value(QLatin1String(key)).toString();
}

// The order must match VYRTestReport::Kind, because readSteps turns an index in this list straight
// into the enum: "group" is 0, which is Group, and "check" is 3, which is Check. kindText writes
// these same words.
const QStringList s_kinds = {QStringLiteral("group"), QStringLiteral("station"), QStringLiteral("dut"),
                             QStringLiteral("check")};

// A step's result back from its severity text and message.
DeviceResult resultFrom(const QJsonObject& step)
{
    const QString severity = string(step, "result");
    const QString message = string(step, "message");
    if (severity == QLatin1String("WARNING"))
        return DeviceResult(message, DeviceResult::Warning);
    // An error with an empty message gets the word ERROR as its message, so the entry read back
    // still carries text.
    if (severity == QLatin1String("ERROR"))
        return DeviceResult(message.isEmpty() ? QStringLiteral("ERROR") : message);
    // Any other severity, whether OK, missing or an unknown word, reads back as an ok result, and
    // its message is dropped.
    return DeviceResult();
}

} // namespace

QJsonObject VYRTestReportJson::write(const VYRTestReport& report)
{
    // A record counts as passed only when it is finished with Pass. An unfinished record is
    // therefore written with result FAILED and a failure object, even when its outcome field holds
    // Pass.
    const bool pass = report.outcome == VYRTestOutcome::Pass && report.finished;
    // On a pass the failure is null. Otherwise it is an object such as {"check": 7, "message":
    // "..."} for a run that ended at check 7.
    const QJsonValue failure =
        pass ? QJsonValue()
             : QJsonValue(QJsonObject{{QStringLiteral("check"), report.failureCheck},
                                      {QStringLiteral("message"), report.result.message()}});
    // Millisecond counts are written as doubles, which hold integers exactly up to 2^53. The
    // warnings and checks counts are derived for readers only: readHeader ignores them, and the
    // report recomputes both from its entries.
    return QJsonObject{
        {QStringLiteral("schema"), VYRTestReport::SchemaVersion},
        {QStringLiteral("runId"), report.runId},
        {QStringLiteral("tool"), QJsonObject{{QStringLiteral("name"), report.toolName},
                                             {QStringLiteral("version"), report.toolVersion}}},
        {QStringLiteral("limits"), QJsonObject{{QStringLiteral("digest"), report.limitsDigest},
                                               {QStringLiteral("key"), report.limitsKey}}},
        {QStringLiteral("list"), report.list},
        {QStringLiteral("operator"), report.operatorName},
        {QStringLiteral("host"), report.host},
        {QStringLiteral("started"), dateOrNull(report.started)},
        {QStringLiteral("ended"), dateOrNull(report.ended)},
        {QStringLiteral("durationMs"), double(report.durationMs)},
        {QStringLiteral("outcome"), VYRTestOutcome::text(pass ? VYRTestOutcome::Pass : report.outcome)},
        {QStringLiteral("result"), pass ? QStringLiteral("PASSED") : QStringLiteral("FAILED")},
        {QStringLiteral("message"), pass ? QString() : report.result.message()},
        {QStringLiteral("failure"), failure},
        {QStringLiteral("warnings"), report.warningCount()},
        {QStringLiteral("checks"), report.checkCount()},
        {QStringLiteral("device"), device(report)},
        {QStringLiteral("station"), station(report)},
        {QStringLiteral("steps"), steps(report)},
        {QStringLiteral("waveforms"), waveforms(report)}};
}

QJsonObject VYRTestReportJson::device(const VYRTestReport& report)
{
    return QJsonObject{{QStringLiteral("serial"), report.deviceSerial},
                       {QStringLiteral("model"), report.deviceModel},
                       {QStringLiteral("productKey"), orNull(report.productKey)},
                       {QStringLiteral("hardwareRevision"), orNull(report.hardwareRevision)},
                       {QStringLiteral("firmware"), report.deviceFirmware}};
}

QJsonObject VYRTestReportJson::station(const VYRTestReport& report)
{
    const QByteArray& record = report.stationCalibration;
    QJsonArray offsets;
    QJsonArray scales;
    // Offsets and scales are decoded only from a record of exactly RecordSize bytes. Any other
    // size, empty included, leaves both arrays empty, but the raw hex record and its state are
    // still written. Otherwise there is one offset and one scale per measurement type, in
    // MeasurementType order.
    if (record.size() == VYRTestStationCalibration::RecordSize) {
        const VYRTestStationCalibration calibration = VYRTestStationCalibration::fromData(record);
        for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
            offsets.append(calibration.zeroOffset(VYST::MeasurementType(i)));
            scales.append(calibration.scaleFactor(VYST::MeasurementType(i)));
        }
    }
    const QJsonObject calibration{{QStringLiteral("state"), VYRTestStationCalibration::stateText(
                                                                VYRTestStationCalibration::stateOf(record))},
                                  {QStringLiteral("record"), QString::fromLatin1(record.toHex())},
                                  {QStringLiteral("offsets"), offsets},
                                  {QStringLiteral("scales"), scales}};
    return QJsonObject{{QStringLiteral("serial"), report.stationSerial},
                       {QStringLiteral("firmware"), report.stationFirmware},
                       {QStringLiteral("calibration"), calibration},
                       {QStringLiteral("calibratedAt"), dateOrNull(report.stationCalibratedAt)}};
}

QJsonArray VYRTestReportJson::steps(const VYRTestReport& report)
{
    QJsonArray steps;
    for (const VYRTestReport::Entry& entry : report.entries) {
        QJsonObject step{{QStringLiteral("kind"), VYRTestReport::kindText(entry.kind)},
                         {QStringLiteral("text"), entry.text},
                         {QStringLiteral("offsetMs"), double(entry.offsetMs)}};
        // Group entries are headings only and get no result or message. Station, unit and check
        // entries get the severity text and the message.
        if (entry.kind != VYRTestReport::Kind::Group) {
            step.insert(QStringLiteral("result"), VYRTestReport::severityText(entry.result));
            step.insert(QStringLiteral("message"), entry.result.message());
        }
        // Only checks carry a number, group, outcome and measurements. readSteps reads these keys
        // for every kind, so other entries read back with number 0 and an empty group and
        // measurement list.
        if (entry.kind == VYRTestReport::Kind::Check) {
            step.insert(QStringLiteral("number"), entry.number);
            step.insert(QStringLiteral("group"), entry.group);
            // The outcome is derived from the result and written for readers only. readSteps does
            // not read it back; Entry::outcome() recomputes it from the result.
            step.insert(QStringLiteral("outcome"), VYRTestOutcome::text(entry.outcome()));
            QJsonArray measurements;
            for (const VYRTestMeasurement& measurement : entry.measurements)
                measurements.append(measurement.toJson());
            step.insert(QStringLiteral("measurements"), measurements);
        }
        steps.append(step);
    }
    return steps;
}

QJsonArray VYRTestReportJson::waveforms(const VYRTestReport& report)
{
    QJsonArray waveforms;
    for (const VYRTestReport::Series& series : report.waveforms) {
        QJsonArray values;
        for (double value : series.values)
            values.append(value);
        waveforms.append(QJsonObject{{QStringLiteral("plot"), series.plot},
                                     {QStringLiteral("title"), series.title},
                                     {QStringLiteral("kind"), series.kind},
                                     {QStringLiteral("valueAxis"), series.valueAxis},
                                     {QStringLiteral("timeAxis"), series.timeAxis},
                                     {QStringLiteral("intervalMs"), series.intervalMs},
                                     {QStringLiteral("values"), values}});
    }
    return waveforms;
}

bool VYRTestReportJson::read(const QJsonObject& object, VYRTestReport& report, QString* pError)
{
    // A missing or non-numeric schema reads as 0 and fails this check as well.
    if (object.value(QStringLiteral("schema")).toInt() != VYRTestReport::SchemaVersion) {
        *pError =
            QStringLiteral("not a production record of schema version %1").arg(VYRTestReport::SchemaVersion);
        return false;
    }
    // Only these three sections are required. Every other missing key falls back to whatever the
    // string, date and toInt defaults give.
    if (!object.value(QStringLiteral("steps")).isArray() ||
        !object.value(QStringLiteral("device")).isObject() ||
        !object.value(QStringLiteral("station")).isObject()) {
        *pError = QStringLiteral("the record has no steps, device or station");
        return false;
    }
    // The report is reset only after both checks pass, so a rejected object leaves the caller's
    // report untouched. An accepted one never mixes old fields with new ones.
    report = VYRTestReport();
    readHeader(object, report);
    readSteps(object.value(QStringLiteral("steps")).toArray(), report);
    readWaveforms(object.value(QStringLiteral("waveforms")).toArray(), report);
    return true;
}

void VYRTestReportJson::readHeader(const QJsonObject& object, VYRTestReport& report)
{
    report.runId = string(object, "runId");
    const QJsonObject tool = object.value(QStringLiteral("tool")).toObject();
    report.toolName = string(tool, "name");
    report.toolVersion = string(tool, "version");
    const QJsonObject limits = object.value(QStringLiteral("limits")).toObject();
    report.limitsDigest = string(limits, "digest");
    report.limitsKey = string(limits, "key");
    report.list = string(object, "list");
    report.operatorName = string(object, "operator");
    report.host = string(object, "host");
    report.started = dateFrom(object.value(QStringLiteral("started")));
    report.ended = dateFrom(object.value(QStringLiteral("ended")));
    // The stored double is truncated to whole milliseconds.
    report.durationMs = qint64(object.value(QStringLiteral("durationMs")).toDouble());
    report.outcome = VYRTestOutcome::fromText(string(object, "outcome"));
    // Every record read back is marked finished, whatever state it was written in. With outcome
    // Pass it therefore reads as passed.
    report.finished = true;
    const QJsonObject failure = object.value(QStringLiteral("failure")).toObject();
    // A null failure object gives failureCheck 0.
    report.failureCheck = failure.value(QStringLiteral("check")).toInt();
    // On a non-pass outcome the top-level message wins, with the failure object's message as
    // fallback. For example, message "" and failure message "Voltage low" give "Voltage low". On
    // Pass the result stays ok.
    if (report.outcome != VYRTestOutcome::Pass)
        report.result = DeviceResult(string(object, "message").isEmpty() ? string(failure, "message")
                                                                         : string(object, "message"));
    const QJsonObject device = object.value(QStringLiteral("device")).toObject();
    report.deviceSerial = string(device, "serial");
    report.deviceModel = string(device, "model");
    report.productKey = device.value(QStringLiteral("productKey")).toInt(-1);
    report.hardwareRevision = device.value(QStringLiteral("hardwareRevision")).toInt(-1);
    report.deviceFirmware = string(device, "firmware");
    const QJsonObject station = object.value(QStringLiteral("station")).toObject();
    report.stationSerial = string(station, "serial");
    report.stationFirmware = string(station, "firmware");
    const QByteArray record = QByteArray::fromHex(
        string(station.value(QStringLiteral("calibration")).toObject(), "record").toLatin1());
    // A calibration record of the wrong size is dropped entirely. This is the same size rule
    // write() uses before decoding offsets and scales.
    report.stationCalibration =
        record.size() == VYRTestStationCalibration::RecordSize ? record : QByteArray();
    report.stationCalibratedAt = dateFrom(station.value(QStringLiteral("calibratedAt")));
}

void VYRTestReportJson::readSteps(const QJsonArray& steps, VYRTestReport& report)
{
    for (const QJsonValue& value : steps) {
        const QJsonObject step = value.toObject();
        const int kind = s_kinds.indexOf(string(step, "kind"));
        // A step with a missing or unknown kind is skipped rather than failing the whole read.
        if (kind < 0)
            continue;
        VYRTestReport::Entry entry;
        entry.kind = VYRTestReport::Kind(kind);
        entry.number = step.value(QStringLiteral("number")).toInt();
        entry.text = string(step, "text");
        // Group steps have no result key, so they read back as ok.
        entry.result = resultFrom(step);
        entry.offsetMs = qint64(step.value(QStringLiteral("offsetMs")).toDouble());
        entry.group = string(step, "group");
        for (const QJsonValue& measurement : step.value(QStringLiteral("measurements")).toArray())
            entry.measurements << VYRTestMeasurement::fromJson(measurement.toObject());
        report.entries << entry;
    }
}

void VYRTestReportJson::readWaveforms(const QJsonArray& waveforms, VYRTestReport& report)
{
    for (const QJsonValue& value : waveforms) {
        const QJsonObject object = value.toObject();
        VYRTestReport::Series series;
        series.plot = object.value(QStringLiteral("plot")).toInt();
        series.title = string(object, "title");
        series.kind = string(object, "kind");
        series.valueAxis = string(object, "valueAxis");
        series.timeAxis = string(object, "timeAxis");
        series.intervalMs = object.value(QStringLiteral("intervalMs")).toDouble();
        for (const QJsonValue& point : object.value(QStringLiteral("values")).toArray())
            series.values << (point.isDouble() ? point.toDouble() : qQNaN());
        report.waveforms << series;
    }
}
