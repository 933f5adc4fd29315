#pragma once

class DeviceDescriptor;
class DeviceSerialNumber;

// Classifies attached devices for an instrument family: whether a model is supported and how
// a device's firmware compares with the newest one known.
class DeviceITraits
{
public:
    enum Classification {
        Supported = 0,
        // Supported, but the firmware major is newer than the newest known.
        NewerFirmware = 1,
        // Supported, but the firmware major is older than the newest known.
        OlderFirmware = 2,
        NotSupported = 3,
    };

    virtual ~DeviceITraits() = default;
    // NotSupported for an invalid serial number, else as its product key.
    virtual Classification classify(const DeviceSerialNumber& serialNumber) const = 0;
    // Supported when the model is known, else NotSupported.
    virtual Classification classify(const DeviceDescriptor& descriptor) const = 0;
    // NotSupported for an invalid serial number, else as its product key with the firmware.
    virtual Classification classify(const DeviceSerialNumber& serialNumber, int firmwareMajor) const = 0;
    // NotSupported for an unknown model, else the firmware major against the newest known.
    virtual Classification classify(const DeviceDescriptor& descriptor, int firmwareMajor) const = 0;
};
