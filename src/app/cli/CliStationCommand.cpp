#include "app/cli/CliStationCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliStationSession.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationSystemMeasurements.h"

QString CliStationCommand::name() const
{
    return QStringLiteral("station");
}

QString CliStationCommand::summary() const
{
    return QStringLiteral("connect the test station and show its calibration and system measurements");
}

int CliStationCommand::run(CliContext& context)
{
    CliStationSession session(context);
    if (!session.connect())
        return CliDeviceOrFileError;
    VYRTestStation& station = *session.station();
    VYRTestStationSystemMeasurements system;
    const DeviceResult result = station.readSystemMeasurements(system);
    if (!result.isOk())
        return context.fail(result.message());

    QTextStream& out = context.out();
    const FirmwareVersion firmware = station.firmwareVersion();
    const auto row = [&out](const QString& label, const QString& value) {
        out << (label + QLatin1Char(':')).leftJustified(22) << value << '\n';
    };
    row(QStringLiteral("Serial number"), station.serialNumber().fullText());
    row(QStringLiteral("Firmware version"), firmware.text());
    row(QStringLiteral("Firmware date"), station.manufactureDate().toString(Qt::ISODate));
    row(QStringLiteral("Bootloader"), station.bootloaderText());
    row(QStringLiteral("Supply voltage"), QStringLiteral("%1 V").arg(system.supplyVoltage, 0, 'f', 3));
    row(QStringLiteral("Supply current"), QStringLiteral("%1 mA").arg(system.supplyCurrent, 0, 'f', 0));
    row(QStringLiteral("External 5 V"), QStringLiteral("%1 V").arg(system.external5V, 0, 'f', 3));
    row(QStringLiteral("Supply"), system.supplyOn ? QStringLiteral("on") : QStringLiteral("off"));
    row(QStringLiteral("Current limit"),
        system.currentLimitActive ? QStringLiteral("active") : QStringLiteral("inactive"));
    out << "Calibration:\n";
    const VYRTestStationCalibration calibration = station.calibration();
    for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
        const auto type = static_cast<VYST::MeasurementType>(i);
        out << "  " << VYST::measurementTypeText(type).leftJustified(20)
            << QStringLiteral("scale %1, offset %2")
                   .arg(calibration.scaleFactor(type), 3)
                   .arg(calibration.zeroOffset(type), 4)
            << '\n';
    }
    out.flush();
    return CliSuccess;
}
