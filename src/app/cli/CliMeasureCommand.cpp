#include "app/cli/CliMeasureCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliStationSession.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationRawAverage.h"

#include <QSaveFile>

namespace {
const QString Waveform = QStringLiteral("waveform");
const QString Frequency = QStringLiteral("frequency");
const QString Ripple = QStringLiteral("ripple");
const QString Raw = QStringLiteral("raw");
const QStringList Kinds{Waveform, Frequency, Ripple, Raw};
const QStringList TypeNames{"CH1Voltage", "CH2Voltage",    "CH2Current", "DUTVoltage",
                            "DUTCurrent", "ChargeVoltage", "External5V"};
const int DefaultSampleRate = 2;
const int StreamMarginMs = 2000;
// The slowest frequency measurement: 100 periods as long as the coarsest range's counter holds.
const int FrequencyTimeoutMs = 60000;
const int RippleTimeoutMs = 5000;

QString number(double value, int precision = 6)
{
    return QString::number(value, 'g', precision);
}

QString row(const QString& label, const QString& value)
{
    return (label + QLatin1Char(':')).leftJustified(20) + value;
}
} // namespace

QString CliMeasureCommand::name() const
{
    return QStringLiteral("measure");
}

QString CliMeasureCommand::synopsis() const
{
    return QStringLiteral("waveform|frequency|ripple|raw [--type NAME] [--rate N | --range N] [--csv FILE]");
}

QString CliMeasureCommand::summary() const
{
    return QStringLiteral("take one measurement with the test station and show its statistics");
}

QStringList CliMeasureCommand::acceptedOptions() const
{
    return {QStringLiteral("--type"), QStringLiteral("--rate"), QStringLiteral("--range"),
            QStringLiteral("--csv")};
}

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

int CliMeasureCommand::settingOption(const CliContext& context, const QString& option, int fallback)
{
    if (!context.options().hasOption(option))
        return fallback;
    bool isNumber = false;
    const int value = context.options().optionValue(option).toInt(&isNumber);
    return isNumber && value >= 0 && value <= 4 ? value : -1;
}

QString CliMeasureCommand::parseRequest(const CliContext& context, Request& request)
{
    const CliOptions& options = context.options();
    request.kind = options.arguments.value(0);
    if (!Kinds.contains(request.kind))
        return QStringLiteral("measure: unknown measurement %1 (waveform, frequency, ripple or raw)")
            .arg(request.kind);
    const bool hasRate = options.hasOption(QStringLiteral("--rate"));
    const bool hasRange = options.hasOption(QStringLiteral("--range"));
    if ((hasRate && request.kind != Waveform) || (hasRange && request.kind != Frequency))
        return QStringLiteral("measure: --rate goes with waveform, --range with frequency");
    if (options.hasOption(QStringLiteral("--type")) && (request.kind == Ripple || request.kind == Raw))
        return QStringLiteral("measure: --type goes with waveform and frequency");
    request.type = options.hasOption(QStringLiteral("--type"))
                       ? parseType(options.optionValue(QStringLiteral("--type")))
                       : int(VYST::CH1Voltage);
    if (request.type < 0)
        return QStringLiteral("measure: unknown type %1 (%2 or 0 to 6)")
            .arg(options.optionValue(QStringLiteral("--type")), TypeNames.join(QStringLiteral(", ")));
    request.setting = request.kind == Waveform
                          ? settingOption(context, QStringLiteral("--rate"), DefaultSampleRate)
                          : settingOption(context, QStringLiteral("--range"), 0);
    // The options take the station's indices; say what each stands for.
    if (request.setting < 0 && request.kind == Waveform)
        return QStringLiteral(
            "measure: --rate takes 0 to 4 (0 = 1 kS/s, 1 = 5 kS/s, 2 = 10 kS/s, 3 = 50 kS/s, "
            "4 = 100 kS/s)");
    if (request.setting < 0)
        return QStringLiteral("measure: --range takes 0 to 4 (0 = > 400 Hz, 1 = > 200 Hz, 2 = > 100 Hz, "
                              "3 = > 50 Hz, 4 = > 2 Hz)");
    request.csvFile = options.optionValue(QStringLiteral("--csv"));
    if (options.hasOption(QStringLiteral("--csv")) && request.csvFile.isEmpty())
        return QStringLiteral("measure: --csv needs a file");
    return QString();
}

int CliMeasureCommand::run(CliContext& context)
{
    Request request;
    const QString usage = parseRequest(context, request);
    if (!usage.isEmpty()) {
        context.err() << "tarvo-cli: " << usage << Qt::endl;
        return CliUsageError;
    }
    CliStationSession session(context);
    if (!session.connect())
        return CliDeviceOrFileError;
    try {
        return measure(context, *session.station(), request);
    } catch (const DeviceResult& failure) {
        return context.fail(failure.message());
    }
}

int CliMeasureCommand::measure(CliContext& context, VYRTestStation& station, const Request& request)
{
    QStringList report;
    QStringList csv;
    DeviceResult result;
    if (request.kind == Raw) {
        VYRTestStationRawAverage averages;
        result = station.measureRawAverages(averages);
        csv << QStringLiteral("type,raw");
        for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
            const int average = averages.average(static_cast<VYST::MeasurementType>(i));
            report << row(VYST::measurementTypeText(i), QString::number(average));
            csv << QStringLiteral("%1,%2").arg(TypeNames.at(i)).arg(average);
        }
    } else {
        int timeoutMs = RippleTimeoutMs;
        if (request.kind == Waveform) {
            const VYRTestStationWaveformSettings settings(request.type, request.setting);
            result = station.measureWaveform(settings);
            timeoutMs =
                int(VYRTestStationWaveform::SampleCount * settings.samplePeriod() * 1000) + StreamMarginMs;
        } else if (request.kind == Frequency) {
            result = station.measureFrequency(VYRTestStationFrequencySettings(request.type, request.setting));
            timeoutMs = FrequencyTimeoutMs;
        } else {
            result = station.measureRipple();
        }
        if (result.isOk())
            result = station.waitForStream(timeoutMs);
        if (result.isOk())
            report = request.kind == Waveform    ? waveformReport(station, csv)
                     : request.kind == Frequency ? frequencyReport(station, csv)
                                                 : rippleReport(station, csv);
    }
    if (!result.isOk())
        return context.fail(result.message());
    for (const QString& line : report)
        context.out() << line << '\n';
    context.out().flush();
    QString error;
    if (!request.csvFile.isEmpty() && !writeCsv(request.csvFile, csv, &error))
        return context.fail(error);
    return CliSuccess;
}

QStringList CliMeasureCommand::waveformReport(const VYRTestStation& station, QStringList& csv)
{
    const VYRTestStationWaveform waveform = station.waveform();
    const Interval range = waveform.valueRange();
    const QPair<double, double> span = waveform.timeSpan();
    csv << QStringLiteral("time_s,value");
    for (const QPointF& point : waveform.points())
        csv << QStringLiteral("%1,%2").arg(number(point.x(), 9), number(point.y(), 9));
    return {row(QStringLiteral("Measurement"), VYST::measurementTypeText(waveform.measurementType())),
            row(QStringLiteral("Sample period"), number(waveform.samplePeriod()) + QStringLiteral(" s")),
            row(QStringLiteral("Points"), QString::number(waveform.points().size())),
            row(QStringLiteral("Time span"),
                QStringLiteral("%1 .. %2 s").arg(number(span.first), number(span.second))),
            row(QStringLiteral("Average"), number(waveform.average())),
            row(QStringLiteral("Minimum"), range.valid ? number(range.minimum) : QStringLiteral("-")),
            row(QStringLiteral("Maximum"), range.valid ? number(range.maximum) : QStringLiteral("-"))};
}

QStringList CliMeasureCommand::frequencyReport(const VYRTestStation& station, QStringList& csv)
{
    const VYRTestStationFrequency frequency = station.frequency();
    const QVector<double> frequencies = frequency.frequencies();
    const Interval range = frequency.frequencyRange();
    csv << QStringLiteral("index,period_s,frequency_hz");
    for (int i = 0; i < frequencies.size(); ++i)
        csv << QStringLiteral("%1,%2,%3")
                   .arg(i)
                   .arg(number(frequency.periods().at(i), 9), number(frequencies.at(i), 9));
    return {
        row(QStringLiteral("Measurement"), VYST::measurementTypeText(frequency.measurementType())),
        row(QStringLiteral("Range"),
            QStringLiteral("%1 (tick %2 s)").arg(frequency.range()).arg(number(frequency.tick()))),
        row(QStringLiteral("Periods"), QString::number(frequency.periods().size())),
        row(QStringLiteral("Mean frequency"), number(frequency.meanFrequency()) + QStringLiteral(" Hz")),
        row(QStringLiteral("Frequency range"),
            range.valid ? QStringLiteral("%1 .. %2 Hz").arg(number(range.minimum), number(range.maximum))
                        : QStringLiteral("-")),
        row(QStringLiteral("Median frequency"), number(frequency.medianFrequency()) + QStringLiteral(" Hz")),
        row(QStringLiteral("Modulation"), number(frequency.modulationFrequency()) + QStringLiteral(" Hz"))};
}

QStringList CliMeasureCommand::rippleReport(const VYRTestStation& station, QStringList& csv)
{
    const VYRTestStationRipple ripple = station.ripple();
    const QVector<double>& frequencies = ripple.frequencies();
    csv << QStringLiteral("index,frequency_hz");
    for (int i = 0; i < frequencies.size(); ++i)
        csv << QStringLiteral("%1,%2").arg(i).arg(number(frequencies.at(i), 9));
    const VYRTestStationRipple::KilohertzStatistics statistics = ripple.kilohertzStatistics();
    return {row(QStringLiteral("Measurement"), QStringLiteral("Supply ripple")),
            row(QStringLiteral("Periods"),
                QStringLiteral("%1 of %2").arg(statistics.periodsSeen).arg(frequencies.size())),
            row(QStringLiteral("Mean frequency"), number(statistics.mean) + QStringLiteral(" kHz")),
            row(QStringLiteral("Frequency range"),
                QStringLiteral("%1 .. %2 kHz")
                    .arg(number(statistics.range.minimum), number(statistics.range.maximum)))};
}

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
