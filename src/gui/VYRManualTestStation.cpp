/*
 * Holds the test station for the manual test tab and serves as the station side of
 * VYRCalibrationFlow. Every operation passes through run, which returns notConnected when nothing
 * is held and otherwise calls the operation through DeviceHolder::guarded. Two optional members
 * outlive single calls: the last raw averages measured and the calibration last written. Both feed
 * the status text, and disconnect clears both.
 */
#include "gui/VYRManualTestStation.h"

#include "device/DeviceConnector.h"
#include "device/Idler.h"
#include "gui/VYRManualTestStatus.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationSystemMeasurements.h"

VYRManualTestStation::VYRManualTestStation(const QString& holderName)
    : m_holder(holderName)
{
}

DeviceResult VYRManualTestStation::connect(const std::shared_ptr<Device>& device)
{
    // Releasing first also clears the kept averages and calibration, so nothing from a previous
    // station carries over.
    disconnect();
    // The stream packets arrive on the protocol thread.
    return m_holder.connect(device, VYRTestStation::connector(DeviceConnector::StartProtocols));
}

void VYRManualTestStation::disconnect()
{
    m_holder.release();
    m_rawAverages.reset();
    m_written.reset();
}

std::shared_ptr<VYRTestStation> VYRManualTestStation::station() const
{
    return m_holder.instrumentAs<VYRTestStation>();
}

DeviceResult VYRManualTestStation::run(const Operation& operation)
{
    const std::shared_ptr<VYRTestStation> pStation = station();
    if (!pStation)
        return VYRTestStation::notConnected();
    return DeviceHolder::guarded([&] { return operation(*pStation); });
}

QString VYRManualTestStation::statusText()
{
    VYRTestStationSystemMeasurements system;
    const DeviceResult read =
        run([&system](VYRTestStation& station) { return station.readSystemMeasurements(system); });
    const VYRTestStationCalibration calibration = currentCalibration();
    return VYRManualTestStatus::stationText(read.isOk() ? &system : nullptr, calibration,
                                            m_rawAverages ? &*m_rawAverages : nullptr);
}

VYRTestStationCalibration VYRManualTestStation::currentCalibration() const
{
    // A calibration written since connecting is preferred to the station's own record; with no
    // station held the result is a default calibration.
    if (m_written)
        return *m_written;
    const std::shared_ptr<VYRTestStation> pStation = station();
    return pStation ? pStation->calibration() : VYRTestStationCalibration();
}

VYRCalibrationFlow::Record VYRManualTestStation::calibration()
{
    const VYRTestStationCalibration current = currentCalibration();
    VYRCalibrationFlow::Record record;
    // Entries are copied key by key, so types missing from the station's record stay missing in
    // the flow's record.
    for (auto it = current.m_zeroOffset.cbegin(); it != current.m_zeroOffset.cend(); ++it)
        record.zeroOffset.insert(it.key(), it.value());
    for (auto it = current.m_scaleFactor.cbegin(); it != current.m_scaleFactor.cend(); ++it)
        record.scaleFactor.insert(it.key(), it.value());
    return record;
}

DeviceResult VYRManualTestStation::supplyOn()
{
    return run([](VYRTestStation& station) { return station.supplyOn(); });
}

DeviceResult VYRManualTestStation::supplyOff()
{
    return run([](VYRTestStation& station) { return station.supplyOff(); });
}

DeviceResult VYRManualTestStation::updateSupply(double volts)
{
    return run([volts](VYRTestStation& station) { return station.updateSupply(volts); });
}

DeviceResult VYRManualTestStation::ch2DividerOn()
{
    return run([](VYRTestStation& station) { return station.ch2DividerOn(); });
}

DeviceResult VYRManualTestStation::ch2DividerOff()
{
    return run([](VYRTestStation& station) { return station.ch2DividerOff(); });
}

DeviceResult VYRManualTestStation::ch2ResistorOn()
{
    return run([](VYRTestStation& station) { return station.ch2ResistorOn(); });
}

DeviceResult VYRManualTestStation::ch2ResistorOff()
{
    return run([](VYRTestStation& station) { return station.ch2ResistorOff(); });
}

DeviceResult VYRManualTestStation::measureRawAverages()
{
    VYRTestStationRawAverage averages;
    const DeviceResult result =
        run([&averages](VYRTestStation& station) { return station.measureRawAverages(averages); });
    // A failed measurement keeps the previous averages instead of clearing them.
    if (result.isOk())
        m_rawAverages = averages;
    return result;
}

DeviceResult VYRManualTestStation::measureRawAverages(VYRCalibrationFlow::RawAverages& averages)
{
    const DeviceResult result = measureRawAverages();
    // On success m_rawAverages has just been set, so it holds a value here; insert overwrites keys
    // already in the caller's map and leaves the others.
    if (result.isOk()) {
        for (auto it = m_rawAverages->m_average.cbegin(); it != m_rawAverages->m_average.cend(); ++it)
            averages.insert(it.key(), it.value());
    }
    return result;
}

DeviceResult VYRManualTestStation::writeCalibration(const VYRCalibrationFlow::Record& record)
{
    VYRTestStationCalibration calibration;
    // Every measurement type gets an entry; a type missing from the record gets the map's
    // default-constructed value.
    for (int type = 0; type < VYST::MeasurementTypeCount; ++type) {
        const auto key = VYST::MeasurementType(type);
        calibration.m_zeroOffset.insert(key, record.zeroOffset.value(type));
        calibration.m_scaleFactor.insert(key, record.scaleFactor.value(type));
    }
    const DeviceResult result =
        run([&calibration](VYRTestStation& station) { return station.writeCalibration(calibration); });
    // Only a write the station accepted becomes the current calibration shown on the panel.
    if (result.isOk())
        m_written = calibration;
    return result;
}

void VYRManualTestStation::wait(int milliseconds)
{
    Idler::sleep(milliseconds);
}
