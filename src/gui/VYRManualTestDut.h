#pragma once

#include "device/DeviceHolder.h"
#include "device/DeviceResult.h"

#include <QString>
#include <memory>

class Device;
class VYRDevice;
class VYRSession;
class VYRTestInstruction;

// The device under test as the manual test tab drives it: connected straight into its test
// mode, one test instruction at a time, its status record as panel text, and let go by leaving
// the test mode and resetting the device. Every failure comes back as a result; none is thrown.
class VYRManualTestDut
{
public:
    // `holderName` tells other users who holds the device.
    explicit VYRManualTestDut(const QString& holderName);

    DeviceHolder& holder() { return m_holder; }
    // Connects through the session, identifies and enters the test mode; on failure the device
    // is let go again.
    DeviceResult connect(const VYRSession& session, const std::shared_ptr<Device>& device);
    // Leaves the test mode (when the device still answers) and lets the device go.
    void disconnect();
    bool isConnected() const { return m_holder.isConnected(); }
    std::shared_ptr<VYRDevice> device() const;

    DeviceResult execute(int kind, const VYRTestInstruction& instruction);
    // The status record read now, in the panel's form.
    QString statusText();

private:
    void release();

    DeviceHolder m_holder;
};
