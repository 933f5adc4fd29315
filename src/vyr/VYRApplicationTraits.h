#pragma once

#include "device/DeviceITraits.h"

#include <QMap>
#include <QStringList>

// The classification of VYR devices: the supported models and the newest firmware major known
// for each. VYR-E counts only when the application runs with "--super-user".
class VYRApplicationTraits : public DeviceITraits
{
public:
    using NewestFirmwareMap = QMap<int, QMap<int, int>>; // product → revision → newest major

    // Uses the process-wide table, built once from the application's arguments.
    VYRApplicationTraits();
    // Uses a table built from the given arguments.
    explicit VYRApplicationTraits(const QStringList& arguments);

    Classification classify(const DeviceSerialNumber& serialNumber) const override;
    Classification classify(const DeviceDescriptor& descriptor) const override;
    Classification classify(const DeviceSerialNumber& serialNumber, int firmwareMajor) const override;
    Classification classify(const DeviceDescriptor& descriptor, int firmwareMajor) const override;

    static NewestFirmwareMap buildNewestFirmware(const QStringList& arguments);

private:
    static const NewestFirmwareMap& processNewestFirmware();

    NewestFirmwareMap m_newestFirmware;
};
