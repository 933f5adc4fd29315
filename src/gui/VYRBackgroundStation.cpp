/*
 * Wraps another IStation so that each device operation runs on a worker thread through
 * VYRBackgroundCall, with the busy window on the given parent. wait() does no waiting itself: it
 * adds to a pending total that the next operation sleeps off on the worker before its own work, so
 * the wait and the operation share one busy spell. calibration() alone stays on the calling
 * thread.
 */
#include "gui/VYRBackgroundStation.h"

#include "gui/VYRBackgroundCall.h"

VYRBackgroundStation::VYRBackgroundStation(VYRCalibrationFlow::IStation& station, QWidget* parent)
    : m_station(station)
    , m_pParent(parent)
{
}

DeviceResult VYRBackgroundStation::inBackground(const QString& label,
                                                const std::function<DeviceResult()>& work)
{
    DeviceResult result;
    // The pending wait is taken and cleared before the call. Example: wait(500) twice, then
    // supplyOn() waits 1000 ms on the worker and then switches.
    const int waitMs = m_pendingWaitMs;
    m_pendingWaitMs = 0;
    // result and work are captured by reference; run returns only after the worker has returned,
    // so both are still alive.
    VYRBackgroundCall::run(m_pParent, label, [this, waitMs, &result, &work] {
        if (waitMs > 0)
            m_station.wait(waitMs);
        result = work();
    });
    return result;
}

// Read from memory: no device work.
VYRCalibrationFlow::Record VYRBackgroundStation::calibration()
{
    return m_station.calibration();
}

DeviceResult VYRBackgroundStation::supplyOn()
{
    return inBackground(tr("Switching the supply on…"), [this] { return m_station.supplyOn(); });
}

DeviceResult VYRBackgroundStation::supplyOff()
{
    return inBackground(tr("Switching the supply off…"), [this] { return m_station.supplyOff(); });
}

DeviceResult VYRBackgroundStation::updateSupply(double volts)
{
    return inBackground(tr("Setting the supply…"), [this, volts] { return m_station.updateSupply(volts); });
}

DeviceResult VYRBackgroundStation::ch2DividerOn()
{
    return inBackground(tr("Switching CH2…"), [this] { return m_station.ch2DividerOn(); });
}

DeviceResult VYRBackgroundStation::ch2DividerOff()
{
    return inBackground(tr("Switching CH2…"), [this] { return m_station.ch2DividerOff(); });
}

DeviceResult VYRBackgroundStation::ch2ResistorOn()
{
    return inBackground(tr("Switching CH2…"), [this] { return m_station.ch2ResistorOn(); });
}

DeviceResult VYRBackgroundStation::ch2ResistorOff()
{
    return inBackground(tr("Switching CH2…"), [this] { return m_station.ch2ResistorOff(); });
}

DeviceResult VYRBackgroundStation::measureRawAverages(VYRCalibrationFlow::RawAverages& averages)
{
    return inBackground(tr("Measuring the raw averages…"),
                        [this, &averages] { return m_station.measureRawAverages(averages); });
}

DeviceResult VYRBackgroundStation::writeCalibration(const VYRCalibrationFlow::Record& record)
{
    return inBackground(tr("Writing the calibration to the test station…"),
                        [this, &record] { return m_station.writeCalibration(record); });
}

// A wait only ever comes before the next operation: it is done with it, in one busy spell.
void VYRBackgroundStation::wait(int milliseconds)
{
    m_pendingWaitMs += milliseconds;
}
