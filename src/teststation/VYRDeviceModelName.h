#pragma once

#include <QString>

// The model of an attached device as its serial number names it (the product key), for the
// device lists: "VYR-D HW2", "VYR Test Station"; empty for a serial number of no known model.
class VYRDeviceModelName
{
public:
    static QString of(const QString& serialNumber);
    // "ZVDH051020008 — VYR-D HW2", or the serial number alone when the model is unknown.
    static QString caption(const QString& serialNumber);
};
