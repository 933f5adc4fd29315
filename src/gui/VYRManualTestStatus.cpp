#include "gui/VYRManualTestStatus.h"

#include "vyr/VYRTestInfo.h"

#include <QStringList>

namespace {
QString fixed(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace

QString VYRManualTestStatus::dutText(const VYRTestInfo* info)
{
    const QStringList labels{tr("Test state:"),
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

QString VYRManualTestStatus::line(const QString& label, const QString& value)
{
    return label + (value.isNull() ? QStringLiteral("\tERR\n") : QStringLiteral("\t%1\n").arg(value));
}

QString VYRManualTestStatus::onOff(bool on)
{
    return on ? tr("On") : tr("Off");
}
