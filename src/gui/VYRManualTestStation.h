#pragma once

#include "device/DeviceHolder.h"
#include "teststation/VYRCalibrationFlow.h"
#include "teststation/VYRTestStationCalibration.h"
#include "teststation/VYRTestStationRawAverage.h"

#include <functional>
#include <memory>
#include <optional>

class Device;
class VYRTestStation;

// The test station as the manual test tab drives it: connected and let go on demand, one
// operation at a time with every failure returned (none thrown), the last raw averages and
// the calibration kept for the status panel, and the station side of a calibration.
class VYRManualTestStation : public VYRCalibrationFlow::IStation
{
public:
    using Operation = std::function<DeviceResult(VYRTestStation&)>;

    // `holderName` tells other users who holds the station.
    explicit VYRManualTestStation(const QString& holderName);

    DeviceHolder& holder() { return m_holder; }
    DeviceResult connect(const std::shared_ptr<Device>& device);
    void disconnect();
    bool isConnected() const { return m_holder.isConnected(); }
    std::shared_ptr<VYRTestStation> station() const;

    DeviceResult run(const Operation& operation);
    // The status panel's station part, read now.
    QString statusText();

    // The calibration the station holds: the one read at connection, or the one written since.
    VYRTestStationCalibration currentCalibration() const;

    VYRCalibrationFlow::Record calibration() override;
    DeviceResult supplyOn() override;
    DeviceResult supplyOff() override;
    DeviceResult updateSupply(double volts) override;
    DeviceResult ch2DividerOn() override;
    DeviceResult ch2DividerOff() override;
    DeviceResult ch2ResistorOn() override;
    DeviceResult ch2ResistorOff() override;
    DeviceResult measureRawAverages(VYRCalibrationFlow::RawAverages& averages) override;
    DeviceResult writeCalibration(const VYRCalibrationFlow::Record& record) override;
    void wait(int milliseconds) override;

    // Measures the raw averages and keeps them for the panel.
    DeviceResult measureRawAverages();

private:
    DeviceHolder m_holder;
    std::optional<VYRTestStationRawAverage> m_rawAverages;
    std::optional<VYRTestStationCalibration> m_written;
};
