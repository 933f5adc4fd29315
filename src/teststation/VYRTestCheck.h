#pragma once

#include "device/DeviceResult.h"
#include "teststation/LimitRange.h"
#include "teststation/VYRTestMeasurement.h"

#include <QList>
#include <QString>

class VYRTestStationWaveform;

// The limit checks of the production test. Each gives the text that is logged for it and its
// result: success, a warning (outside the tight but inside the tolerant interval) or an error.
// The texts are the test station's own, as operators know them from its logs. Every value a
// check judges is also kept as a measurement, named by its limit's key.
class VYRTestCheck
{
public:
    QString text;
    DeviceResult result;
    QList<VYRTestMeasurement> measurements;

    VYRTestOutcome::Value outcome() const { return VYRTestOutcome::ofResult(result); }

    // "%1 = %2 [%3 .. %4]" against the tight interval, falling back to the tolerant one.
    static VYRTestCheck value(const QString& label, double value, const LimitRange& limit, int precision);
    // "%1 = %2 .. %3 [%4 .. %5]": a measured minimum and maximum inside one interval.
    static VYRTestCheck range(const QString& label, const Interval& measured, const Interval& limit,
                              int precision);
    // As above with the tight/tolerant rule of a limit.
    static VYRTestCheck range(const QString& label, const Interval& measured, const LimitRange& limit,
                              int precision);
    // "%1. Min = %2 [%3 .. %4], Max = %5 [%6 .. %7]": the waveform's lowest value within `low`,
    // its highest within `high`.
    static VYRTestCheck minMax(const QString& label, const VYRTestStationWaveform& waveform,
                               const LimitRange& low, const LimitRange& high, int precision);
    // "%1. Average = %2 [%3 .. %4], Ripple = %5 [%6]": the mean within `average`, the
    // peak-to-peak spread at most `ripple` (the limit value named `rippleKey`).
    static VYRTestCheck averageRipple(const QString& label, const VYRTestStationWaveform& waveform,
                                      const LimitRange& average, double ripple, int precision,
                                      const QString& rippleKey = QString());
    // "%1 = TRUE" / "%1 = FALSE".
    static VYRTestCheck flag(const QString& label, bool value, bool expected);
    // "%1 = %2".
    static VYRTestCheck equality(const QString& label, int value, int expected);

    static QString number(double value, int precision);

private:
    enum class Side { Minimum, Maximum };

    // Where `value` falls: success, warning or error, with "<what> [%1 .. %2]" naming the
    // bounds it broke.
    static DeviceResult judge(double value, const LimitRange& limit, const QString& what, int precision);
    static DeviceResult judgeSide(double value, Side side, const Interval& limit, int severity,
                                  int precision);
    static DeviceResult worse(const DeviceResult& a, const DeviceResult& b);
    static QString bounds(const Interval& interval, int precision);
    // The measurement's name: the limit's key, else one made from the label; `suffix` tells
    // apart two values judged by one limit.
    static QString measurementName(const QString& label, const LimitRange& limit,
                                   const QString& suffix = QString());
};
