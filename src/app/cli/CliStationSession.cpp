#include "app/cli/CliStationSession.h"

#include "app/cli/CliContext.h"
#include "device/DeviceConnector.h"
#include "device/USBDeviceList.h"
#include "teststation/VYRTestStation.h"

CliStationSession::CliStationSession(CliContext& context)
    : m_context(context)
    , m_holder(QStringLiteral("test station session"))
{
}

CliStationSession::~CliStationSession() = default;

std::shared_ptr<VYRTestStation> CliStationSession::station() const
{
    return m_holder.instrumentAs<VYRTestStation>();
}

std::shared_ptr<Device> CliStationSession::chooseStation()
{
    const QString wanted = m_context.options().stationSerial;
    for (const auto& pDevice : USBDeviceList::enumerate(true)) {
        const QString serial = pDevice->serialNumber();
        if (wanted.isEmpty() ? !VYRTestStation::isStation(serial) : serial != wanted)
            continue;
        if (!VYRTestStation::isStation(serial)) {
            m_context.fail(QStringLiteral("%1 is not a test station").arg(serial));
            return nullptr;
        }
        if (wanted.isEmpty())
            m_context.err() << "Using " << serial << ", the first test station." << Qt::endl;
        return pDevice;
    }
    m_context.fail(wanted.isEmpty() ? QStringLiteral("no test station found")
                                    : QStringLiteral("no device with serial number %1").arg(wanted));
    return nullptr;
}

bool CliStationSession::connect()
{
    const std::shared_ptr<Device> pChosen = chooseStation();
    if (!pChosen)
        return false;
    const DeviceResult result =
        m_holder.connect(pChosen, VYRTestStation::connector(DeviceConnector::StartProtocols));
    if (!result.isOk()) {
        m_context.fail(result.message());
        return false;
    }
    return true;
}
