/*
 * Wraps the instrument's connect and its connection step into one result-returning call.
 * DeviceResult exceptions from either step become the returned value. Any other exception passes
 * through.
 */
#include "device/DeviceConnector.h"

#include "device/DeviceIInstrument.h"

DeviceResult DeviceConnector::connect(DeviceIInstrument& instrument, const std::shared_ptr<Device>& device,
                                      StartFlag startFlag)
{
    // A null device is answered with a failure, and the instrument is never called.
    if (!device)
        return DeviceResult(QStringLiteral("No device to connect"));
    try {
        instrument.connect(device, startFlag);
        instrument.connectionStep();
    } catch (const DeviceResult& failure) {
        // A failing connection step leaves the device open: close it again.
        if (instrument.isConnected())
            instrument.disconnect();
        return failure;
    }
    // Success is a default DeviceResult, the same value the driver returns for success.
    return DeviceResult();
}
