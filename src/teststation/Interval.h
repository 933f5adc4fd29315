#pragma once

// A closed interval that may be unset (valid false), e.g. the value range of an empty
// measurement.
struct Interval
{
    double minimum = 0;
    double maximum = 0;
    bool valid = false;

    Interval() = default;
    Interval(double min, double max)
        : minimum(min)
        , maximum(max)
        , valid(true)
    {
    }

    bool contains(double value) const { return valid && value >= minimum && value <= maximum; }
};
