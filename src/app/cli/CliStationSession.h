#pragma once

#include "device/DeviceHolder.h"

#include <QString>
#include <memory>

class CliContext;
class Device;
class VYRTestStation;

// What the station commands share: the choice of the test station (--station SERIAL, else
// the first test station listed) and its connection, which switches its supply on and reads
// its calibration. Disconnects when destroyed.
class CliStationSession
{
public:
    explicit CliStationSession(CliContext& context);
    // The station `stationSerial`, or the first one when it is empty.
    CliStationSession(CliContext& context, const QString& stationSerial);
    ~CliStationSession();
    CliStationSession(const CliStationSession&) = delete;
    CliStationSession& operator=(const CliStationSession&) = delete;

    // Failures are written to the error stream; false then.
    bool connect();
    std::shared_ptr<VYRTestStation> station() const;

private:
    std::shared_ptr<Device> chooseStation();

    CliContext& m_context;
    const QString m_wanted;
    DeviceHolder m_holder;
};
