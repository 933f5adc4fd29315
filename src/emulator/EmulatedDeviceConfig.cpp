/*
 * Reads an emulated device's description from the model object of a bench entry and writes it back
 * with every key present. Reading starts from the struct's defaults and overrides them key by key,
 * so a missing or wrongly typed key leaves the default. Some defaults derive from other fields:
 * product and revision come from the serial text, memory size from the page size, and the UI erase
 * time from product and revision. Numbers that size memory or time are clamped so a bench file
 * cannot request more than the caps.
 */
#include "emulator/EmulatedDeviceConfig.h"

#include <QJsonArray>

namespace {

// Each record takes exactly four numbers: missing ones read as 0 and any beyond the fourth are
// dropped.
QList<EmulatedDeviceConfig::Record> recordsFromJson(const QJsonArray& array)
{
    QList<EmulatedDeviceConfig::Record> records;
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        EmulatedDeviceConfig::Record record;
        record.name = object.value(QStringLiteral("name")).toString();
        const QJsonArray numbers = object.value(QStringLiteral("numbers")).toArray();
        for (int i = 0; i < 4; ++i)
            record.numbers.append(numbers.at(i).toInt());
        records.append(record);
    }
    return records;
}

// Writes the numbers as stored, so a record read by recordsFromJson always comes back with four.
QJsonArray recordsToJson(const QList<EmulatedDeviceConfig::Record>& records)
{
    QJsonArray array;
    for (const auto& record : records) {
        QJsonArray numbers;
        for (int n : record.numbers)
            numbers.append(n);
        array.append(
            QJsonObject{{QStringLiteral("name"), record.name}, {QStringLiteral("numbers"), numbers}});
    }
    return array;
}
} // namespace

// Example: "ZVAB05102" gives product 51 and revision 2. Shorter or non-"ZV" texts leave both
// outputs untouched; a non-numeric slice sets that output to 0 and returns false.
bool EmulatedDeviceConfig::productFromSerial(const QString& serial, int& product, int& revision)
{
    if (serial.size() < 9 || !serial.startsWith(QLatin1String("ZV"), Qt::CaseInsensitive))
        return false;
    bool productOk = false;
    bool revisionOk = false;
    product = serial.mid(4, 3).toInt(&productOk);
    revision = serial.mid(7, 2).toInt(&revisionOk);
    return productOk && revisionOk;
}

EmulatedDeviceConfig EmulatedDeviceConfig::fromJson(const QJsonObject& model, const QString& chipSerial)
{
    EmulatedDeviceConfig config;
    config.kind = model.value(QStringLiteral("kind")).toString(config.kind);
    config.infoSerial = model.value(QStringLiteral("infoSerial")).toString(chipSerial);
    // The result is ignored: on an unparsable serial the numbers stay 0. Running this first lets
    // explicit "product" and "revision" keys below take precedence.
    productFromSerial(config.infoSerial, config.productNumber, config.revisionNumber);
    config.productNumber = model.value(QStringLiteral("product")).toInt(config.productNumber);
    config.revisionNumber = model.value(QStringLiteral("revision")).toInt(config.revisionNumber);
    // A missing key reads as "1.0"; "2" gives 2.0, since the absent minor part converts to 0.
    const QStringList firmware =
        model.value(QStringLiteral("firmware")).toString(QStringLiteral("1.0")).split('.');
    config.firmwareMajor = firmware.value(0).toInt();
    config.firmwareMinor = firmware.value(1).toInt();
    config.infoLayout = model.value(QStringLiteral("infoLayout")).toInt(config.infoLayout);
    // Clamped to the range of the two size bytes the bootloader reports.
    config.pageSize = qBound(0, model.value(QStringLiteral("pageSize")).toInt(config.pageSize), 0xFFFF);
    config.extendedInfo = model.value(QStringLiteral("extendedInfo")).toBool(config.extendedInfo);
    config.bootloaderText = model.value(QStringLiteral("bootloaderText")).toString();
    const QDate date =
        QDate::fromString(model.value(QStringLiteral("manufactureDate")).toString(), Qt::ISODate);
    // A missing or unparsable date keeps the default.
    if (date.isValid())
        config.manufactureDate = date;
    config.extraNumber = model.value(QStringLiteral("extraNumber")).toInt();
    config.records = recordsFromJson(model.value(QStringLiteral("records")).toArray());
    const QByteArray trailer =
        QByteArray::fromHex(model.value(QStringLiteral("pageTrailer")).toString().toLatin1());
    // An empty result (key missing or no hex) keeps the two 0xFF bytes.
    if (!trailer.isEmpty())
        config.pageTrailer = trailer;
    // A memory of page size 0 is laid out in pages of 256 bytes (EmulatedDeviceMemory).
    const qint64 flash =
        qint64(FlashSectors) * PagesPerSector * (config.pageSize > 0 ? config.pageSize : 256);
    // Page size 256 gives 256 × 256 × 256 = 16 MiB; page size 4096 would give 256 MiB, so the cap
    // of 64 MiB applies.
    const int defaultMemory = int(qMin<qint64>(flash, MaximumMemory));
    config.memorySize =
        qBound(0, model.value(QStringLiteral("memorySize")).toInt(defaultMemory), MaximumMemory);
    config.uiMemorySize =
        qBound(0, model.value(QStringLiteral("uiMemorySize")).toInt(config.uiMemorySize), MaximumMemory);
    // Only the default changes for product 51 revision 2; an explicit "uiEraseMs" still wins,
    // within 0..MaximumEraseMs.
    const bool shortUiErase = config.productNumber == 51 && config.revisionNumber == 2;
    config.uiEraseMs =
        qBound(0, model.value(QStringLiteral("uiEraseMs")).toInt(shortUiErase ? 2000 : config.uiEraseMs),
               MaximumEraseMs);
    config.tableEraseMs =
        qBound(0, model.value(QStringLiteral("tableEraseMs")).toInt(config.tableEraseMs), MaximumEraseMs);
    // Stored unparsed; the deviation and station readers interpret them.
    config.deviations = model.value(QStringLiteral("deviations")).toObject();
    config.faults = model.value(QStringLiteral("faults")).toObject();
    config.fixture = model.value(QStringLiteral("fixture")).toString();
    return config;
}

// Every key is written, so reading this object back reproduces the config; the trailer is written
// as lowercase hex and the date as ISO text.
QJsonObject EmulatedDeviceConfig::toJson() const
{
    return QJsonObject{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("infoSerial"), infoSerial},
        {QStringLiteral("product"), productNumber},
        {QStringLiteral("revision"), revisionNumber},
        {QStringLiteral("firmware"), QStringLiteral("%1.%2").arg(firmwareMajor).arg(firmwareMinor)},
        {QStringLiteral("infoLayout"), infoLayout},
        {QStringLiteral("pageSize"), pageSize},
        {QStringLiteral("extendedInfo"), extendedInfo},
        {QStringLiteral("bootloaderText"), bootloaderText},
        {QStringLiteral("manufactureDate"), manufactureDate.toString(Qt::ISODate)},
        {QStringLiteral("extraNumber"), extraNumber},
        {QStringLiteral("records"), recordsToJson(records)},
        {QStringLiteral("pageTrailer"), QString::fromLatin1(pageTrailer.toHex())},
        {QStringLiteral("memorySize"), memorySize},
        {QStringLiteral("uiMemorySize"), uiMemorySize},
        {QStringLiteral("uiEraseMs"), uiEraseMs},
        {QStringLiteral("tableEraseMs"), tableEraseMs},
        {QStringLiteral("deviations"), deviations},
        {QStringLiteral("faults"), faults},
        {QStringLiteral("fixture"), fixture},
    };
}
