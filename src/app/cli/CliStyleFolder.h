#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QString>

class VYRApplicationRegistry;
class VYRDocument;

// Styles a document from a style folder for one (model, firmware) pair and rebuilds the pair's
// application descriptor from it, as the UI tabs do when a style is chosen.
class CliStyleFolder
{
public:
    // Empty on success; otherwise "<style file>: <status text>".
    static QString load(VYRDocument& document, VYRApplicationRegistry& registry,
                        const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                        const QString& folder);
};
