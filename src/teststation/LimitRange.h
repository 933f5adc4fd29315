#pragma once

#include "teststation/Interval.h"

// A production limit: the tight interval that passes, and the wider tolerant one that the
// test run still accepts with a warning.
struct LimitRange
{
    Interval tight;
    Interval tolerant;
};
