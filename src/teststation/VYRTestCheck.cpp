/*
 * Builds the production test's limit checks. Each static factory formats the logged text and
 * judges its values through judge or judgeSide against a LimitRange's tight and tolerant
 * intervals. It also records each judged value as a VYRTestMeasurement named by measurementName.
 * worse merges the results of several values, so a check keeps its most severe one. Invalid
 * intervals and empty waveforms end up as failures rather than as passes.
 */
#include "teststation/VYRTestCheck.h"

#include "teststation/VYRTestStationWaveform.h"

#include <limits>

namespace {

// An invalid interval yields NaN. judgeSide's negated comparisons then treat the bound as broken,
// and bounds() prints it as a NaN text rather than a number.
double lower(const Interval& interval)
{
    return interval.valid ? interval.minimum : std::numeric_limits<double>::quiet_NaN();
}

double upper(const Interval& interval)
{
    return interval.valid ? interval.maximum : std::numeric_limits<double>::quiet_NaN();
}

DeviceResult warning(const QString& message)
{
    return DeviceResult(message, DeviceResult::Warning);
}

} // namespace

// Fixed-point with `precision` decimals: number(4.0516, 3) gives "4.052".
QString VYRTestCheck::number(double value, int precision)
{
    return QString::number(value, 'f', precision);
}

QString VYRTestCheck::bounds(const Interval& interval, int precision)
{
    return QStringLiteral("[%1 .. %2]")
        .arg(number(lower(interval), precision), number(upper(interval), precision));
}

// A value inside the tight interval gives an empty result. Inside only the tolerant interval, it
// gives a warning naming the tight bounds it missed. Outside both, it gives a message-only result
// naming the tolerant bounds. For example, with tight [3.900 .. 4.100], tolerant [3.800 .. 4.200]
// and value 4.150, the result is a warning "<what> [3.900 .. 4.100]".
DeviceResult VYRTestCheck::judge(double value, const LimitRange& limit, const QString& what, int precision)
{
    if (limit.tight.contains(value))
        return DeviceResult();
    if (limit.tolerant.contains(value))
        return warning(what + QLatin1Char(' ') + bounds(limit.tight, precision));
    return DeviceResult(what + QLatin1Char(' ') + bounds(limit.tolerant, precision));
}

// Ties keep `a`, so of two equally severe results the earlier one and its message survive.
DeviceResult VYRTestCheck::worse(const DeviceResult& a, const DeviceResult& b)
{
    return b.severity() > a.severity() ? b : a;
}

// A non-empty key wins over the label. The suffix is appended in both cases, so "Supply voltage
// [V]" with an empty key and ".min" becomes nameOf(label) + ".min".
QString VYRTestCheck::measurementName(const QString& label, const LimitRange& limit, const QString& suffix)
{
    return (limit.key.isEmpty() ? VYRTestMeasurement::nameOf(label) : limit.key) + suffix;
}

// The text always shows the tight bounds, even when the verdict falls back to the tolerant
// interval. For example, "Supply voltage [V]", 4.012 and precision 3 give "Supply voltage [V] =
// 4.012 [3.900 .. 4.100]" for a tight interval of 3.9 to 4.1.
VYRTestCheck VYRTestCheck::value(const QString& label, double value, const LimitRange& limit, int precision)
{
    VYRTestCheck check;
    check.text =
        QStringLiteral("%1 = %2 %3").arg(label, number(value, precision), bounds(limit.tight, precision));
    // The judged message starts with the value itself, e.g. "Out of bounds 4.250 <> [3.800 ..
    // 4.200]" when the value misses the tolerant interval.
    const QString outOfBounds = QStringLiteral("Out of bounds %1 <>").arg(number(value, precision));
    check.result = judge(value, limit, outOfBounds, precision);
    check.measurements << VYRTestMeasurement::judged(measurementName(label, limit), value,
                                                     VYRTestMeasurement::unitOf(label), limit);
    return check;
}

// The comparisons are negated so that a NaN value or a NaN bound counts as broken. Only the named
// side is tested: a maximum is never checked against the lower bound.
DeviceResult VYRTestCheck::judgeSide(double value, Side side, const Interval& limit, int severity,
                                     int precision)
{
    if (side == Side::Maximum && !(value <= upper(limit)))
        return DeviceResult(QStringLiteral("Maximum > %1").arg(number(upper(limit), precision)), severity);
    if (side == Side::Minimum && !(value >= lower(limit)))
        return DeviceResult(QStringLiteral("Minimum < %1").arg(number(lower(limit), precision)), severity);
    return DeviceResult();
}

// Tight and tolerant are the same interval here. A breach is therefore already caught by the
// tolerant pass at error severity, so this overload never gives a warning. The empty key makes the
// names come from the label.
VYRTestCheck VYRTestCheck::range(const QString& label, const Interval& measured, const Interval& limit,
                                 int precision)
{
    return range(label, measured, LimitRange{limit, limit, QString()}, precision);
}

VYRTestCheck VYRTestCheck::range(const QString& label, const Interval& measured, const LimitRange& limit,
                                 int precision)
{
    VYRTestCheck check;
    // An invalid measured interval fails at once and records no measurements.
    if (!measured.valid) {
        check.text = label;
        check.result = DeviceResult(QStringLiteral("Measured range is invalid"));
        return check;
    }
    check.text = QStringLiteral("%1 = %2 .. %3 %4")
                     .arg(label, number(measured.minimum, precision), number(measured.maximum, precision),
                          bounds(limit.tight, precision));
    // For each end, the tolerant interval is tried first at error severity, and only a pass there
    // is re-tested against the tight interval at warning severity. The maximum is judged first, so
    // on equal severity its message is the one kept.
    for (Side side : {Side::Maximum, Side::Minimum}) {
        const double value = side == Side::Maximum ? measured.maximum : measured.minimum;
        DeviceResult result = judgeSide(value, side, limit.tolerant, DeviceResult::Error, precision);
        if (result.isOk())
            result = judgeSide(value, side, limit.tight, DeviceResult::Warning, precision);
        check.result = worse(check.result, result);
        // The lowest value is judged by the lower bounds only, the highest by the upper ones.
        VYRTestMeasurement measurement = VYRTestMeasurement::judged(
            measurementName(label, limit,
                            side == Side::Maximum ? QStringLiteral(".max") : QStringLiteral(".min")),
            value, VYRTestMeasurement::unitOf(label), limit);
        // Replaces the outcome that judged() gave with the verdict for this side alone.
        measurement.outcome = VYRTestOutcome::ofResult(result);
        // Prepending after handling Maximum, then Minimum, leaves the list ordered ".min" then
        // ".max".
        check.measurements.prepend(measurement);
    }
    return check;
}

// The minimum is judged against `low` and the maximum against `high`, and the check keeps the
// worse of the two verdicts.
VYRTestCheck VYRTestCheck::minMax(const QString& label, const VYRTestStationWaveform& waveform,
                                  const LimitRange& low, const LimitRange& high, int precision)
{
    VYRTestCheck check;
    const Interval values = waveform.valueRange();
    // An empty waveform or an invalid value range fails before anything is recorded, so the check
    // has no measurements.
    if (waveform.points().isEmpty() || !values.valid) {
        check.text = label;
        check.result = DeviceResult(QStringLiteral("Measurement is invalid"));
        return check;
    }
    check.text = QStringLiteral("%1. Min = %2 %3, Max = %4 %5")
                     .arg(label, number(values.minimum, precision), bounds(low.tight, precision),
                          number(values.maximum, precision), bounds(high.tight, precision));
    check.result = worse(judge(values.minimum, low, QStringLiteral("Minimum out of bounds"), precision),
                         judge(values.maximum, high, QStringLiteral("Maximum out of bounds"), precision));
    const QString unit = VYRTestMeasurement::unitOf(label);
    // Two limits sharing a key, including two empty keys that would both fall back to the label,
    // would give equal names. The ".min" and ".max" suffixes keep them apart. Distinct keys are
    // used as they are.
    const bool sameKey = low.key == high.key;
    check.measurements << VYRTestMeasurement::judged(
        measurementName(label, low, sameKey ? QStringLiteral(".min") : QString()), values.minimum, unit, low);
    check.measurements << VYRTestMeasurement::judged(
        measurementName(label, high, sameKey ? QStringLiteral(".max") : QString()), values.maximum, unit,
        high);
    return check;
}

// The mean is judged with the tight/tolerant rule. The ripple is the peak-to-peak spread with one
// hard limit: values from 9.8 to 10.3 give a ripple of 0.5, which fails against a limit of 0.4.
VYRTestCheck VYRTestCheck::averageRipple(const QString& label, const VYRTestStationWaveform& waveform,
                                         const LimitRange& average, double ripple, int precision,
                                         const QString& rippleKey)
{
    VYRTestCheck check;
    const Interval values = waveform.valueRange();
    if (waveform.points().isEmpty() || !values.valid) {
        check.text = label;
        check.result = DeviceResult(QStringLiteral("Measurement is empty"));
        return check;
    }
    const double mean = waveform.average();
    const double spread = values.maximum - values.minimum;
    check.text = QStringLiteral("%1. Average = %2 %3, Ripple = %4 [%5]")
                     .arg(label, number(mean, precision), bounds(average.tight, precision),
                          number(spread, precision), number(ripple, precision));
    check.result = judge(mean, average, QStringLiteral("Average out of bounds"), precision);
    // Negated so that a NaN spread or NaN limit also fails. A ripple breach is merged with the
    // average's verdict through worse.
    if (!(spread <= ripple))
        check.result =
            worse(check.result, DeviceResult(QStringLiteral("Ripple > %1").arg(number(ripple, precision))));
    const QString unit = VYRTestMeasurement::unitOf(label);
    check.measurements << VYRTestMeasurement::judged(measurementName(label, average), mean, unit, average);
    const QString rippleName =
        rippleKey.isEmpty() ? measurementName(label, average, QStringLiteral(".ripple")) : rippleKey;
    // The ripple is recorded against a tight interval from 0 to the limit and a
    // default-constructed tolerant interval.
    check.measurements << VYRTestMeasurement::judged(rippleName, spread, unit,
                                                     LimitRange{Interval(0, ripple), Interval(), QString()});
    return check;
}

// The flag is recorded as 1 or 0 against the expected 1 or 0, so it can sit beside the numeric
// measurements.
VYRTestCheck VYRTestCheck::flag(const QString& label, bool value, bool expected)
{
    auto text = [](bool b) { return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    VYRTestCheck check;
    check.text = QStringLiteral("%1 = %2").arg(label, text(value));
    if (value != expected)
        check.result = DeviceResult(QStringLiteral("Expted %1").arg(text(expected)));
    check.measurements << VYRTestMeasurement::expected(VYRTestMeasurement::nameOf(label), value ? 1 : 0,
                                                       expected ? 1 : 0);
    return check;
}

// The value is recorded against its expected value whether or not they match. Only a mismatch sets
// a failing result.
VYRTestCheck VYRTestCheck::equality(const QString& label, int value, int expected)
{
    VYRTestCheck check;
    check.text = QStringLiteral("%1 = %2").arg(label).arg(value);
    if (value != expected)
        check.result = DeviceResult(QStringLiteral("Expted %1").arg(expected));
    check.measurements << VYRTestMeasurement::expected(VYRTestMeasurement::nameOf(label), value, expected);
    return check;
}
