/*
 * Reads a station's fault settings from its JSON faults object, with defaults for absent keys.
 */
#include "emulator/EmulatedStationConfig.h"

#include <QtGlobal>

EmulatedStationConfig EmulatedStationConfig::fromJson(const QString& fixture, const QJsonObject& faults)
{
    EmulatedStationConfig config;
    config.fixtureSerial = fixture;
    config.stallStream = faults.value(QStringLiteral("stallStream")).toBool();
    config.external5VUnplugged = faults.value(QStringLiteral("external5VUnplugged")).toBool();
    // A missing or non-numeric status reads as 0. Other values are clamped to 0 to 255.
    config.status = qBound(0, faults.value(QStringLiteral("status")).toInt(), 255);
    // A missing statusOpcode becomes -1, which matches every opcode.
    config.statusOpcode = faults.value(QStringLiteral("statusOpcode")).toInt(-1);
    return config;
}

int EmulatedStationConfig::faultStatus(int opcode) const
{
    // Status 0 means no fault, whatever the opcode setting.
    if (status == 0)
        return 0;
    return statusOpcode < 0 || statusOpcode == opcode ? status : 0;
}
