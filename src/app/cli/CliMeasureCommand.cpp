/*
 * Runs the "measure" command. run() turns the argument and options into a Request through
 * parseRequest(), which returns the first usage problem or an empty string. It then checks any CSV
 * path, connects the station and refuses a waveform on an uncalibrated station. measure() starts
 * one measurement, waits for its data stream and hands the station's result to one of four report
 * builders, each filling the CliReport and the CSV lines together. A raw measurement fills the
 * member m_averages, which rawReport() reads afterwards.
 */
#include "app/cli/CliMeasureCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliOutputFile.h"
#include "app/cli/CliReport.h"
#include "app/cli/CliStationSession.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationRawAverage.h"

#include <QJsonArray>
#include <QSaveFile>

namespace {
const QString Waveform = QStringLiteral("waveform");
const QString Frequency = QStringLiteral("frequency");
const QString Ripple = QStringLiteral("ripple");
const QString Raw = QStringLiteral("raw");
// The first argument must be one of these; parseRequest() compares it case-sensitively.
const QStringList Kinds{Waveform, Frequency, Ripple, Raw};
// A name's position is its type number: parseType() returns the index, and typeName(), the CSV and
// the JSON fields turn type numbers back into these names.
const QStringList TypeNames{"CH1Voltage", "CH2Voltage",    "CH2Current", "DUTVoltage",
                            "DUTCurrent", "ChargeVoltage", "External5V"};
// Station index 2, which the --rate help gives as 10 kS/s.
const int DefaultSampleRate = 2;
// Added to a waveform's own capture time to get the wait for its stream.
const int StreamMarginMs = 2000;
// The slowest frequency measurement: 100 periods as long as the coarsest range's counter holds.
const int FrequencyTimeoutMs = 60000;
// Fixed wait for a ripple stream, since measureRipple() takes no settings to derive one from.
const int RippleTimeoutMs = 5000;

// Six significant digits for displayed values; the CSV passes 9 so that points keep more
// precision.
QString number(double value, int precision = 6)
{
    return QString::number(value, 'g', precision);
}

const int LabelWidth = 20;

// The label and its colon are padded to LabelWidth (20) columns, the same width that measure()
// gives its CliReport.
QString row(const QString& label, const QString& value)
{
    return (label + QLatin1Char(':')).leftJustified(LabelWidth) + value;
}
} // namespace

QString CliMeasureCommand::name() const
{
    return QStringLiteral("measure");
}

QString CliMeasureCommand::synopsis() const
{
    return QStringLiteral("waveform|frequency|ripple|raw");
}

QString CliMeasureCommand::summary() const
{
    return QStringLiteral("take one measurement with the test station and show its statistics");
}

QList<QCommandLineOption> CliMeasureCommand::options() const
{
    return {QCommandLineOption(QStringLiteral("type"),
                               QStringLiteral("what to measure: %1, or 0 to 6 (waveform and frequency; "
                                              "default CH1Voltage)")
                                   .arg(TypeNames.join(QStringLiteral(", "))),
                               QStringLiteral("NAME")),
            QCommandLineOption(QStringLiteral("rate"),
                               QStringLiteral("waveform sample rate: 0 = 1 kS/s, 1 = 5 kS/s, 2 = 10 kS/s "
                                              "(default), 3 = 50 kS/s, 4 = 100 kS/s"),
                               QStringLiteral("N")),
            QCommandLineOption(QStringLiteral("range"),
                               QStringLiteral("frequency range: 0 = > 400 Hz (default), 1 = > 200 Hz, "
                                              "2 = > 100 Hz, 3 = > 50 Hz, 4 = > 2 Hz"),
                               QStringLiteral("N")),
            QCommandLineOption(QStringLiteral("csv"), QStringLiteral("also write the points to FILE"),
                               QStringLiteral("FILE")),
            CliReport::jsonOption()};
}

// Text that parses as an integer is taken only as a number: "3" gives 3 and "-1" gives -1 without
// trying the names. Otherwise the names are compared ignoring case, so "dutcurrent" gives 4.
int CliMeasureCommand::parseType(const QString& text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (isNumber)
        return value >= 0 && value < VYST::MeasurementTypeCount ? value : -1;
    for (int i = 0; i < TypeNames.size(); ++i) {
        if (TypeNames.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CliMeasureCommand::typeName(int type)
{
    return TypeNames.value(type);
}

// An absent option gives fallback. A value that is not an integer or lies outside 0..4, such as
// "--rate 5" or "--rate x", gives -1, which parseRequest() turns into its usage message.
int CliMeasureCommand::settingOption(const CliContext& context, const QString& option, int fallback)
{
    if (!context.options().hasOption(option))
        return fallback;
    bool isNumber = false;
    const int value = context.options().optionValue(option).toInt(&isNumber);
    return isNumber && value >= 0 && value <= 4 ? value : -1;
}

// Checks run in a fixed order and the first problem found is returned: the kind, then options that
// do not belong to it, the type, the rate or range, and last the CSV file. Option names are passed
// with their dashes, as CliOptions compares them.
QString CliMeasureCommand::parseRequest(const CliContext& context, Request& request)
{
    const CliOptions& options = context.options();
    request.kind = options.arguments.value(0);
    if (!Kinds.contains(request.kind))
        return QStringLiteral("unknown measurement %1 (waveform, frequency, ripple or raw)")
            .arg(request.kind);
    const bool hasRate = options.hasOption(QStringLiteral("--rate"));
    const bool hasRange = options.hasOption(QStringLiteral("--range"));
    // For example "measure ripple --range 1" and "measure frequency --rate 3" are both refused
    // here.
    if ((hasRate && request.kind != Waveform) || (hasRange && request.kind != Frequency))
        return QStringLiteral("--rate goes with waveform, --range with frequency");
    if (options.hasOption(QStringLiteral("--type")) && (request.kind == Ripple || request.kind == Raw))
        return QStringLiteral("--type goes with waveform and frequency");
    request.type = options.hasOption(QStringLiteral("--type"))
                       ? parseType(options.optionValue(QStringLiteral("--type")))
                       : int(VYST::CH1Voltage);
    if (request.type < 0)
        return QStringLiteral("unknown type %1 (%2 or 0 to 6)")
            .arg(options.optionValue(QStringLiteral("--type")), TypeNames.join(QStringLiteral(", ")));
    // Ripple and raw also read --range with fallback 0. The check above already refused --range
    // for them, so they always get 0 and cannot fail here.
    request.setting = request.kind == Waveform
                          ? settingOption(context, QStringLiteral("--rate"), DefaultSampleRate)
                          : settingOption(context, QStringLiteral("--range"), 0);
    // The options take the station's indices; say what each stands for.
    if (request.setting < 0 && request.kind == Waveform)
        return QStringLiteral("--rate takes 0 to 4 (0 = 1 kS/s, 1 = 5 kS/s, 2 = 10 kS/s, 3 = 50 kS/s, "
                              "4 = 100 kS/s)");
    if (request.setting < 0)
        return QStringLiteral("--range takes 0 to 4 (0 = > 400 Hz, 1 = > 200 Hz, 2 = > 100 Hz, "
                              "3 = > 50 Hz, 4 = > 2 Hz)");
    request.csvFile = options.optionValue(QStringLiteral("--csv"));
    // optionValue() is empty both when --csv is absent and when it was given without a value;
    // hasOption() tells the two apart.
    if (options.hasOption(QStringLiteral("--csv")) && request.csvFile.isEmpty())
        return QStringLiteral("--csv needs a file");
    return QString();
}

int CliMeasureCommand::run(CliContext& context)
{
    Request request;
    const QString usage = parseRequest(context, request);
    if (!usage.isEmpty())
        return context.usageError(usage);
    // The CSV path is checked before connecting, so an unusable path ends the command before the
    // station is touched. CliOutputFile::check() returns the problem text, or an empty string when
    // there is none.
    if (!request.csvFile.isEmpty() && !CliOutputFile::check(request.csvFile).isEmpty())
        return context.fail(CliOutputFile::check(request.csvFile));
    CliStationSession session(context);
    if (!session.connect())
        return CliDeviceOrFileError;
    // A waveform is scaled by the calibration: without one its values would look real and be
    // wrong. Frequencies and raw averages do not use it (the calibration itself needs raw).
    if (request.kind == Waveform &&
        session.station()->calibration().state() == VYRTestStationCalibration::State::NotCalibrated) {
        context.fail(VYRTestStationCalibration::notCalibratedText() +
                     QStringLiteral("; no waveform measured"));
        // The message goes through context.fail(), but the exit is CliNotJudged (3), not what
        // context.fail() returns.
        return CliNotJudged;
    }
    // A DeviceResult thrown while measuring ends the command with its message instead of leaving
    // run().
    try {
        return measure(context, *session.station(), request);
    } catch (const DeviceResult& failure) {
        return context.fail(failure.message());
    }
}

// A raw measurement is complete when measureRawAverages() returns; the other three only start, and
// waitForStream() then waits up to the chosen timeout. The report is written before the CSV file,
// so a CSV failure or a frequency without signal exits as a failure after the statistics are
// already printed.
int CliMeasureCommand::measure(CliContext& context, VYRTestStation& station, const Request& request)
{
    CliReport report(LabelWidth);
    QStringList csv;
    DeviceResult result;
    report.addField(QStringLiteral("measurement"), request.kind);
    if (request.kind == Raw) {
        result = station.measureRawAverages(m_averages);
        rawReport(report, csv);
    } else {
        int timeoutMs = RippleTimeoutMs;
        if (request.kind == Waveform) {
            const VYRTestStationWaveformSettings settings(request.type, request.setting);
            result = station.measureWaveform(settings);
            // The wait is the capture time plus the margin: SampleCount samples times the sample
            // period, in ms. A capture lasting 0.5 s, for instance, waits 2500 ms.
            timeoutMs =
                int(VYRTestStationWaveform::SampleCount * settings.samplePeriod() * 1000) + StreamMarginMs;
        } else if (request.kind == Frequency) {
            result = station.measureFrequency(VYRTestStationFrequencySettings(request.type, request.setting));
            timeoutMs = FrequencyTimeoutMs;
        } else {
            result = station.measureRipple();
        }
        // The wait runs only when the start succeeded, so result keeps the first failure.
        if (result.isOk())
            result = station.waitForStream(timeoutMs);
        if (result.isOk() && request.kind == Waveform)
            waveformReport(station, report, csv);
        else if (result.isOk() && request.kind == Frequency)
            frequencyReport(station, report, csv);
        else if (result.isOk())
            rippleReport(station, report, csv);
    }
    // On failure no part of the report is printed.
    if (!result.isOk())
        return context.fail(result.message());
    report.write(context.out(), context.options().hasOption(QStringLiteral("--json")));
    QString error;
    if (!request.csvFile.isEmpty() && !writeCsv(request.csvFile, csv, &error))
        return context.fail(error);
    // A count of nothing is no frequency of 0 Hz: the signal is missing.
    if (request.kind == Frequency && !report.json().value(QStringLiteral("signal")).toBool())
        return context.fail(QStringLiteral("no signal: the frequency measurement of %1 counted no period "
                                           "(is the device playing, is it in the fixture?)")
                                .arg(VYST::measurementTypeText(request.type)));
    return CliSuccess;
}

// One row, one CSV line and one JSON entry for each type number from 0 to MeasurementTypeCount -
// 1. Each is labelled with the station's text and keyed by the type's name.
void CliMeasureCommand::rawReport(CliReport& report, QStringList& csv) const
{
    QJsonObject averages;
    csv << QStringLiteral("type,raw");
    for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
        const int average = m_averages.average(static_cast<VYST::MeasurementType>(i));
        report.addLine(row(VYST::measurementTypeText(i), QString::number(average)));
        csv << QStringLiteral("%1,%2").arg(TypeNames.at(i)).arg(average);
        averages.insert(TypeNames.at(i), average);
    }
    report.addField(QStringLiteral("averages"), averages);
}

// Each point goes to the CSV as time and value with 9 significant digits. When the value range is
// not valid, minimum and maximum show "-" and are null in JSON.
void CliMeasureCommand::waveformReport(const VYRTestStation& station, CliReport& report, QStringList& csv)
{
    const VYRTestStationWaveform waveform = station.waveform();
    const Interval range = waveform.valueRange();
    const QPair<double, double> span = waveform.timeSpan();
    csv << QStringLiteral("time_s,value");
    for (const QPointF& point : waveform.points())
        csv << QStringLiteral("%1,%2").arg(number(point.x(), 9), number(point.y(), 9));
    const int type = waveform.measurementType();
    report.add(QStringLiteral("Measurement"), VYST::measurementTypeText(type), QStringLiteral("type"),
               TypeNames.value(type));
    report.add(QStringLiteral("Sample period"), number(waveform.samplePeriod()) + QStringLiteral(" s"),
               QStringLiteral("samplePeriodS"), waveform.samplePeriod());
    report.add(QStringLiteral("Points"), QString::number(waveform.points().size()), QStringLiteral("points"),
               waveform.points().size());
    report.add(QStringLiteral("Time span"),
               QStringLiteral("%1 .. %2 s").arg(number(span.first), number(span.second)),
               QStringLiteral("timeSpanS"), QJsonArray{span.first, span.second});
    report.add(QStringLiteral("Average"), number(waveform.average()), QStringLiteral("average"),
               waveform.average());
    report.add(QStringLiteral("Minimum"), range.valid ? number(range.minimum) : QStringLiteral("-"),
               QStringLiteral("minimum"), range.valid ? QJsonValue(range.minimum) : QJsonValue());
    report.add(QStringLiteral("Maximum"), range.valid ? number(range.maximum) : QStringLiteral("-"),
               QStringLiteral("maximum"), range.valid ? QJsonValue(range.maximum) : QJsonValue());
}

void CliMeasureCommand::frequencyReport(const VYRTestStation& station, CliReport& report, QStringList& csv)
{
    const VYRTestStationFrequency frequency = station.frequency();
    const QVector<double> frequencies = frequency.frequencies();
    const Interval range = frequency.frequencyRange();
    csv << QStringLiteral("index,period_s,frequency_hz");
    for (int i = 0; i < frequencies.size(); ++i)
        csv << QStringLiteral("%1,%2,%3")
                   .arg(i)
                   .arg(number(frequency.periods().at(i), 9), number(frequencies.at(i), 9));
    // There is a signal only when at least one frequency was counted and the mean is positive.
    // Without one, hertz() shows "no signal" and field() gives null for every statistic, and the
    // "signal" field that measure() reads back is false.
    const bool signal = !frequencies.isEmpty() && frequency.meanFrequency() > 0;
    const auto hertz = [signal](double value) {
        return signal ? number(value) + QStringLiteral(" Hz") : QStringLiteral("no signal");
    };
    const auto field = [signal](double value) { return signal ? QJsonValue(value) : QJsonValue(); };
    const int type = frequency.measurementType();
    report.add(QStringLiteral("Measurement"), VYST::measurementTypeText(type), QStringLiteral("type"),
               TypeNames.value(type));
    report.add(QStringLiteral("Range"),
               QStringLiteral("%1 (tick %2 s)").arg(frequency.range()).arg(number(frequency.tick())),
               QStringLiteral("range"), frequency.range());
    // The tick length appears alone only in the JSON; the text shows it inside the Range line.
    report.addField(QStringLiteral("tickS"), frequency.tick());
    report.add(QStringLiteral("Periods"), QString::number(frequency.periods().size()),
               QStringLiteral("periods"), frequency.periods().size());
    report.addField(QStringLiteral("signal"), signal);
    report.add(QStringLiteral("Mean frequency"), hertz(frequency.meanFrequency()), QStringLiteral("meanHz"),
               field(frequency.meanFrequency()));
    // With a signal but an invalid range, the text reads "0 Hz" and the JSON is null; without a
    // signal, the text reads "no signal".
    report.add(QStringLiteral("Frequency range"),
               signal && range.valid
                   ? QStringLiteral("%1 .. %2 Hz").arg(number(range.minimum), number(range.maximum))
                   : hertz(0),
               QStringLiteral("rangeHz"),
               signal && range.valid ? QJsonValue(QJsonArray{range.minimum, range.maximum}) : QJsonValue());
    report.add(QStringLiteral("Median frequency"), hertz(frequency.medianFrequency()),
               QStringLiteral("medianHz"), field(frequency.medianFrequency()));
    report.add(QStringLiteral("Modulation"), hertz(frequency.modulationFrequency()),
               QStringLiteral("modulationHz"), field(frequency.modulationFrequency()));
}

void CliMeasureCommand::rippleReport(const VYRTestStation& station, CliReport& report, QStringList& csv)
{
    const VYRTestStationRipple ripple = station.ripple();
    const QVector<double>& frequencies = ripple.frequencies();
    csv << QStringLiteral("index,frequency_hz");
    for (int i = 0; i < frequencies.size(); ++i)
        csv << QStringLiteral("%1,%2").arg(i).arg(number(frequencies.at(i), 9));
    const VYRTestStationRipple::KilohertzStatistics statistics = ripple.kilohertzStatistics();
    report.add(QStringLiteral("Measurement"), QStringLiteral("Supply ripple"), QStringLiteral("type"),
               QStringLiteral("SupplyRipple"));
    // Periods are shown as the count seen against all samples taken, for example "48 of 50". All
    // the statistics are in kHz.
    report.add(QStringLiteral("Periods"),
               QStringLiteral("%1 of %2").arg(statistics.periodsSeen).arg(frequencies.size()),
               QStringLiteral("periods"), statistics.periodsSeen);
    report.addField(QStringLiteral("samples"), frequencies.size());
    report.add(QStringLiteral("Mean frequency"), number(statistics.mean) + QStringLiteral(" kHz"),
               QStringLiteral("meanKHz"), statistics.mean);
    report.add(QStringLiteral("Frequency range"),
               QStringLiteral("%1 .. %2 kHz")
                   .arg(number(statistics.range.minimum), number(statistics.range.maximum)),
               QStringLiteral("rangeKHz"), QJsonArray{statistics.range.minimum, statistics.range.maximum});
}

// QSaveFile writes to a temporary file and replaces path only on commit(), so a failed or short
// write leaves any earlier file as it was. The lines are joined with newlines, a final newline is
// added, and the text is stored as UTF-8.
bool CliMeasureCommand::writeCsv(const QString& path, const QStringList& lines, QString* error)
{
    QSaveFile file(path);
    const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
