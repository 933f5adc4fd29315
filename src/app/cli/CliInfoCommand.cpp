#include "app/cli/CliInfoCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliVYRSession.h"
#include "device/DeviceDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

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

int CliInfoCommand::run(CliContext& context)
{
    CliVYRSession session(context);
    if (!session.connect(false))
        return CliDeviceOrFileError;
    const std::shared_ptr<VYRDevice> device = session.device();
    quint16 pageSize = 0;
    const DeviceResult result = CliVYRSession::guarded([&] {
        pageSize = device->getPageSize();
        return DeviceResult();
    });
    if (!result.isOk())
        return context.fail(result.message());

    const QPair<int, int> key = device->productKey();
    const DeviceDescriptor descriptor(key.first, key.second);
    const FirmwareVersion firmware = device->firmwareVersion();
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("Serial number"), device->serialNumber().fullText()},
        {QStringLiteral("Model"), VYRApplicationRegistry::getModelName(descriptor)},
        {QStringLiteral("Product key"), QStringLiteral("(%1, %2)").arg(key.first).arg(key.second)},
        {QStringLiteral("Firmware version"), firmware.text()},
        {QStringLiteral("Firmware date"), device->manufactureDate().toString(Qt::ISODate)},
        {QStringLiteral("Bootloader"), device->bootloaderText()},
        {QStringLiteral("Classification"),
         classificationText(session.traits().classify(descriptor, firmware.majorVersion))},
        {QStringLiteral("Page size"), QStringLiteral("%1 bytes").arg(pageSize)},
    };
    for (const auto& row : rows)
        context.out() << (row.first + QLatin1Char(':')).leftJustified(18) << row.second << '\n';
    context.out().flush();
    return CliSuccess;
}
