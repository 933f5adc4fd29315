#pragma once

#include "device/DeviceResult.h"

#include <QByteArray>

class VYRDocument;
class VYRICommunicator;
class VYRIProgress;

// Writes the programs of a document into a device's program table and, where the table format
// allows, reads them back. One formatter per table format; the registry picks it by model and
// firmware. Failures of the communicator steps are thrown by the communicator as DeviceResult
// and pass through unchanged; the formatter's own failures (a document the table cannot hold,
// a corrupted table, an unsupported download) are returned.
class VYRIProgramFormatter
{
public:
    virtual ~VYRIProgramFormatter() = default;

    // Writes all programs of `document` into the device.
    virtual DeviceResult upload(VYRICommunicator& communicator, const VYRDocument& document,
                                VYRIProgress& progress) = 0;
    // Reads the device's table into `document`; programs whose names are present there are kept.
    virtual DeviceResult download(VYRICommunicator& communicator, VYRDocument& document,
                                  VYRIProgress& progress) = 0;
    // The table image that upload writes (before page padding), e.g. to verify a device's table.
    virtual QByteArray buildImage(const VYRDocument& document) const = 0;
};
