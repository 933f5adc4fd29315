/*
 * Models one virtual chip: it owns one or two interface objects, reports each of them as an
 * enumeration row, and holds the EEPROM contents that set its identity. The program record and the
 * X-series block with its strings are two separate EEPROM views. Both views share one mutex with
 * the serial, the description and the blank flag. A successful write through either view clears
 * the blank flag and copies the written serial and description into the identity that row()
 * reports. The observer is then called after the lock is released.
 */
#include "usb/USBVirtualChip.h"

#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualInterface.h"

#include <QMutexLocker>

namespace {
// Channel suffixes, indexed by interface index; there are two, matching the most interfaces the
// constructor creates.
const char* const s_channelLetters[] = {"A", "B"};
} // namespace

// A deviceId of 0 selects defaultDeviceId(type) instead.
USBVirtualChip::USBVirtualChip(quint32 type, const QString& serial, const QString& description,
                               quint32 locationId, quint32 deviceId)
    : m_type(type)
    , m_deviceId(deviceId != 0 ? deviceId : defaultDeviceId(type))
    , m_locationId(locationId)
    , m_serial(serial)
    , m_description(description)
{
    // Only the dual-channel type gets two interfaces; every other type value, unknown ones
    // included, gets one.
    const int count = type == USBFtdiChipType::DualHighSpeed ? 2 : 1;
    for (int i = 0; i < count; ++i)
        m_interfaces.append(std::make_shared<USBVirtualInterface>());
    // Runs after the members are initialised, since the EEPROM image is built from the device id,
    // serial and description.
    initialiseEeprom();
}

quint32 USBVirtualChip::defaultDeviceId(quint32 type)
{
    switch (type) {
    case USBFtdiChipType::DualHighSpeed:
        return USBFtdiChipType::DualChannelDeviceId;
    case USBFtdiChipType::HighSpeedFifo:
        return 0x04036014;
    case USBFtdiChipType::XSeries:
        return 0x04036015;
    default:
        // Any type not listed above falls back to this id.
        return 0x04036001;
    }
}

void USBVirtualChip::initialiseEeprom()
{
    // The record layout version comes from the chip type; a version of 0 later makes checkRecord
    // answer NotSupported.
    m_record = USBFtdiProgramRecord::forVersion(USBFtdiChipType::programRecordVersion(m_type));
    // Only the low 16 bits of the device id go in, e.g. 0x12345678 gives 0x5678.
    m_record.productId = quint16(m_deviceId & 0xFFFF);
    m_record.strings.setManufacturer(QStringLiteral("FTDI"));
    m_record.strings.setManufacturerId(QStringLiteral("FT"));
    m_record.strings.setDescription(m_description);
    m_record.strings.setSerial(m_serial);
    // The X-series strings start as a copy, so both EEPROM views report the same identity until
    // one of them is written.
    m_xStrings = m_record.strings;
    // The pin set of normal operation.
    m_xBlock.setPinFunctions(USBFtdiXSeriesBlock::NormalPinFunctions);
    m_xBlock.setPinOptions(USBFtdiXSeriesBlock::NormalPinOptions);
}

QString USBVirtualChip::serial() const
{
    QMutexLocker lock(&m_mutex);
    return m_serial;
}

QString USBVirtualChip::description() const
{
    QMutexLocker lock(&m_mutex);
    return m_description;
}

std::shared_ptr<USBVirtualInterface> USBVirtualChip::interface(int index) const
{
    // An out-of-range index yields nullptr, so callers must check the result.
    return index >= 0 && index < m_interfaces.size() ? m_interfaces.at(index) : nullptr;
}

void USBVirtualChip::setHandler(int index, std::shared_ptr<USBVirtualIDeviceHandler> pHandler)
{
    // An invalid index is silently ignored.
    if (const auto pInterface = interface(index))
        pInterface->setHandler(std::move(pHandler));
}

USBFtdiDeviceInfoNode USBVirtualChip::row(int index) const
{
    USBFtdiDeviceInfoNode node;
    const std::shared_ptr<USBVirtualInterface> pInterface = interface(index);
    if (!pInterface || pInterface->isBusyElsewhere())
        return node; // id 0: not readable, as the driver shows an interface held elsewhere
    const bool dual = m_interfaces.size() > 1;
    node.flags = pInterface->handle() != 0 ? USBFtdiDeviceInfoNode::OpenedFlag : 0;
    node.type = m_type;
    node.id = m_deviceId;
    // With two interfaces the low 4 bits are replaced by index + 1: location 0x2130 gives 0x2131
    // for A and 0x2132 for B.
    node.locationId = dual ? (m_locationId & ~0xFu) | quint32(index + 1) : m_locationId;
    // Locked only from here on, since type, id and location are const and the interface locks
    // itself.
    QMutexLocker lock(&m_mutex);
    const QString letter = QLatin1String(s_channelLetters[index]);
    // E.g. serial "XY12" becomes "XY12A" and "XY12B", description "Board" becomes "Board A" and
    // "Board B"; a one-interface chip reports them unchanged.
    node.setSerialText(dual ? m_serial + letter : m_serial);
    node.setDescriptionText(dual ? m_description + QLatin1Char(' ') + letter : m_description);
    return node;
}

bool USBVirtualChip::isPlugged() const
{
    // The constructor always creates at least one interface, so first() has an element.
    return m_interfaces.first()->isPlugged();
}

void USBVirtualChip::setPlugged(bool plugged)
{
    for (const auto& pInterface : m_interfaces)
        pInterface->setPlugged(plugged);
}

void USBVirtualChip::setEepromBlank(bool blank)
{
    QMutexLocker lock(&m_mutex);
    m_eepromBlank = blank;
}

bool USBVirtualChip::isEepromBlank() const
{
    QMutexLocker lock(&m_mutex);
    return m_eepromBlank;
}

USBFtdiProgramRecord USBVirtualChip::programRecordContents() const
{
    QMutexLocker lock(&m_mutex);
    return m_record;
}

USBFtdiXSeriesBlock USBVirtualChip::xSeriesBlockContents() const
{
    QMutexLocker lock(&m_mutex);
    return m_xBlock;
}

USBFtdiEepromStrings USBVirtualChip::xSeriesStringsContents() const
{
    QMutexLocker lock(&m_mutex);
    return m_xStrings;
}

void USBVirtualChip::setEepromObserver(std::function<void()> observer)
{
    QMutexLocker lock(&m_mutex);
    m_eepromObserver = std::move(observer);
}

int USBVirtualChip::checkRecord(const USBFtdiProgramRecord& record) const
{
    const quint32 version = USBFtdiChipType::programRecordVersion(m_type);
    if (version == 0)
        return USBFtdiStatus::NotSupported;
    // The caller must prefill the signatures and the version, even for a read.
    if (record.signature1 != USBFtdiProgramRecord::Signature1 ||
        record.signature2 != USBFtdiProgramRecord::Signature2 || record.version != version)
        return USBFtdiStatus::InvalidParameter;
    return USBFtdiStatus::Ok;
}

int USBVirtualChip::readProgramRecord(USBFtdiProgramRecord& record) const
{
    const int status = checkRecord(record);
    if (status != USBFtdiStatus::Ok)
        return status;
    QMutexLocker lock(&m_mutex);
    // A blank EEPROM leaves the caller's record untouched.
    if (m_eepromBlank)
        return USBFtdiStatus::EepromNotProgrammed;
    record = m_record;
    return USBFtdiStatus::Ok;
}

int USBVirtualChip::programRecord(const USBFtdiProgramRecord& record)
{
    const int status = checkRecord(record);
    if (status != USBFtdiStatus::Ok)
        return status;
    {
        // Scoped so the mutex is released before eepromWritten, which locks it again; a default
        // QMutex is not recursive.
        QMutexLocker lock(&m_mutex);
        m_record = record;
    }
    eepromWritten(record.strings);
    return USBFtdiStatus::Ok;
}

int USBVirtualChip::readXSeries(USBFtdiXSeriesBlock& block, USBFtdiEepromStrings& strings) const
{
    // X-series access checks only the chip type, with no signature or version check.
    if (m_type != USBFtdiChipType::XSeries)
        return USBFtdiStatus::NotSupported;
    QMutexLocker lock(&m_mutex);
    if (m_eepromBlank)
        return USBFtdiStatus::EepromNotProgrammed;
    block = m_xBlock;
    strings = m_xStrings;
    return USBFtdiStatus::Ok;
}

int USBVirtualChip::writeXSeries(const USBFtdiXSeriesBlock& block, const USBFtdiEepromStrings& strings)
{
    if (m_type != USBFtdiChipType::XSeries)
        return USBFtdiStatus::NotSupported;
    {
        QMutexLocker lock(&m_mutex);
        m_xBlock = block;
        m_xStrings = strings;
    }
    // A write also clears the blank flag, so writing programs a blank EEPROM.
    eepromWritten(strings);
    return USBFtdiStatus::Ok;
}

void USBVirtualChip::eepromWritten(const USBFtdiEepromStrings& strings)
{
    std::function<void()> observer;
    {
        QMutexLocker lock(&m_mutex);
        m_eepromBlank = false;
        m_serial = strings.serialText();
        m_description = strings.descriptionText();
        // Copied under the lock and called after it is released, so the observer may call the
        // chip's locking getters without a deadlock.
        observer = m_eepromObserver;
    }
    if (observer)
        observer();
}
