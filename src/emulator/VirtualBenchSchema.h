#pragma once

#include <QJsonObject>
#include <QString>

// The keys bench.json may hold and the JSON type of each, down to a model's deviations and a
// station's faults. A key it does not know, a value of the wrong type or a model kind without
// a registered device model (VirtualBenchModelRegistry) is refused with the key named: a
// misspelt key would otherwise be ignored without a word, and the bench would not do what its
// file says.
class VirtualBenchSchema
{
public:
    // The document's root object: "version", "devices" (a list of objects), "linkModel"; no unit
    // wired to the fixtures ("model.fixture") of two stations.
    static bool checkRoot(const QJsonObject& root, QString* error);
    // One device entry with its model, deviations, faults and bench fault.
    static bool checkEntry(const QJsonObject& entry, QString* error);
};
