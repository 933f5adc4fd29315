#pragma once

#include <QJsonObject>
#include <QString>

// What a test station on the bench is told beyond its identity, from its bench model:
//   "fixture"  serial number of the device wired to its fixture; without it the fixture holds
//              the test-mode-capable device the host opened last
//   "faults"   {"stallStream": true}  measurements are accepted but their data never comes;
//              {"status": N, "statusOpcode": C}  command C (every measurement and switch
//              command when C is absent) is answered with status N and does nothing
//              {"external5VUnplugged": true}  nothing on the external 5 V connector, as for
//              a zero calibration
struct EmulatedStationConfig
{
    QString fixtureSerial;
    bool stallStream = false;
    bool external5VUnplugged = false;
    int status = 0;
    // -1: every station command.
    int statusOpcode = -1;

    static EmulatedStationConfig fromJson(const QString& fixture, const QJsonObject& faults);
    // The status the station answers `opcode` with because of a fault; 0 for none.
    int faultStatus(int opcode) const;
};
