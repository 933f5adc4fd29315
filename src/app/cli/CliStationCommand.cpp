/*
 * Implements the station command. It opens a CliStationSession, which chooses and connects the
 * test station, and then reads the station's system measurements. Identity, supply readings,
 * calibration state and the scale and offset for each measurement type are collected into a
 * CliReport. Each entry pairs a label and display text with a JSON key and a raw value, and the
 * report prints as text or, with --json, as JSON. The session is a local, so the station is
 * disconnected when run returns.
 */
#include "app/cli/CliStationCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliMeasureCommand.h"
#include "app/cli/CliReport.h"
#include "app/cli/CliStationSession.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationSystemMeasurements.h"

#include <QJsonObject>

QString CliStationCommand::name() const
{
    return QStringLiteral("station");
}

QString CliStationCommand::summary() const
{
    return QStringLiteral("connect the test station and show its calibration and system measurements");
}

QList<QCommandLineOption> CliStationCommand::options() const
{
    return {CliReport::jsonOption()};
}

int CliStationCommand::run(CliContext& context)
{
    CliStationSession session(context);
    // connect has already written its failure, so only the exit code is returned here.
    if (!session.connect())
        return CliDeviceOrFileError;
    VYRTestStation& station = *session.station();
    VYRTestStationSystemMeasurements system;
    // A failed read ends the command before any part of the report is written.
    const DeviceResult result = station.readSystemMeasurements(system);
    if (!result.isOk())
        return context.fail(result.message());

    const FirmwareVersion firmware = station.firmwareVersion();
    const QString version = firmware.text();
    const QString date = station.manufactureDate().toString(Qt::ISODate);
    CliReport report(22);
    report.add(QStringLiteral("Serial number"), station.serialNumber().fullText(),
               QStringLiteral("serialNumber"), station.serialNumber().fullText());
    report.add(QStringLiteral("Firmware version"), version, QStringLiteral("firmwareVersion"), version);
    report.add(QStringLiteral("Firmware date"), date, QStringLiteral("firmwareDate"), date);
    report.add(QStringLiteral("Bootloader"), station.bootloaderText(), QStringLiteral("bootloader"),
               station.bootloaderText());
    // The display text is rounded, volts to three decimals and milliamps to whole numbers, while
    // the JSON field keeps the unrounded reading.
    report.add(QStringLiteral("Supply voltage"), QStringLiteral("%1 V").arg(system.supplyVoltage, 0, 'f', 3),
               QStringLiteral("supplyVoltageV"), system.supplyVoltage);
    report.add(QStringLiteral("Supply current"), QStringLiteral("%1 mA").arg(system.supplyCurrent, 0, 'f', 0),
               QStringLiteral("supplyCurrentMa"), system.supplyCurrent);
    report.add(QStringLiteral("External 5 V"), QStringLiteral("%1 V").arg(system.external5V, 0, 'f', 3),
               QStringLiteral("external5VV"), system.external5V);
    report.add(QStringLiteral("Supply"), system.supplyOn ? QStringLiteral("on") : QStringLiteral("off"),
               QStringLiteral("supplyOn"), system.supplyOn);
    report.add(QStringLiteral("Current limit"),
               system.currentLimitActive ? QStringLiteral("active") : QStringLiteral("inactive"),
               QStringLiteral("currentLimitActive"), system.currentLimitActive);
    const VYRTestStationCalibration calibration = station.calibration();
    const QString state = VYRTestStationCalibration::stateText(calibration.state());
    // Only the text output adds the explanation for an uncalibrated station; the calibrationState
    // field holds the bare state text.
    report.add(QStringLiteral("Calibration state"),
               calibration.state() == VYRTestStationCalibration::State::NotCalibrated
                   ? state + QStringLiteral(" - ") + VYRTestStationCalibration::notCalibratedText()
                   : state,
               QStringLiteral("calibrationState"), state);
    report.addLine(QStringLiteral("Calibration:"));
    QJsonObject calibrationJson;
    // Each measurement type gets one indented line and one JSON entry. The entry is keyed by the
    // name CliMeasureCommand uses for that type index and holds the scale and the offset.
    for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
        const auto type = static_cast<VYST::MeasurementType>(i);
        report.addLine(QStringLiteral("  ") + VYST::measurementTypeText(type).leftJustified(20) +
                       QStringLiteral("scale %1, offset %2")
                           .arg(calibration.scaleFactor(type), 3)
                           .arg(calibration.zeroOffset(type), 4));
        calibrationJson.insert(
            CliMeasureCommand::typeName(i),
            QJsonObject{{"scale", calibration.scaleFactor(type)}, {"offset", calibration.zeroOffset(type)}});
    }
    report.addField(QStringLiteral("calibration"), calibrationJson);
    report.write(context.out(), context.options().hasOption(QStringLiteral("--json")));
    return CliSuccess;
}
