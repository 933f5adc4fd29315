#pragma once

#include "emulator/VirtualBenchFault.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// One emulated device of a bench: the virtual chip (type, serial number, description,
// location, EEPROM state) and a free-form model object that the device model reads ("kind"
// names the model: "vyr" or "teststation"; no kind leaves the chip without a device behind
// it). In bench.json:
//   {"chipType": 5, "serial": "ZVAH009010001", "description": "Lumen device",
//    "location": 273, "deviceId": 0, "eepromBlank": false, "model": {"kind": "vyr", ...}}
// deviceId 0 takes the usual id of the chip type. "attached": false leaves the chip unplugged
// (written only then).
struct VirtualBenchEntry
{
    quint32 chipType = 5;
    QString serial;
    QString description;
    quint32 locationId = 0;
    quint32 deviceId = 0;
    bool eepromBlank = false;
    bool attached = true;
    QJsonObject model;
    // A failure to rehearse ("fault", see VirtualBenchFault); none by default.
    VirtualBenchFault fault;

    QString modelKind() const { return model.value(QStringLiteral("kind")).toString(); }

    QJsonObject toJson() const;
    // False with `error` set when the object is not a usable entry.
    static bool fromJson(const QJsonObject& object, VirtualBenchEntry& entry, QString* error);
};
