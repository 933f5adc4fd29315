/*
 * Checks the structure of bench.json before any value is read. Each key at the root, in a device
 * entry, in its model, and in the model's "deviations" and "faults" must be known and of its
 * listed JSON type. checkRoot also requires every device to be an object and no two devices to
 * share a fixture. checkEntry checks an entry's keys and its model, whose "kind" must have a
 * factory in VirtualBenchModelRegistry. Value ranges and the contents of "fault" are left to the
 * parsers that run after these checks.
 */
#include "emulator/VirtualBenchSchema.h"

#include "emulator/VirtualBenchModelRegistry.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <initializer_list>

namespace {

struct Key
{
    const char* name;
    QJsonValue::Type type;
};

using Keys = std::initializer_list<Key>;

// Only keys that are present are checked, so none of these is required here.
const Keys RootKeys = {
    {"version", QJsonValue::Double}, {"devices", QJsonValue::Array}, {"linkModel", QJsonValue::Bool}};

const Keys EntryKeys = {
    {"chipType", QJsonValue::Double}, {"serial", QJsonValue::String},   {"description", QJsonValue::String},
    {"location", QJsonValue::Double}, {"deviceId", QJsonValue::Double}, {"eepromBlank", QJsonValue::Bool},
    {"attached", QJsonValue::Bool},   {"model", QJsonValue::Object},    {"fault", QJsonValue::Object},
};

// One table serves every model kind, so a key meant for one kind passes on another.
const Keys ModelKeys = {
    {"kind", QJsonValue::String},           {"infoSerial", QJsonValue::String},
    {"product", QJsonValue::Double},        {"revision", QJsonValue::Double},
    {"firmware", QJsonValue::String},       {"infoLayout", QJsonValue::Double},
    {"pageSize", QJsonValue::Double},       {"extendedInfo", QJsonValue::Bool},
    {"bootloaderText", QJsonValue::String}, {"manufactureDate", QJsonValue::String},
    {"extraNumber", QJsonValue::Double},    {"records", QJsonValue::Array},
    {"pageTrailer", QJsonValue::String},    {"memorySize", QJsonValue::Double},
    {"uiMemorySize", QJsonValue::Double},   {"uiEraseMs", QJsonValue::Double},
    {"tableEraseMs", QJsonValue::Double},   {"deviations", QJsonValue::Object},
    {"faults", QJsonValue::Object},         {"fixture", QJsonValue::String},
};

const Keys DeviationKeys = {
    {"supplyCurrentMa", QJsonValue::Double}, {"channelCurrentMa", QJsonValue::Double},
    {"amplitudeStep", QJsonValue::Double},   {"amplitudeErrorV", QJsonValue::Double},
    {"deadChannel", QJsonValue::Double},     {"frequencyErrorPpm", QJsonValue::Double},
    {"noStatusRecord", QJsonValue::Bool},
};

const Keys StationFaultKeys = {{"stallStream", QJsonValue::Bool},
                               {"status", QJsonValue::Double},
                               {"statusOpcode", QJsonValue::Double},
                               {"external5VUnplugged", QJsonValue::Bool}};

QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    default:
        // Object and any type not found in the tables fall here.
        return QStringLiteral("an object");
    }
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Every key of `object` known, with its type; `path` names the object ("model." and so on).
bool checkKeys(const QJsonObject& object, const Keys& keys, const QString& path, QString* error)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // The dotted name goes into messages, for example "model.deviations.deadChannel".
        const QString name = path + it.key();
        const Key* pKey = nullptr;
        for (const Key& key : keys) {
            if (it.key() == QLatin1String(key.name))
                pKey = &key;
        }
        if (!pKey)
            return fail(error, QStringLiteral("unknown key \"%1\"").arg(name));
        // JSON numbers are Double in QJsonValue, so "chipType": "5" fails with "\"chipType\" must
        // be a number".
        if (it.value().type() != pKey->type)
            return fail(error, QStringLiteral("\"%1\" must be %2").arg(name, typeName(pKey->type)));
    }
    return true;
}

bool checkModel(const QJsonObject& model, QString* error)
{
    if (!checkKeys(model, ModelKeys, QStringLiteral("model."), error))
        return false;
    const QJsonValue kind = model.value(QStringLiteral("kind"));
    // A missing kind passes. A present kind is looked up in the registry, so kinds registered at
    // run time are accepted too.
    if (!kind.isUndefined() && !VirtualBenchModelRegistry::factory(kind.toString()))
        return fail(error, QStringLiteral("\"model.kind\" names no device model: \"%1\" "
                                          "(\"vyr\" or \"teststation\")")
                               .arg(kind.toString()));
    // A missing "deviations" or "faults" reads as an empty object and passes.
    return checkKeys(model.value(QStringLiteral("deviations")).toObject(), DeviationKeys,
                     QStringLiteral("model.deviations."), error) &&
           checkKeys(model.value(QStringLiteral("faults")).toObject(), StationFaultKeys,
                     QStringLiteral("model.faults."), error);
}

// A unit sits in one fixture at a time: two stations naming it would measure the same unit.
bool checkFixtures(const QJsonArray& devices, QString* error)
{
    // Maps a fixture name to the first device, counted from 0, that uses it. Messages count from
    // 1: if devices 1 and 3 both name "bay1", the message reads "device 3: … names bay1, already
    // wired to device 1".
    QHash<QString, int> wiredTo;
    for (int i = 0; i < devices.size(); ++i) {
        const QString fixture = devices.at(i)
                                    .toObject()
                                    .value(QStringLiteral("model"))
                                    .toObject()
                                    .value(QStringLiteral("fixture"))
                                    .toString();
        // An empty name or "none" means the device is wired to no fixture.
        if (fixture.isEmpty() || fixture == QLatin1String("none"))
            continue;
        if (wiredTo.contains(fixture))
            return fail(error,
                        QStringLiteral("device %1: \"model.fixture\" names %2, already wired to device %3")
                            .arg(i + 1)
                            .arg(fixture)
                            .arg(wiredTo.value(fixture) + 1));
        wiredTo.insert(fixture, i);
    }
    return true;
}

} // namespace

bool VirtualBenchSchema::checkRoot(const QJsonObject& root, QString* error)
{
    if (!checkKeys(root, RootKeys, QString(), error))
        return false;
    // A missing "devices" reads as an empty list and passes.
    const QJsonArray devices = root.value(QStringLiteral("devices")).toArray();
    for (int i = 0; i < devices.size(); ++i) {
        if (!devices.at(i).isObject())
            return fail(error, QStringLiteral("device %1 must be an object").arg(i + 1));
    }
    // Fixtures are checked only once every device is known to be an object.
    return checkFixtures(devices, error);
}

bool VirtualBenchSchema::checkEntry(const QJsonObject& entry, QString* error)
{
    // "fault" is checked by VirtualBenchFault.
    return checkKeys(entry, EntryKeys, QString(), error) &&
           checkModel(entry.value(QStringLiteral("model")).toObject(), error);
}
