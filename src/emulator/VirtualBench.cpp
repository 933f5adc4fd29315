/*
 * Keeps the virtual bench described by bench.json in a directory. openDirectory writes a default
 * bench there when the file is absent, readFile and fromJson parse and check an existing one, and
 * save writes it back through QSaveFile. createBus turns the entries into virtual chips on a
 * USBVirtualBus, adding the model registered for each entry's kind and its configured fault, then
 * passes all chips to the test fixture. When a chip's EEPROM is written, saveIdentity re-reads the
 * file and records that entry's new serial and description, one write at a time.
 */
#include "emulator/VirtualBench.h"

#include "emulator/EmulatedTestFixture.h"
#include "emulator/VirtualBenchModelRegistry.h"
#include "emulator/VirtualBenchSchema.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

namespace {

// fromJson refuses any file whose "version" differs from this.
constexpr int FormatVersion = 1;

struct DefaultDevice
{
    quint32 chipType;
    const char* serial;
    quint32 location;
    const char* kind;
    const char* firmware;
    int infoLayout;
    const char* date;
};

// One device per VYR model, the test station and a foreign chip. Layout-1 information pages
// need an "A" board serial number; the others use layout 2. The two models with a test mode
// (VYR-D HW2, VYR-C-S) sit on X-series chips, whose EEPROM the test mode reconfigures.
// The VYR-C comes first: the programs tab connects the first device listed, and its program
// table both uploads and reads back.
const DefaultDevice s_defaultDevices[] = {
    {USBFtdiChipType::HighSpeedFifo, "ZVBH016010005", 0x0110, "vyr", "2.3", 2, "2021-11-30"}, // VYR-C
    {USBFtdiChipType::RSeries, "ZVAH009010001", 0x0111, "vyr", "1.5", 1, "2019-03-14"},       // VYR-A HW1
    {USBFtdiChipType::RSeries, "ZVAH009020002", 0x0112, "vyr", "2.1", 1, "2020-06-02"},       // VYR-A HW2
    {USBFtdiChipType::XSeries, "ZVAH009030003", 0x0113, "vyr", "3.0", 1, "2022-01-20"},       // VYR-A HW3
    {USBFtdiChipType::XSeries, "ZVBH032010004", 0x0114, "vyr", "1.2", 2, "2021-09-08"},       // VYR-B
    {USBFtdiChipType::XSeries, "ZVCH016020006", 0x0116, "vyr", "1.1", 2, "2023-02-17"},       // VYR-C-S
    {USBFtdiChipType::RSeries, "ZVDH051010007", 0x0117, "vyr", "1.3", 2, "2022-05-05"},       // VYR-D HW1
    {USBFtdiChipType::XSeries, "ZVDH051020008", 0x0118, "vyr", "1.4", 2, "2023-08-22"},       // VYR-D HW2
    {USBFtdiChipType::XSeries, "ZVAH070010009", 0x0119, "vyr", "1.0", 1, "2024-04-11"},       // VYR-E
    {USBFtdiChipType::DualHighSpeed, "ZVBH067010001", 0x0120, "teststation", "1.0", 2, "2020-10-01"},
};

// Every default entry gets a 256-byte page size. Only the kind changes anything else:
// "teststation" selects the station description and bootloader text.
VirtualBenchEntry defaultEntry(const DefaultDevice& device)
{
    const bool station = QLatin1String(device.kind) == QLatin1String("teststation");
    VirtualBenchEntry entry;
    entry.chipType = device.chipType;
    entry.serial = QLatin1String(device.serial);
    entry.description = station ? QStringLiteral("VYR Test Station") : QStringLiteral("Lumen device");
    entry.locationId = device.location;
    entry.model = QJsonObject{
        {"kind", QLatin1String(device.kind)},
        {"firmware", QLatin1String(device.firmware)},
        {"infoLayout", device.infoLayout},
        {"pageSize", 256},
        {"bootloaderText",
         station ? QStringLiteral("VYR Test Station Boot") : QStringLiteral("VYR Bootloader")},
        {"manufactureDate", QLatin1String(device.date)},
    };
    return entry;
}

// Returns false so callers can write return fail(...); a null error means the caller wants only
// the result.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Where the host places a chip: a dual-channel chip's two rows share the location but for its
// low four bits, so it takes that whole block.
quint32 placeOf(const VirtualBenchEntry& entry)
{
    // For example, dual chips at 0x0120 and 0x0125 both map to place 0x0120. Any other chip keeps
    // its exact location.
    return entry.chipType == USBFtdiChipType::DualHighSpeed ? entry.locationId & ~0xFu : entry.locationId;
}

// Two chips in one place would merge into one unusable device in the host's list.
bool checkPlaces(const QList<VirtualBenchEntry>& entries, QString* error)
{
    // Maps each place to the first entry that took it. A later duplicate is reported with both
    // 1-based numbers.
    QHash<quint32, int> taken;
    for (int i = 0; i < entries.size(); ++i) {
        const quint32 place = placeOf(entries.at(i));
        if (taken.contains(place))
            return fail(error, QStringLiteral("device %1: \"location\" %2 is the place of device %3 "
                                              "(a dual-channel chip takes the 16 locations from "
                                              "a multiple of 16)")
                                   .arg(i + 1)
                                   .arg(entries.at(i).locationId)
                                   .arg(taken.value(place) + 1));
        taken.insert(place, i);
    }
    return true;
}

// Identity writes into chips' EEPROMs go into bench.json one at a time.
QMutex s_identityWriteMutex;

} // namespace

VirtualBench VirtualBench::defaultBench()
{
    VirtualBench bench;
    for (const DefaultDevice& device : s_defaultDevices)
        bench.m_entries.append(defaultEntry(device));
    // The foreign chip gets no model object, unlike the default devices.
    VirtualBenchEntry foreign;
    foreign.chipType = USBFtdiChipType::RSeries;
    foreign.serial = QStringLiteral("K7Q2M9PL");
    foreign.description = QStringLiteral("USB Serial Converter");
    foreign.locationId = 0x0130;
    bench.m_entries.append(foreign);
    return bench;
}

bool VirtualBench::openDirectory(const QString& directory, VirtualBench& bench, QString* error)
{
    const QString path = QDir(directory).filePath(QLatin1String(FileName));
    // Only a missing file leads to a default bench; a file that exists but is unreadable or
    // invalid is an error.
    if (!QFile::exists(path)) {
        if (!QDir().mkpath(directory))
            return fail(error, QStringLiteral("Cannot create bench directory %1").arg(directory));
        VirtualBench fresh = defaultBench();
        fresh.m_directory = directory;
        // The default is written before it is returned, so later opens and identity saves read it
        // from disk. If the write fails, bench is left unchanged.
        if (!fresh.save(error))
            return false;
        bench = fresh;
        return true;
    }
    return readFile(directory, bench, error);
}

bool VirtualBench::readFile(const QString& directory, VirtualBench& bench, QString* error)
{
    const QString path = QDir(directory).filePath(QLatin1String(FileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    // Parsed into a temporary, so bench is assigned only on success.
    VirtualBench loaded;
    QString reason;
    if (!fromJson(file.readAll(), loaded, &reason))
        return fail(error, QStringLiteral("%1: %2").arg(path, reason));
    loaded.m_directory = directory;
    bench = loaded;
    return true;
}

void VirtualBench::saveIdentity(const QString& directory, int index, const USBVirtualChip& chip)
{
    // What the file says now, not what it said at start: edits made meanwhile are kept.
    QMutexLocker lock(&s_identityWriteMutex);
    VirtualBench onDisk;
    QString error;
    // Read, change, write, all under the mutex. The index is checked against the current file
    // because entries may have been removed since the bus was built.
    if (readFile(directory, onDisk, &error) && index < onDisk.m_entries.size()) {
        VirtualBenchEntry& entry = onDisk.m_entries[index];
        entry.serial = chip.serial();
        entry.description = chip.description();
        entry.eepromBlank = false;
        if (onDisk.save(&error))
            return;
    }
    // An empty error means the file was read but no longer has an entry at this index.
    qWarning("%s", qPrintable(error.isEmpty()
                                  ? QStringLiteral("bench.json no longer lists device %1").arg(index + 1)
                                  : error));
}

QJsonDocument VirtualBench::toJson() const
{
    QJsonArray devices;
    for (const VirtualBenchEntry& entry : m_entries)
        devices.append(entry.toJson());
    QJsonObject root{{"version", FormatVersion}, {"devices", devices}};
    // linkModel is written only when true; fromJson reads an absent key as false, so the value
    // survives a round trip.
    if (m_linkModel)
        root.insert(QStringLiteral("linkModel"), true);
    return QJsonDocument(root);
}

bool VirtualBench::fromJson(const QByteArray& json, VirtualBench& bench, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(error, parseError.errorString());
    if (!document.isObject())
        return fail(error, QStringLiteral("the bench must be a JSON object"));
    const QJsonObject root = document.object();
    // Checks run in order: JSON syntax, object root, schema, version, each device, places, then
    // linkModel. The first failure decides the message.
    if (!VirtualBenchSchema::checkRoot(root, error))
        return false;
    if (root.value(QStringLiteral("version")).toInt() != FormatVersion)
        return fail(error,
                    QStringLiteral("unknown bench format (expected \"version\": %1)").arg(FormatVersion));
    const QJsonArray devices = root.value(QStringLiteral("devices")).toArray();
    VirtualBench parsed;
    for (int i = 0; i < devices.size(); ++i) {
        VirtualBenchEntry entry;
        QString reason;
        if (!VirtualBenchEntry::fromJson(devices.at(i).toObject(), entry, &reason))
            return fail(error, QStringLiteral("device %1: %2").arg(i + 1).arg(reason));
        parsed.m_entries.append(entry);
    }
    // Places are compared only after every entry has parsed, so error numbers refer to the file's
    // order.
    if (!checkPlaces(parsed.m_entries, error))
        return false;
    const QJsonValue linkModel = root.value(QStringLiteral("linkModel"));
    // An absent key means false; any non-boolean, such as the string "yes", is refused.
    if (!linkModel.isUndefined() && !linkModel.isBool())
        return fail(error, QStringLiteral("\"linkModel\" must be true or false"));
    parsed.m_linkModel = linkModel.toBool(false);
    bench = parsed;
    return true;
}

bool VirtualBench::save(QString* error) const
{
    const QString path = QDir(m_directory).filePath(QLatin1String(FileName));
    // QSaveFile replaces the file only on a successful commit, so a failed save leaves the
    // previous bench.json intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson().toJson()) < 0 || !file.commit())
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

std::shared_ptr<USBVirtualBus> VirtualBench::createBus() const
{
    auto pBus = std::make_shared<USBVirtualBus>();
    pBus->setLinkModel(m_linkModel);
    QList<std::shared_ptr<USBVirtualChip>> chips;
    for (int i = 0; i < m_entries.size(); ++i) {
        const VirtualBenchEntry& entry = m_entries.at(i);
        auto pChip = std::make_shared<USBVirtualChip>(entry.chipType, entry.serial, entry.description,
                                                      entry.locationId, entry.deviceId);
        pChip->setEepromBlank(entry.eepromBlank);
        // A kind with no registered factory leaves the chip without a device model.
        if (const VirtualBenchModelRegistry::Factory factory =
                VirtualBenchModelRegistry::factory(entry.modelKind()))
            factory(entry, *pChip, m_directory);
        // The fault is applied after the model has been attached to the chip.
        entry.fault.apply(pChip);
        // Identity writes are saved only when the bench has a directory; a defaultBench that was
        // never saved has none.
        if (!m_directory.isEmpty()) {
            // A weak pointer, so the observer stored in the chip does not keep the chip alive.
            // Once the chip is gone, the observer does nothing. The entry index i names the entry
            // to update in the file.
            std::weak_ptr<USBVirtualChip> pWeakChip = pChip;
            const QString directory = m_directory;
            pChip->setEepromObserver([directory, pWeakChip, i] {
                if (const auto pWritten = pWeakChip.lock())
                    saveIdentity(directory, i, *pWritten);
            });
        }
        pBus->plug(pChip);
        // Every chip is plugged into the bus; a detached entry is then marked unplugged.
        if (!entry.attached)
            pChip->setPlugged(false);
        chips << pChip;
    }
    // Called only after every chip has been built and plugged.
    EmulatedTestFixture::wireBench(chips);
    return pBus;
}
