/*
 * Converts one bench device entry between its in-memory form and a JSON object. toJson writes
 * every chip field, adds "attached" only when it is false and "fault" only when one is set.
 * fromJson first lets VirtualBenchSchema check key names and JSON types, then checks the ranges
 * that depend on the chip type while filling a scratch entry, so the caller's entry changes only
 * once every check has passed. The "fault" object is parsed by VirtualBenchFault.
 */
#include "emulator/VirtualBenchEntry.h"

#include "emulator/VirtualBenchSchema.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiDeviceInfoNode.h"
#include "usb/USBFtdiEepromStrings.h"

#include <QJsonValue>

namespace {

// Stores the message when the caller gave a place for it and returns false, so a check can report
// and give up in one return.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// JSON numbers are doubles: accept only whole numbers that fit 32 bits unsigned.
bool readUnsigned(const QJsonObject& object, const char* key, quint32& value, bool required)
{
    const QJsonValue json = object.value(QLatin1String(key));
    // A missing optional key passes and leaves `value` as it was, so an absent "deviceId" keeps
    // the default 0.
    if (json.isUndefined())
        return !required;
    const double number = json.toDouble(-1);
    // The round trip through quint64 rejects fractions: 273.5 becomes 273, which differs from
    // 273.5. Anything above 4294967295 is refused before that cast.
    if (!json.isDouble() || number < 0 || number > 4294967295.0 || number != double(quint64(number)))
        return false;
    value = quint32(number);
    return true;
}

} // namespace

QJsonObject VirtualBenchEntry::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("chipType"), qint64(chipType));
    object.insert(QStringLiteral("serial"), serial);
    object.insert(QStringLiteral("description"), description);
    object.insert(QStringLiteral("location"), qint64(locationId));
    object.insert(QStringLiteral("deviceId"), qint64(deviceId));
    object.insert(QStringLiteral("eepromBlank"), eepromBlank);
    // Written only when false; fromJson reads a missing "attached" as true.
    if (!attached)
        object.insert(QStringLiteral("attached"), false);
    object.insert(QStringLiteral("model"), model);
    // A missing "fault" reads back as an empty object, which VirtualBenchFault parses as no fault.
    if (fault.isSet())
        object.insert(QStringLiteral("fault"), fault.toJson());
    return object;
}

bool VirtualBenchEntry::fromJson(const QJsonObject& object, VirtualBenchEntry& entry, QString* error)
{
    VirtualBenchEntry parsed;
    if (!VirtualBenchSchema::checkEntry(object, error))
        return false;
    // Only chip types 5, 6, 8 and 9 are accepted. A fractional or negative number fails inside
    // readUnsigned and gets the same message.
    if (!readUnsigned(object, "chipType", parsed.chipType, true) ||
        (parsed.chipType != USBFtdiChipType::RSeries && parsed.chipType != USBFtdiChipType::DualHighSpeed &&
         parsed.chipType != USBFtdiChipType::HighSpeedFifo && parsed.chipType != USBFtdiChipType::XSeries))
        return fail(error, QStringLiteral("\"chipType\" must be 5, 6, 8 or 9"));
    if (!readUnsigned(object, "location", parsed.locationId, true))
        return fail(error, QStringLiteral("\"location\" must be a number"));
    if (!readUnsigned(object, "deviceId", parsed.deviceId, false))
        return fail(error, QStringLiteral("\"deviceId\" must be a number"));

    // What the EEPROM holds; the list rows add a channel suffix on the dual-channel chip.
    const bool dual = parsed.chipType == USBFtdiChipType::DualHighSpeed;
    const int maxSerial = USBFtdiEepromStrings::MaxSerial - (dual ? 1 : 0);
    // With a description size D, a single-channel chip allows D - 1 characters and the dual chip D
    // - 3. The serial loses one character on the dual chip.
    const int maxDescription = USBFtdiDeviceInfoNode::DescriptionSize - 1 - (dual ? 2 : 0);
    parsed.serial = object.value(QStringLiteral("serial")).toString();
    // The serial may not be empty, but the description may.
    if (parsed.serial.isEmpty() || parsed.serial.size() > maxSerial)
        return fail(error, QStringLiteral("\"serial\" must have 1 to %1 characters").arg(maxSerial));
    parsed.description = object.value(QStringLiteral("description")).toString();
    if (parsed.description.size() > maxDescription)
        return fail(error,
                    QStringLiteral("\"description\" must have at most %1 characters").arg(maxDescription));
    parsed.eepromBlank = object.value(QStringLiteral("eepromBlank")).toBool(false);
    parsed.attached = object.value(QStringLiteral("attached")).toBool(true);
    parsed.model = object.value(QStringLiteral("model")).toObject();
    const QJsonValue fault = object.value(QStringLiteral("fault"));
    if (!fault.isUndefined() && !fault.isObject())
        return fail(error, QStringLiteral("\"fault\" must be an object"));
    if (!VirtualBenchFault::fromJson(fault.toObject(), parsed.fault, error))
        return false;
    // The caller's entry is written only here, after every check.
    entry = parsed;
    return true;
}
