#pragma once

#include <QCoreApplication>
#include <QString>

class VYRTestInfo;
class VYRTestStationCalibration;
class VYRTestStationRawAverage;
class VYRTestStationSystemMeasurements;

// The texts of the manual test tab's status panel: one line per value, its label, a tab
// character and the value; "\tERR\n" after each label when the read failed.
class VYRManualTestStatus
{
    Q_DECLARE_TR_FUNCTIONS(VYRManualTestStatus)

public:
    // Every label of both parts, for the panel to measure.
    static QStringList labels();
    // The device under test's status record, or the error form when `info` is null.
    static QString dutText(const VYRTestInfo* info);
    // The station's system record (the error form when null), then its calibration and the
    // last raw averages, each type without a value in its "-" form.
    static QString stationText(const VYRTestStationSystemMeasurements* system,
                               const VYRTestStationCalibration& calibration,
                               const VYRTestStationRawAverage* averages);

private:
    static QStringList dutLabels();
    static QStringList stationLabels();
    static QString line(const QString& label, const QString& value);
    static QString onOff(bool on);
};
