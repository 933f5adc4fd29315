#pragma once

#include <QJsonObject>

// How an emulated device under test departs from a healthy one, from the "deviations" object
// of its bench model:
//   "supplyCurrentMa"   added to the supply current it draws in test mode
//   "channelCurrentMa"  added to the current its output drives into the sense resistor
//   "amplitudeStep", "amplitudeErrorV"  the output voltage is off by this much at that step
//   "deadChannel"       1 or 2: that output terminal stays silent
//   "frequencyErrorPpm" its output frequency is off by this many parts per million
//   "noStatusRecord"    true: it never answers the request for its test-mode status record
// A healthy device has none of them.
struct EmulatedDutDeviations
{
    double supplyCurrentMa = 0;
    double channelCurrentMa = 0;
    int amplitudeStep = -1;
    double amplitudeErrorV = 0;
    int deadChannel = 0;
    double frequencyErrorPpm = 0;
    bool noStatusRecord = false;

    static EmulatedDutDeviations fromJson(const QJsonObject& deviations);
    // The output voltage error at an amplitude step.
    double amplitudeError(int step) const { return step == amplitudeStep ? amplitudeErrorV : 0.0; }
};
