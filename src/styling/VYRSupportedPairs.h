#pragma once

#include "device/DeviceDescriptor.h"

#include <QList>
#include <QString>

// One supported (model descriptor, firmware major version) pair.
struct VYRSupportedPair
{
    DeviceDescriptor descriptor;
    int firmwareMajor = 0;
};

// The (model, firmware major) pairs of the model table for which the system has an application
// descriptor and a program formatter, in the table's order. Settings keys, stylings, registries
// and tabs all walk this list.
class VYRSupportedPairs
{
public:
    static const QList<VYRSupportedPair>& all();

    // The settings key of the style-folder history of one pair: "StyleHist_000901_1".
    static QString styleHistoryKey(const DeviceDescriptor& descriptor, int firmwareMajor);
};
