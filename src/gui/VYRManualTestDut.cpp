/*
 * Lets the manual test tab drive one device under test through a DeviceHolder. connect goes
 * through the session's connector with protocols kept stopped and then enters test mode. execute
 * and statusText each make one guarded device call. disconnect leaves test mode while the link
 * still answers, and release then resets the device and drops it.
 */
#include "gui/VYRManualTestDut.h"

#include "device/DeviceConnector.h"
#include "gui/VYRManualTestStatus.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"
#include "vyr/VYRTestInfo.h"

VYRManualTestDut::VYRManualTestDut(const QString& holderName)
    : m_holder(holderName)
{
}

std::shared_ptr<VYRDevice> VYRManualTestDut::device() const
{
    return m_holder.instrumentAs<VYRDevice>();
}

DeviceResult VYRManualTestDut::connect(const VYRSession& session, const std::shared_ptr<Device>& device)
{
    // Any device held now is let go first, out of test mode, so calling connect while connected
    // replaces the device.
    disconnect();
    DeviceResult result = m_holder.connect(device, session.connector(DeviceConnector::KeepProtocolsStopped));
    if (!result.isOk())
        return result;
    const std::shared_ptr<VYRDevice> pDevice = this->device();
    result = DeviceHolder::guarded([&pDevice] { return pDevice->enterTestMode(); });
    // A device that connected but refused test mode is reset and released, so isConnected reports
    // false after a failed connect.
    if (!result.isOk())
        release();
    return result;
}

void VYRManualTestDut::disconnect()
{
    const std::shared_ptr<VYRDevice> pDevice = device();
    if (!pDevice)
        return;
    if (pDevice->testLink())
        pDevice->leaveTestMode();
    release();
}

DeviceResult VYRManualTestDut::execute(int kind, const VYRTestInstruction& instruction)
{
    const std::shared_ptr<VYRDevice> pDevice = device();
    if (!pDevice)
        return VYRDevice::notConnected();
    return DeviceHolder::guarded([&] { return pDevice->executeTestInstruction(kind, instruction); });
}

QString VYRManualTestDut::statusText()
{
    const std::shared_ptr<VYRDevice> pDevice = device();
    if (!pDevice)
        return QString();
    VYRTestInfo info;
    const DeviceResult result = DeviceHolder::guarded([&] { return pDevice->getTestInfo(info); });
    return VYRManualTestStatus::dutText(result.isOk() ? &info : nullptr);
}

void VYRManualTestDut::release()
{
    // Reset on the way out, so the device leaves the test mode's state behind.
    const std::shared_ptr<VYRDevice> pDevice = device();
    if (pDevice && pDevice->isConnected())
        pDevice->resetAndDisconnect();
    m_holder.release();
}
