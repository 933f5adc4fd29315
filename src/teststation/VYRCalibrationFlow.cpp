#include "teststation/VYRCalibrationFlow.h"

#include <cmath>
#include <limits>

namespace {
// Measurement types as the station numbers them.
const int CH1Voltage = 0;
const int CH2Voltage = 1;
const int CH2Current = 2;
const int DUTVoltage = 3;
const int DUTCurrent = 4;
const int External5V = 6;

const double MillivoltsPerVolt = 1000.0;
} // namespace

VYRCalibrationFlow::VYRCalibrationFlow(IStation& station, IPrompter& prompter)
    : m_station(station)
    , m_prompter(prompter)
{
}

VYRCalibrationFlow::Outcome VYRCalibrationFlow::calibrateZeros()
{
    return run(&VYRCalibrationFlow::zeroSteps, tr("Cal Zero"));
}

VYRCalibrationFlow::Outcome VYRCalibrationFlow::calibrateGains()
{
    return run(&VYRCalibrationFlow::gainSteps, tr("Cal Gain"));
}

bool VYRCalibrationFlow::scaleFactor(double reference, int raw, int zero, int& factor)
{
    const int divisor = raw - zero;
    if (divisor == 0)
        return false;
    const double value = std::floor(16.0 * reference / divisor + 0.5);
    if (!std::isfinite(value) || value < 0 || value > std::numeric_limits<quint8>::max())
        return false;
    factor = int(value);
    return true;
}

VYRCalibrationFlow::Outcome VYRCalibrationFlow::run(void (VYRCalibrationFlow::*steps)(), const QString& title)
{
    m_title = title;
    m_record = m_station.calibration();
    try {
        (this->*steps)();
    } catch (const Abort& abort) {
        return Outcome{abort.status, abort.message, Record()};
    }
    // The record carries all seven types; one the station never reported counts as 0.
    for (int type = 0; type < TypeCount; ++type) {
        m_record.zeroOffset.insert(type, m_record.zeroOffset.value(type));
        m_record.scaleFactor.insert(type, m_record.scaleFactor.value(type));
    }
    Outcome outcome;
    outcome.record = m_record;
    const DeviceResult written = m_station.writeCalibration(m_record);
    if (!written.isOk())
        return Outcome{Status::Failed, written.message(), Record()};
    outcome.status = Status::Done;
    outcome.message = tr("Calibration done:");
    const bool zeros = steps == &VYRCalibrationFlow::zeroSteps;
    for (int type = 0; type < TypeCount; ++type) {
        outcome.message += zeros ? tr("\n#%1   Offset = %2").arg(type).arg(m_record.zeroOffset.value(type))
                                 : tr("\n#%1   SF=%2").arg(type).arg(m_record.scaleFactor.value(type));
    }
    return outcome;
}

void VYRCalibrationFlow::zeroSteps()
{
    inform(tr("Disonnect the external 5V supply."));
    check(m_station.supplyOff());
    RawAverages averages = measure();
    takeZero(averages, External5V);
    takeZero(averages, DUTVoltage);

    inform(tr("Connect the external 5V supply."));
    check(m_station.supplyOn());
    averages = measure();
    takeZero(averages, DUTCurrent);

    check(m_station.ch2DividerOn());
    check(m_station.ch2ResistorOff());
    inform(tr("Connect supply + output to all 4 channel inputs."));
    averages = measure();
    takeZero(averages, CH1Voltage);
    takeZero(averages, CH2Voltage);

    check(m_station.ch2DividerOff());
    check(m_station.ch2ResistorOn());
    averages = measure();
    takeZero(averages, CH2Current);
}

void VYRCalibrationFlow::gainSteps()
{
    inform(tr("Connect the external 5V supply. Remove any connections from the supply output."));
    check(m_station.updateSupply(4.0));
    check(m_station.supplyOn());

    const double external = askReading(tr("Measure external 5V"), tr("Ext 5V"), 6.0);
    const double supply = askReading(tr("Measure supply output"), tr("Supply output"), 5.0);
    RawAverages averages = measure();
    takeScale(averages, External5V, external * MillivoltsPerVolt);
    takeScale(averages, DUTVoltage, supply * MillivoltsPerVolt);

    check(m_station.ch2DividerOn());
    check(m_station.ch2ResistorOff());
    inform(tr("Connect supply + output to all 2 channel + inputs.\n"
              "Connect supply - output to all 2 channel - inputs."));
    averages = measure();
    // Both channels see the supply output read in the step before.
    takeScale(averages, CH1Voltage, supply * MillivoltsPerVolt);
    takeScale(averages, CH2Voltage, supply * MillivoltsPerVolt);

    check(m_station.updateSupply(0.5));
    m_station.wait(MeasureDelayMs);
    check(m_station.ch2DividerOff());
    check(m_station.ch2ResistorOn());
    const double low = askReading(tr("Measure supply output"), tr("Supply output"), 5.0);
    averages = measure();
    // The CH2 current input counts down for a current into the channel (its samples are
    // decoded with a negative gain), so its reference carries that sign.
    takeScale(averages, CH2Current, -currentReference(low));
    takeScale(averages, DUTCurrent, currentReference(low));
}

void VYRCalibrationFlow::check(const DeviceResult& result)
{
    if (!result.isOk())
        throw Abort{Status::Failed, result.message()};
}

void VYRCalibrationFlow::inform(const QString& text)
{
    if (!m_prompter.inform(m_title, text))
        throw Abort{Status::Cancelled, QString()};
}

double VYRCalibrationFlow::askReading(const QString& title, const QString& label, double maximum)
{
    double value = 0;
    if (!m_prompter.askReading(title, label, maximum, value))
        throw Abort{Status::Cancelled, QString()};
    return value;
}

VYRCalibrationFlow::RawAverages VYRCalibrationFlow::measure()
{
    m_station.wait(MeasureDelayMs);
    RawAverages averages;
    check(m_station.measureRawAverages(averages));
    return averages;
}

void VYRCalibrationFlow::takeZero(const RawAverages& averages, int type)
{
    const int raw = averages.value(type);
    if (raw < std::numeric_limits<qint8>::min() || raw > std::numeric_limits<qint8>::max())
        throw Abort{Status::Failed,
                    tr("The raw average %1 of type %2 is too large for a zero offset.").arg(raw).arg(type)};
    m_record.zeroOffset.insert(type, raw);
}

void VYRCalibrationFlow::takeScale(const RawAverages& averages, int type, double reference)
{
    const int raw = averages.value(type);
    const int zero = m_record.zeroOffset.value(type);
    int factor = 0;
    if (!scaleFactor(reference, raw, zero, factor))
        throw Abort{Status::Failed,
                    tr("No scale factor for type %1: raw average %2, zero offset %3, reference %4.")
                        .arg(type)
                        .arg(raw)
                        .arg(zero)
                        .arg(reference)};
    m_record.scaleFactor.insert(type, factor);
}
