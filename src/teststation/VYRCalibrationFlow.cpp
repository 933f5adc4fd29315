/*
 * Runs the station's two calibration procedures as a scripted dialogue with the operator.
 * calibrateZeros and calibrateGains each pass a step method to run. run starts from the station's
 * current record and lets the steps prompt, switch the station, measure, and fill in zero offsets
 * or scale factors. Any failed station call, cancelled prompt or out-of-range value throws Abort,
 * which run turns into a stopped outcome without writing anything. The record is written back only
 * after the operator confirms the listed changes.
 */
#include "teststation/VYRCalibrationFlow.h"

#include "teststation/VYST.h"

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

// Readings are typed in volts, while references reach scaleFactor in millivolts, e.g. 4.98 V
// becomes 4980.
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

// The factor is 16 times the reference over the zero-corrected raw average, rounded half up. E.g.
// reference 5000, raw 1010 and zero 10 give 16 * 5000 / 1000 = 80. A zero divisor, or a result
// that is non-finite, negative or above 255, fails, so a stored factor always fits a byte.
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
    // -1 means no supply switch happened in this run, so stopped adds no supply note.
    m_supplySwitched = -1;
    // Starting from the station's record keeps the values this run does not take, such as the zero
    // offsets during a gain run.
    m_record = m_station.calibration();
    const Record before = m_record;
    // The step method's address decides which map is listed for confirmation and reported in the
    // outcome.
    const bool zeros = steps == &VYRCalibrationFlow::zeroSteps;
    try {
        (this->*steps)();
    } catch (const Abort& abort) {
        return stopped(abort.status, abort.message);
    }
    // The record carries all seven types; one the station never reported counts as 0.
    for (int type = 0; type < TypeCount; ++type) {
        m_record.zeroOffset.insert(type, m_record.zeroOffset.value(type));
        m_record.scaleFactor.insert(type, m_record.scaleFactor.value(type));
    }
    // Declining the confirmation stops the run with Cancelled, and the station keeps its old
    // record.
    if (!m_prompter.confirm(m_title, changes(before, zeros)))
        return stopped(Status::Cancelled, QString());
    const DeviceResult written = m_station.writeCalibration(m_record);
    if (!written.isOk())
        return stopped(Status::Failed, written.message());

    // The one point where a calibration has succeeded: the station holds the new record.
    Outcome outcome;
    outcome.record = m_record;
    outcome.status = Status::Done;
    outcome.message = tr("Calibration done:");
    for (int type = 0; type < TypeCount; ++type) {
        outcome.message += zeros ? tr("\n#%1   Offset = %2").arg(type).arg(m_record.zeroOffset.value(type))
                                 : tr("\n#%1   SF=%2").arg(type).arg(m_record.scaleFactor.value(type));
    }
    return outcome;
}

// The supply note follows the last switch that succeeded, because an abort partway through can
// leave the supply changed from how the operator set it.
VYRCalibrationFlow::Outcome VYRCalibrationFlow::stopped(Status status, const QString& message) const
{
    Outcome outcome;
    outcome.status = status;
    outcome.message = message;
    if (m_supplySwitched == 0)
        outcome.supplyNote =
            tr("The station's supply is now Off: press \"Supply on\" to switch it on again.");
    else if (m_supplySwitched == 1)
        outcome.supplyNote = tr("The station's supply is now On.");
    return outcome;
}

// before is the record taken before filling, so a type the station never reported shows "none"
// here even though the new record already holds 0 for it.
QString VYRCalibrationFlow::changes(const Record& before, bool zeros) const
{
    const QMap<int, int>& now = zeros ? m_record.zeroOffset : m_record.scaleFactor;
    const QMap<int, int>& was = zeros ? before.zeroOffset : before.scaleFactor;
    QString text = zeros ? tr("Write these zero offsets into the test station?")
                         : tr("Write these scale factors into the test station?");
    for (int type = 0; type < TypeCount; ++type) {
        const QString old = was.contains(type) ? QString::number(was.value(type)) : tr("none");
        text += tr("\n#%1 %2: %3 (was %4)").arg(type).arg(typeName(type)).arg(now.value(type)).arg(old);
    }
    return text;
}

QString VYRCalibrationFlow::typeName(int type)
{
    // The name shown with its unit, "External 5V [V]", without the unit.
    return VYST::measurementTypeText(type).section(QStringLiteral(" ["), 0, 0);
}

// Any type other than the three named ones gets the channel-input advice, which covers the CH1 and
// CH2 zero steps.
QString VYRCalibrationFlow::zeroAdvice(int type)
{
    switch (type) {
    case External5V:
        return tr("Disconnect the external 5 V supply from the test station, then run Cal Zeros again.");
    case DUTVoltage:
        return tr("Remove every connection from the supply output, then run Cal Zeros again.");
    case DUTCurrent:
        return tr("Take the device under test out of the fixture and remove any load from the supply output, "
                  "then run Cal Zeros again.");
    default:
        return tr("Connect the supply + output to all 4 channel inputs, then run Cal Zeros again.");
    }
}

// The state is recorded only after the switch succeeded, since check throws first on failure.
void VYRCalibrationFlow::switchSupply(bool on)
{
    check(on ? m_station.supplyOn() : m_station.supplyOff());
    m_supplySwitched = on ? 1 : 0;
}

// External 5V and DUT voltage are zeroed with the supply off and DUT current with it on. CH1 and
// CH2 voltage are zeroed through the divider, and CH2 current through the resistor. Each measure
// returns all types, but only the ones taken right after it are kept.
void VYRCalibrationFlow::zeroSteps()
{
    inform(tr("Disonnect the external 5V supply."));
    switchSupply(false);
    RawAverages averages = measure();
    takeZero(averages, External5V);
    takeZero(averages, DUTVoltage);

    inform(tr("Connect the external 5V supply."));
    switchSupply(true);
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

// The supply is set to 4.0 and switched on. The operator's meter readings then serve as
// references, with 6.0 and 5.0 passed to the prompter as each reading's maximum.
void VYRCalibrationFlow::gainSteps()
{
    inform(tr("Connect the external 5V supply. Remove any connections from the supply output."));
    check(m_station.updateSupply(4.0));
    switchSupply(true);

    const double external = askReading(tr("Measure external 5V"), tr("Ext 5V"), 6.0);
    const double supply = askReading(tr("Measure supply output"), tr("Supply output"), 5.0);
    RawAverages averages = measure();
    // takeScale subtracts the zero offset held in the record, which comes from the station unless
    // this run took a new one, so gains depend on an earlier zero calibration.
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

    // The supply is lowered and allowed to wait before CH2 is switched to its resistor, so the low
    // reading and both currents refer to the new level.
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

// Turns every failed station call into an abort that carries the station's message.
void VYRCalibrationFlow::check(const DeviceResult& result)
{
    if (!result.isOk())
        throw Abort{Status::Failed, result.message()};
}

// A prompt the operator declines ends the run as Cancelled, with no message.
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

// Every measurement is preceded by a wait of MeasureDelayMs, and a failed read aborts the run.
VYRCalibrationFlow::RawAverages VYRCalibrationFlow::measure()
{
    m_station.wait(MeasureDelayMs);
    RawAverages averages;
    check(m_station.measureRawAverages(averages));
    return averages;
}

// The raw average must fit a signed byte, e.g. 127 is stored while 130 aborts with advice for the
// type. A type missing from the averages counts as 0.
void VYRCalibrationFlow::takeZero(const RawAverages& averages, int type)
{
    const int raw = averages.value(type);
    if (raw < std::numeric_limits<qint8>::min() || raw > std::numeric_limits<qint8>::max())
        throw Abort{Status::Failed, tr("The raw average %1 of %2 (type %3) is too large for a zero offset "
                                       "(-128 to 127).\n%4")
                                        .arg(raw)
                                        .arg(typeName(type))
                                        .arg(type)
                                        .arg(zeroAdvice(type))};
    m_record.zeroOffset.insert(type, raw);
}

// A type missing from the averages counts as raw 0, and one missing from the record counts as zero
// offset 0. A failure aborts with the values used, so the operator can check them.
void VYRCalibrationFlow::takeScale(const RawAverages& averages, int type, double reference)
{
    const int raw = averages.value(type);
    const int zero = m_record.zeroOffset.value(type);
    int factor = 0;
    if (!scaleFactor(reference, raw, zero, factor))
        throw Abort{Status::Failed,
                    tr("No scale factor for %1 (type %2): raw average %3, zero offset %4, reference %5.\n"
                       "Check the readings typed in and the connections asked for, then run Cal Gains again.")
                        .arg(typeName(type))
                        .arg(type)
                        .arg(raw)
                        .arg(zero)
                        .arg(reference)};
    m_record.scaleFactor.insert(type, factor);
}
