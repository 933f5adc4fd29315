/*
 * Lists the devices from context.devices() either as an aligned text table or as one JSON object
 * whose "devices" array has one entry per device. Both forms take the model and product key from
 * the serial number and write the device id the same way. A missing model or invalid serial shows
 * "-" in the table and null in JSON. An unmatched --device fails, while an empty list without it
 * succeeds.
 */
#include "app/cli/CliDevicesCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliReport.h"
#include "device/DeviceSerialNumber.h"
#include "teststation/VYRDeviceModelName.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVector>
#include <algorithm>

namespace {

QStringList rowOf(const Device& device)
{
    const DeviceSerialNumber serial(device.serialNumber());
    // The product key prints as a pair, e.g. "(12, 3)", and only for a serial number that parses
    // as valid.
    const QString key =
        serial.isValid()
            ? QStringLiteral("(%1, %2)").arg(serial.productKey().first).arg(serial.productKey().second)
            : QStringLiteral("-");
    const QString model = VYRDeviceModelName::of(device.serialNumber());
    return {device.serialNumber(),
            model.isEmpty() ? QStringLiteral("-") : model,
            device.description(),
            QStringLiteral("0x%1").arg(device.deviceId(), 8, 16, QLatin1Char('0')),
            QString::number(device.sockets().size()),
            key};
}

QJsonObject jsonOf(const Device& device)
{
    const DeviceSerialNumber serial(device.serialNumber());
    const QPair<int, int> key = serial.productKey();
    const QString model = VYRDeviceModelName::of(device.serialNumber());
    return {{"serialNumber", device.serialNumber()},
            {"model", model.isEmpty() ? QJsonValue() : QJsonValue(model)},
            {"description", device.description()},
            {"deviceId", QStringLiteral("0x%1").arg(device.deviceId(), 8, 16, QLatin1Char('0'))},
            {"sockets", device.sockets().size()},
            {"productKey", serial.isValid() ? QJsonValue(QJsonArray{key.first, key.second}) : QJsonValue()}};
}

void printTable(QTextStream& out, const QList<QStringList>& rows)
{
    // Rows always start with the header, so first() is never taken on an empty list and the header
    // fixes the column count.
    QVector<int> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row.at(i).size());
    }
    for (const QStringList& row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row.at(i).leftJustified(widths[i] + 2) : row.at(i);
        out << line << '\n';
    }
}

} // namespace

QString CliDevicesCommand::name() const
{
    return QStringLiteral("devices");
}

QString CliDevicesCommand::summary() const
{
    return QStringLiteral(
        "list the attached devices: serial number, model, description, device id, sockets, product key");
}

QList<QCommandLineOption> CliDevicesCommand::options() const
{
    return {CliReport::jsonOption()};
}

int CliDevicesCommand::run(CliContext& context)
{
    const USBDeviceList::DeviceList devices = context.devices();
    // Only a named device that is absent fails; with no --device, an empty list is reported below
    // as success.
    if (devices.isEmpty() && !context.options().deviceSerial.isEmpty())
        return context.missingSerial(context.options().deviceSerial);
    // JSON is checked before the empty case, so no devices gives {"devices": []} rather than the
    // text note.
    if (context.options().hasOption(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const auto& pDevice : devices)
            list.append(jsonOf(*pDevice));
        CliReport::writeJson(context.out(), QJsonObject{{"devices", list}});
        return CliSuccess;
    }
    if (devices.isEmpty()) {
        context.out() << "No devices found." << Qt::endl;
        return CliSuccess;
    }
    QList<QStringList> rows{{"SERIAL NUMBER", "MODEL", "DESCRIPTION", "DEVICE ID", "SOCKETS", "PRODUCT KEY"}};
    for (const auto& pDevice : devices)
        rows << rowOf(*pDevice);
    printTable(context.out(), rows);
    // The table lines end in '\n' without a flush, so the stream is flushed once here.
    context.out().flush();
    return CliSuccess;
}
