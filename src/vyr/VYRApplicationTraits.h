#pragma once

#include "device/DeviceITraits.h"

#include <QMap>

// The classification of VYR devices: the supported models of the model table and the newest
// firmware major known for each. Models for super users only (VYR-E) count only in super-user
// mode.
class VYRApplicationTraits : public DeviceITraits
{
public:
    using NewestFirmwareMap = QMap<int, QMap<int, int>>; // product → revision → newest major

    explicit VYRApplicationTraits(bool superUser);

    Classification classify(const DeviceSerialNumber& serialNumber) const override;
    Classification classify(const DeviceDescriptor& descriptor) const override;
    Classification classify(const DeviceSerialNumber& serialNumber, int firmwareMajor) const override;
    Classification classify(const DeviceDescriptor& descriptor, int firmwareMajor) const override;

    bool isSuperUser() const { return m_superUser; }

    static NewestFirmwareMap buildNewestFirmware(bool superUser);

private:
    bool m_superUser;
    NewestFirmwareMap m_newestFirmware;
};
