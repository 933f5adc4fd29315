/*
 * Implements the "info" command. It connects through CliVYRSession and reads the page size under
 * CliVYRSession::guarded. It then fills one CliReport with the device's identity, its firmware,
 * the traits' classification and the page size, and writes it as aligned text or, with --json, as
 * JSON. The exit is 1 when the connection fails or the page size read gives no ok result, and 0
 * otherwise.
 */
#include "app/cli/CliInfoCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliReport.h"
#include "app/cli/CliVYRSession.h"
#include "device/DeviceDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

#include <QJsonArray>

QString CliInfoCommand::name() const
{
    return QStringLiteral("info");
}

QString CliInfoCommand::summary() const
{
    return QStringLiteral("connect a VYR device and show what it reports");
}

QString CliInfoCommand::classificationText(int classification)
{
    // Any value that is none of the three supported cases, NotSupported included, reads "not
    // supported".
    switch (classification) {
    case DeviceITraits::Supported:
        return QStringLiteral("supported");
    case DeviceITraits::NewerFirmware:
        return QStringLiteral("supported, firmware newer than the newest known");
    case DeviceITraits::OlderFirmware:
        return QStringLiteral("supported, firmware older than the newest known");
    default:
        return QStringLiteral("not supported");
    }
}

QList<QCommandLineOption> CliInfoCommand::options() const
{
    return {CliReport::jsonOption()};
}

int CliInfoCommand::run(CliContext& context)
{
    CliVYRSession session(context);
    if (!session.connect(false))
        return CliDeviceOrFileError;
    const std::shared_ptr<VYRDevice> device = session.device();
    quint16 pageSize = 0;
    // Only the page size read goes through guarded, and the lambda itself returns a default
    // DeviceResult. A result that is not ok ends the command through context.fail before anything
    // is reported.
    const DeviceResult result = CliVYRSession::guarded([&] {
        pageSize = device->getPageSize();
        return DeviceResult();
    });
    if (!result.isOk())
        return context.fail(result.message());

    const QPair<int, int> key = device->productKey();
    const DeviceDescriptor descriptor(key.first, key.second);
    const FirmwareVersion firmware = device->firmwareVersion();
    const QString version = firmware.text();
    CliReport report(18);
    report.add(QStringLiteral("Serial number"), device->serialNumber().fullText(),
               QStringLiteral("serialNumber"), device->serialNumber().fullText());
    const QString model = VYRApplicationRegistry::getModelName(descriptor);
    report.add(QStringLiteral("Model"), model, QStringLiteral("model"), model);
    report.add(QStringLiteral("Product key"), QStringLiteral("(%1, %2)").arg(key.first).arg(key.second),
               QStringLiteral("productKey"), QJsonArray{key.first, key.second});
    report.add(QStringLiteral("Firmware version"), version, QStringLiteral("firmwareVersion"), version);
    const QString date = device->manufactureDate().toString(Qt::ISODate);
    report.add(QStringLiteral("Firmware date"), date, QStringLiteral("firmwareDate"), date);
    report.add(QStringLiteral("Bootloader"), device->bootloaderText(), QStringLiteral("bootloader"),
               device->bootloaderText());
    // The classification is given only the product key and the firmware's major version.
    const int classification = session.traits().classify(descriptor, firmware.majorVersion);
    report.add(QStringLiteral("Classification"), classificationText(classification),
               QStringLiteral("classification"), classificationText(classification));
    // JSON-only field: true for every classification except NotSupported, so newer and older
    // firmware both count as supported.
    report.addField(QStringLiteral("supported"), classification != DeviceITraits::NotSupported);
    report.add(QStringLiteral("Page size"), QStringLiteral("%1 bytes").arg(pageSize),
               QStringLiteral("pageSizeBytes"), pageSize);
    // --json picks JSON output over the aligned text.
    report.write(context.out(), context.options().hasOption(QStringLiteral("--json")));
    return CliSuccess;
}
