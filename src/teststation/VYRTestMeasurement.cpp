/*
 * Judges a measured value against a limit range, then converts the resulting measurement to and
 * from a JSON object for the run's record. It also provides helpers that derive a unit and a
 * stable name from a check's label. Intervals are written as two-number arrays or null. On
 * reading, anything unreadable becomes an invalid Interval, NaN or Error instead of failing.
 */
#include "teststation/VYRTestMeasurement.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

namespace {

QJsonValue intervalJson(const Interval& interval)
{
    // An invalid interval is written as null, so fromJson reads it back as invalid.
    return interval.valid ? QJsonValue(QJsonArray{interval.minimum, interval.maximum}) : QJsonValue();
}

Interval intervalFrom(const QJsonValue& value)
{
    const QJsonArray bounds = value.toArray();
    // Anything other than an array of exactly two numbers, including null or a missing key, reads
    // as a default Interval.
    return bounds.size() == 2 && bounds.at(0).isDouble() && bounds.at(1).isDouble()
               ? Interval(bounds.at(0).toDouble(), bounds.at(1).toDouble())
               : Interval();
}

bool sameInterval(const Interval& a, const Interval& b)
{
    return a.valid == b.valid && a.minimum == b.minimum && a.maximum == b.maximum;
}

} // namespace

VYRTestMeasurement VYRTestMeasurement::judged(const QString& name, double value, const QString& unit,
                                              const LimitRange& limit)
{
    VYRTestMeasurement measurement;
    measurement.name = name;
    measurement.value = value;
    measurement.unit = unit;
    measurement.tight = limit.tight;
    // A tolerant band identical to the tight one is not kept, so toJson leaves out "tolerant" and
    // the record shows a single band.
    if (limit.tolerant.valid && !sameInterval(limit.tolerant, limit.tight))
        measurement.tolerant = limit.tolerant;
    // The tight interval is tested first, so a value inside both intervals is PASS, never WARN.
    measurement.outcome = limit.tight.contains(value)      ? VYRTestOutcome::Pass
                          : limit.tolerant.contains(value) ? VYRTestOutcome::Warn
                                                           : VYRTestOutcome::Fail;
    return measurement;
}

VYRTestMeasurement VYRTestMeasurement::expected(const QString& name, double value, double expected)
{
    // The tight interval is the single point `expected`, the unit is empty and no tolerant band is
    // given.
    return judged(name, value, QString(), LimitRange{Interval(expected, expected), Interval(), QString()});
}

QString VYRTestMeasurement::unitOf(const QString& label)
{
    static const QRegularExpression s_unit(QStringLiteral("\\[([^\\]]+)\\]\\s*$"));
    // Only a bracket group at the end of the label counts, with trailing spaces allowed; with no
    // match, captured(1) is empty.
    return s_unit.match(label).captured(1);
}

QString VYRTestMeasurement::nameOf(const QString& label)
{
    static const QRegularExpression s_unit(QStringLiteral("\\[[^\\]]*\\]"));
    static const QRegularExpression s_other(QStringLiteral("[^a-z0-9]+"));
    // Example: "CH2 voltage [V]" is lowered to "ch2 voltage [v]" and loses its bracket group. Each
    // run of other characters then becomes one underscore, giving "ch2_voltage_", and trimming
    // leaves "ch2_voltage".
    QString name = label.toLower();
    name.remove(s_unit);
    name.replace(s_other, QStringLiteral("_"));
    while (name.startsWith(QLatin1Char('_')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    return name;
}

QJsonObject VYRTestMeasurement::toJson() const
{
    // JSON has no NaN or infinity: a value that is not a number is written as null.
    QJsonObject object{{QStringLiteral("name"), name},
                       {QStringLiteral("value"), std::isfinite(value) ? QJsonValue(value) : QJsonValue()},
                       {QStringLiteral("unit"), unit},
                       {QStringLiteral("tight"), intervalJson(tight)},
                       {QStringLiteral("outcome"), VYRTestOutcome::text(outcome)}};
    if (tolerant.valid)
        object.insert(QStringLiteral("tolerant"), intervalJson(tolerant));
    return object;
}

VYRTestMeasurement VYRTestMeasurement::fromJson(const QJsonObject& object)
{
    VYRTestMeasurement measurement;
    measurement.name = object.value(QStringLiteral("name")).toString();
    // A null value, which is what toJson writes for NaN or infinity, reads back as NaN.
    measurement.value = object.value(QStringLiteral("value")).toDouble(std::nan(""));
    measurement.unit = object.value(QStringLiteral("unit")).toString();
    measurement.tight = intervalFrom(object.value(QStringLiteral("tight")));
    measurement.tolerant = intervalFrom(object.value(QStringLiteral("tolerant")));
    // An outcome text that is missing or unknown reads as Error.
    measurement.outcome = VYRTestOutcome::fromText(object.value(QStringLiteral("outcome")).toString());
    return measurement;
}
