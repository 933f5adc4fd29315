#pragma once

#include "device/DeviceResult.h"

#include <QString>

// What a check, a measurement or a whole production test came to. Checks and measurements
// are PASS, WARN or FAIL; a run is PASS (warnings allowed), FAIL (the unit was out of its
// limits or answered wrongly), ERROR (the run could not judge the unit: station fault, nothing
// found, station not calibrated, no test for the model) or ABORTED (stopped on request).
class VYRTestOutcome
{
public:
    enum Value { Pass, Warn, Fail, Error, Aborted };

    // "PASS", "WARN", "FAIL", "ERROR", "ABORTED".
    static QString text(Value value);
    // Unknown texts read as Error: a record that cannot be read never counts as passed.
    static Value fromText(const QString& text);
    // The HTML colour it is shown in: PASS green, FAIL red, ERROR amber, ABORTED grey.
    static QString colour(Value value);
    // A check's outcome from its result's severity.
    static Value ofResult(const DeviceResult& result);
};
