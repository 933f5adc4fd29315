#pragma once

#include "teststation/Interval.h"

#include <QString>

// A production limit: the tight interval that passes, and the wider tolerant one that the
// test run still accepts with a warning.
struct LimitRange
{
    Interval tight;
    Interval tolerant;
    // The limit's name in the limits file ("SupplyVoltage"), or of its table row
    // ("UnipolarVoltage14"); names the measurement judged by it in the record.
    QString key;
};
