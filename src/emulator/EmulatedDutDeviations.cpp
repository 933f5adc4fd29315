/*
 * Reads how a device under test departs from a healthy one out of the config's "deviations"
 * object. A missing key reads as 0 or false, apart from amplitudeStep, and the numeric values are
 * clamped to fixed ranges.
 */
#include "emulator/EmulatedDutDeviations.h"

#include <QtGlobal>

EmulatedDutDeviations EmulatedDutDeviations::fromJson(const QJsonObject& deviations)
{
    EmulatedDutDeviations parsed;
    // Bounded so that nothing in bench.json can push the model past its 16-bit fields.
    parsed.supplyCurrentMa =
        qBound(-5000.0, deviations.value(QStringLiteral("supplyCurrentMa")).toDouble(), 5000.0);
    parsed.channelCurrentMa =
        qBound(-1000.0, deviations.value(QStringLiteral("channelCurrentMa")).toDouble(), 1000.0);
    // -1 when the key is missing or not a number.
    parsed.amplitudeStep = deviations.value(QStringLiteral("amplitudeStep")).toInt(-1);
    parsed.amplitudeErrorV =
        qBound(-20.0, deviations.value(QStringLiteral("amplitudeErrorV")).toDouble(), 20.0);
    parsed.deadChannel = deviations.value(QStringLiteral("deadChannel")).toInt();
    parsed.frequencyErrorPpm =
        qBound(-500000.0, deviations.value(QStringLiteral("frequencyErrorPpm")).toDouble(), 500000.0);
    parsed.noStatusRecord = deviations.value(QStringLiteral("noStatusRecord")).toBool();
    return parsed;
}
