#pragma once

#include "device/DeviceResult.h"

#include <memory>

class Device;
class DeviceIInstrument;

// Connects an instrument to an attached device the way every tab and command does: connect with
// the caller's start flag, then the instrument's connection step. A failure leaves the
// instrument closed and comes back as the result.
class DeviceConnector
{
public:
    enum StartFlag {
        // Requests run on the caller's thread (the programs tab, the command-line tool).
        KeepProtocolsStopped = 0,
        // The protocol threads run as well, for posted requests and packet streams.
        StartProtocols = 1,
    };

    static DeviceResult connect(DeviceIInstrument& instrument, const std::shared_ptr<Device>& device,
                                StartFlag startFlag);
};
