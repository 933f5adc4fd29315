/*
 * Chooses a test station by serial number, or takes the first attached one, and connects it
 * through a DeviceHolder that owns the instrument. station() returns that instrument as a
 * VYRTestStation. Failures are written through CliContext and end as a null device or a false
 * result.
 */
#include "app/cli/CliStationSession.h"

#include "app/cli/CliContext.h"
#include "app/support/RunLog.h"
#include "device/DeviceConnector.h"
#include "device/USBDeviceList.h"
#include "teststation/VYRTestStation.h"

CliStationSession::CliStationSession(CliContext& context)
    : CliStationSession(context, context.options().stationSerial)
{
}

CliStationSession::CliStationSession(CliContext& context, const QString& stationSerial)
    : m_context(context)
    , m_wanted(stationSerial)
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
    const QString& wanted = m_wanted;
    for (const auto& pDevice : USBDeviceList::enumerate(true)) {
        const QString serial = pDevice->serialNumber();
        // With no serial wanted, any device that is not a station is skipped. With one wanted,
        // only that exact serial gets through, and it is then refused if it is not a station.
        if (wanted.isEmpty() ? !VYRTestStation::isStation(serial) : serial != wanted)
            continue;
        if (!VYRTestStation::isStation(serial)) {
            m_context.fail(QStringLiteral("%1 is not a test station").arg(serial));
            return nullptr;
        }
        if (wanted.isEmpty())
            m_context.progress() << "Using " << serial << ", the first test station." << Qt::endl;
        return pDevice;
    }
    if (wanted.isEmpty())
        m_context.fail(QStringLiteral("no test station found"));
    else
        m_context.missingSerial(wanted, QStringLiteral("test station"));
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
        // The failure is reported under the chosen device's serial number.
        m_context.failFor(pChosen->serialNumber(), result.message());
        return false;
    }
    // Each successful connection is recorded in the run log with the station's serial.
    RunLog::write(QStringLiteral("connected test station %1").arg(pChosen->serialNumber()));
    return true;
}
