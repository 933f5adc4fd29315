#pragma once

#include "teststation/VYRCalibrationFlow.h"

#include <QCoreApplication>
#include <functional>

class QWidget;

// The station side of a calibration with every switching, wait and measurement run off the GUI
// thread (VYRBackgroundCall): the window goes on redrawing through the half-second waits and the
// measurements between two prompts. A wait is done on the worker just before the operation
// that follows it.
class VYRBackgroundStation : public VYRCalibrationFlow::IStation
{
    Q_DECLARE_TR_FUNCTIONS(VYRBackgroundStation)

public:
    // `station` does the work; `parent` holds the busy window.
    VYRBackgroundStation(VYRCalibrationFlow::IStation& station, QWidget* parent);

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

private:
    DeviceResult inBackground(const QString& label, const std::function<DeviceResult()>& work);

    VYRCalibrationFlow::IStation& m_station;
    QWidget* m_pParent;
    // Waited for on the worker before the next operation.
    int m_pendingWaitMs = 0;
};
