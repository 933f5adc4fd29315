/*
 * Formats the two texts of the manual test tab's status panel as label, tab, value lines from
 * records the callers have read. dutText and stationText pair a label list with a value list by
 * index, and a null record turns every value into ERR. stationText then adds one calibration line
 * and one raw-average line per measurement type.
 */
#include "gui/VYRManualTestStatus.h"

#include "teststation/VYRTestStationCalibration.h"
#include "teststation/VYRTestStationRawAverage.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "vyr/VYRTestInfo.h"

#include <QStringList>

namespace {
QString fixed(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace

QStringList VYRManualTestStatus::labels()
{
    return dutLabels() + stationLabels();
}

QStringList VYRManualTestStatus::dutLabels()
{
    // dutText pushes its values in this same order; a new label needs a value at the same place,
    // or values.at runs past the end.
    return {tr("Test state:"),
            tr("Battery voltage [V]"),
            tr("Player state:"),
            tr("Remaining player time [s]:"),
            tr("Target output [Hz]"),
            tr("Target output [V]:"),
            tr("Measured output [mA]:"),
            tr("Output shorted:"),
            tr("Output mode:"),
            tr("Output flags:"),
            tr("Backlight:")};
}

QStringList VYRManualTestStatus::stationLabels()
{
    return {tr("External 5V supply [V]"), tr("DUT supply on"), tr("DUT I-limit"), tr("DUT supply [V]:"),
            tr("DUT current [mA]:")};
}

QString VYRManualTestStatus::dutText(const VYRTestInfo* info)
{
    const QStringList labels = dutLabels();
    QStringList values;
    if (info) {
        values << info->testStateText() << fixed(info->batteryVoltage()) << onOff(info->isPlaying())
               << fixed(info->remainingTime()) << QString::number(info->targetFrequency())
               << fixed(info->targetVoltage()) << QString::number(info->measuredCurrent())
               << (info->isShorted() ? tr("Yes") : tr("No")) << info->outputModeText()
               << info->outputFlagsText() << info->backlightText();
    }
    QString text;
    for (int i = 0; i < labels.size(); ++i)
        text += line(labels.at(i), info ? values.at(i) : QString());
    return text;
}

QString VYRManualTestStatus::stationText(const VYRTestStationSystemMeasurements* system,
                                         const VYRTestStationCalibration& calibration,
                                         const VYRTestStationRawAverage* averages)
{
    const QStringList labels = stationLabels();
    QStringList values;
    if (system) {
        values << fixed(system->external5V) << onOff(system->supplyOn) << onOff(system->currentLimitActive)
               << fixed(system->supplyVoltage) << fixed(system->supplyCurrent);
    }
    QString text;
    for (int i = 0; i < labels.size(); ++i)
        text += line(labels.at(i), system ? values.at(i) : QString());
    for (int type = 0; type < VYST::MeasurementTypeCount; ++type) {
        const auto key = VYST::MeasurementType(type);
        // A type needs both a scale factor and a zero offset; with only one it shows "-". Type 2
        // with SF 100 and ZO -3 prints "Cal-2   SF = 100, ZO = -3".
        if (calibration.m_scaleFactor.contains(key) && calibration.m_zeroOffset.contains(key))
            text += QStringLiteral("Cal-%1   SF = %2, ZO = %3\n")
                        .arg(type)
                        .arg(calibration.scaleFactor(key))
                        .arg(calibration.zeroOffset(key));
        else
            text += QStringLiteral("Cal-%1  -\n").arg(type);
    }
    for (int type = 0; type < VYST::MeasurementTypeCount; ++type) {
        const auto key = VYST::MeasurementType(type);
        // Before the first raw-average measurement every type shows its "-" line.
        if (averages && averages->m_average.contains(key))
            text += QStringLiteral("RawAvg-%1   %2\n").arg(type).arg(averages->average(key));
        else
            text += QStringLiteral("RawAvg-%1  -\n").arg(type);
    }
    return text;
}

QString VYRManualTestStatus::line(const QString& label, const QString& value)
{
    // isNull, not isEmpty, marks a failed read.
    return label + (value.isNull() ? QStringLiteral("\tERR\n") : QStringLiteral("\t%1\n").arg(value));
}

QString VYRManualTestStatus::onOff(bool on)
{
    return on ? tr("On") : tr("Off");
}
