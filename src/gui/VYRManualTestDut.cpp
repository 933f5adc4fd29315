#include "gui/VYRManualTestDut.h"

#include "device/DeviceConnector.h"
#include "gui/VYRManualTestStatus.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"
#include "vyr/VYRTestInfo.h"

DeviceResult VYRManualTestDut::connect(const VYRSession& session, const std::shared_ptr<Device>& device)
{
    disconnect();
    DeviceResult result = session.connectDevice(device, DeviceConnector::KeepProtocolsStopped, m_pDevice);
    if (!result.isOk())
        return result;
    try {
        result = m_pDevice->enterTestMode();
    } catch (const DeviceResult& thrown) {
        result = thrown;
    }
    if (!result.isOk())
        release();
    return result;
}

void VYRManualTestDut::disconnect()
{
    if (!m_pDevice)
        return;
    if (m_pDevice->testLink())
        m_pDevice->leaveTestMode();
    release();
}

DeviceResult VYRManualTestDut::execute(int kind, const VYRTestInstruction& instruction)
{
    if (!m_pDevice)
        return VYRDevice::notConnected();
    try {
        return m_pDevice->executeTestInstruction(kind, instruction);
    } catch (const DeviceResult& thrown) {
        return thrown;
    }
}

QString VYRManualTestDut::statusText()
{
    if (!m_pDevice)
        return QString();
    VYRTestInfo info;
    DeviceResult result;
    try {
        result = m_pDevice->getTestInfo(info);
    } catch (const DeviceResult& thrown) {
        result = thrown;
    }
    return VYRManualTestStatus::dutText(result.isOk() ? &info : nullptr);
}

void VYRManualTestDut::release()
{
    const std::shared_ptr<VYRDevice> device = std::move(m_pDevice);
    m_pDevice.reset();
    if (device->isConnected())
        device->resetAndDisconnect();
}
