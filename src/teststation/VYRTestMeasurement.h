#pragma once

#include "teststation/LimitRange.h"
#include "teststation/VYRTestOutcome.h"

#include <QJsonObject>
#include <QString>

// One measured value of a check as data: its stable name (the limit's key where it has one),
// the value with its unit, the tight interval, the tolerant one when the limit has a wider one,
// and where the value fell. Flags and equalities are measurements of 1/0 or the number, with
// the expected value as the tight interval.
struct VYRTestMeasurement
{
    QString name;
    double value = 0;
    QString unit;
    Interval tight;
    // Invalid when the limit has no tolerant band of its own.
    Interval tolerant;
    VYRTestOutcome::Value outcome = VYRTestOutcome::Pass;

    // `value` against the limit: PASS inside tight, WARN inside tolerant, FAIL outside.
    static VYRTestMeasurement judged(const QString& name, double value, const QString& unit,
                                     const LimitRange& limit);
    // A value that must equal `expected`.
    static VYRTestMeasurement expected(const QString& name, double value, double expected);
    // The unit in a check's label: "V" from "CH2 voltage [V]"; "" when it names none.
    static QString unitOf(const QString& label);
    // A stable name from a label without a limit: "dut_info_ch2_is_shorted".
    static QString nameOf(const QString& label);

    QJsonObject toJson() const;
    static VYRTestMeasurement fromJson(const QJsonObject& object);
};
