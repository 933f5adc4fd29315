#include "app/cli/CliStationSession.h"

#include "app/cli/CliContext.h"
#include "device/DeviceSerialNumber.h"
#include "device/USBDeviceList.h"
#include "teststation/VYRTestStation.h"

namespace {
bool isStation(const QString& serial)
{
    return DeviceSerialNumber(serial).productKey() ==
           qMakePair(int(VYRTestStation::ProductNumber), int(VYRTestStation::RevisionNumber));
}
} // namespace

CliStationSession::CliStationSession(CliContext& context)
    : m_context(context)
{
}

CliStationSession::~CliStationSession()
{
    if (m_pStation && m_pStation->isConnected())
        m_pStation->disconnect();
}

std::shared_ptr<Device> CliStationSession::chooseStation()
{
    const QString wanted = m_context.options().stationSerial;
    for (const auto& pDevice : USBDeviceList::enumerate(true)) {
        const QString serial = pDevice->serialNumber();
        if (wanted.isEmpty() ? !isStation(serial) : serial != wanted)
            continue;
        if (!isStation(serial)) {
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
    auto pStation = std::make_shared<VYRTestStation>();
    try {
        pStation->connect(pChosen, 1);
    } catch (const DeviceResult& failure) {
        m_context.fail(failure.message());
        return false;
    }
    m_pStation = pStation;
    return true;
}
