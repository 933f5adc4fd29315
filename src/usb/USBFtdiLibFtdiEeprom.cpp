/*
 * Reads and writes an interface's configuration EEPROM through libftdi1's EEPROM calls on a
 * context supplied by the caller. read() fetches the raw bytes and the chip size. The two
 * program-record operations first check the record's kind and then read the image.
 * readProgramRecord decodes the image into record fields and strings. programRecord starts from
 * the decoded image, or from the chip defaults when the image is unreadable, applies the record
 * and builds a new image. writeImage writes a raw image, and both write paths finish in
 * finishWrite, which also restores the latency timer.
 */
#include "usb/USBFtdiLibFtdiEeprom.h"

#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiLibFtdiRecordField.h"
#include "usb/USBFtdiStatus.h"

#include <ftdi.h>

namespace {

// Bytes copied out of the library's buffer, and so the length of every image produced by read().
constexpr int MaxImageSize = 256;

bool recordMatches(quint32 chipType, const USBFtdiProgramRecord& record)
{
    // The record must carry both signatures and the version that the chip type expects. `record`
    // is therefore an input even for readProgramRecord, and the caller has to fill in those fields
    // first.
    return record.signature1 == USBFtdiProgramRecord::Signature1 &&
           record.signature2 == USBFtdiProgramRecord::Signature2 &&
           record.version == USBFtdiChipType::programRecordVersion(chipType);
}

} // namespace

USBFtdiLibFtdiEeprom::USBFtdiLibFtdiEeprom(ftdi_context* pFtdi, quint8 latencyMs)
    : m_pFtdi(pFtdi)
    , m_latencyMs(latencyMs)
{
}

int USBFtdiLibFtdiEeprom::read(USBFtdiEepromImage& image)
{
    // Without an open USB device there is nothing to read.
    if (!m_pFtdi || !m_pFtdi->usb_dev)
        return USBFtdiStatus::InvalidHandle;
    if (ftdi_read_eeprom(m_pFtdi) != 0)
        return USBFtdiStatus::EepromReadFailed;
    unsigned char bytes[MaxImageSize] = {};
    if (ftdi_get_eeprom_buf(m_pFtdi, bytes, MaxImageSize) != 0)
        return USBFtdiStatus::EepromReadFailed;
    // The library guesses the size from mirrored halves; a blank chip gives no size.
    int size = eepromValue(CHIP_SIZE);
    // An eepromValue failure also yields 0 and falls through to here. For example, a reported size
    // of 0 gives an image with a size of 256.
    if (size != 0x80 && size != 0x100)
        size = MaxImageSize;
    image = USBFtdiEepromImage(QByteArray(reinterpret_cast<const char*>(bytes), MaxImageSize), size);
    return USBFtdiStatus::Ok;
}

int USBFtdiLibFtdiEeprom::eepromValue(int name) const
{
    int value = 0;
    // A failed lookup gives 0, which callers treat as unset.
    if (ftdi_get_eeprom_value(m_pFtdi, ftdi_eeprom_value(name), &value) != 0)
        return 0;
    return value;
}

void USBFtdiLibFtdiEeprom::setEepromValue(int name, int value)
{
    ftdi_set_eeprom_value(m_pFtdi, ftdi_eeprom_value(name), value);
}

int USBFtdiLibFtdiEeprom::readForRecord(quint32 chipType, const USBFtdiProgramRecord& record,
                                        USBFtdiEepromImage& image)
{
    // A version of 0 means this chip type has no program record.
    if (USBFtdiChipType::programRecordVersion(chipType) == 0)
        return USBFtdiStatus::NotSupported;
    if (!recordMatches(chipType, record))
        return USBFtdiStatus::InvalidParameter;
    return read(image);
}

int USBFtdiLibFtdiEeprom::readProgramRecord(quint32 chipType, USBFtdiProgramRecord& record)
{
    USBFtdiEepromImage image;
    const int status = readForRecord(chipType, record, image);
    if (status != USBFtdiStatus::Ok)
        return status;
    // The library's decoder reads through the string pointers unchecked: only a whole,
    // consistent image reaches it.
    if (image.isBlank() || !image.hasValidChecksum())
        return USBFtdiStatus::EepromNotProgrammed;
    // ftdi_eeprom_decode fills the library's fields, and fillRecord then reads them back. The
    // strings come from the image itself, not from the decoder.
    if (!image.allStringsFit() || ftdi_eeprom_decode(m_pFtdi, 0) != 0)
        return USBFtdiStatus::EepromReadFailed;
    fillRecord(chipType, record);
    record.strings = USBFtdiEepromStrings();
    record.strings.setManufacturer(image.string(USBFtdiEepromImage::Manufacturer));
    record.strings.setDescription(image.string(USBFtdiEepromImage::Product));
    record.strings.setSerial(image.string(USBFtdiEepromImage::Serial));
    return USBFtdiStatus::Ok;
}

void USBFtdiLibFtdiEeprom::fillRecord(quint32 chipType, USBFtdiProgramRecord& record) const
{
    // Each table field is the library value field.name offset by field.index. Fields that do not
    // apply to the chip type are left as the caller passed them.
    for (const USBFtdiLibFtdiRecordField& field : USBFtdiLibFtdiRecordField::table()) {
        if (field.appliesTo(chipType))
            field.fromLibrary(record, field.index, eepromValue(field.name + field.index));
    }
}

int USBFtdiLibFtdiEeprom::programRecord(quint32 chipType, const USBFtdiProgramRecord& record)
{
    USBFtdiEepromImage image;
    const int status = readForRecord(chipType, record, image);
    if (status != USBFtdiStatus::Ok)
        return status;
    // The QByteArrays must outlive the library calls below, which receive pointers into them.
    QByteArray manufacturer = record.strings.manufacturerText().toLatin1();
    QByteArray description = record.strings.descriptionText().toLatin1();
    QByteArray serial = record.strings.serialText().toLatin1();
    // Settings without a record field survive from a readable image; otherwise the chip's
    // defaults are the starting point.
    const bool readable = !image.isBlank() && image.hasValidChecksum() && image.allStringsFit() &&
                          ftdi_eeprom_decode(m_pFtdi, 0) == 0;
    // The decode in `readable` has already loaded the existing settings, so defaults are applied
    // only when that failed.
    if (!readable &&
        ftdi_eeprom_initdefaults(m_pFtdi, manufacturer.data(), description.data(), serial.data()) != 0)
        return USBFtdiStatus::EepromWriteFailed;
    // The record is applied after the decode or the defaults, so its fields override both. The
    // strings are set afterward, which lets the build lay them out.
    applyRecord(chipType, record);
    if (ftdi_eeprom_set_strings(m_pFtdi, manufacturer.constData(), description.constData(),
                                serial.constData()) != 0)
        return USBFtdiStatus::EepromWriteFailed;
    // Negative: e.g. the strings do not fit the chip's EEPROM.
    if (ftdi_eeprom_build(m_pFtdi) < 0)
        return USBFtdiStatus::EepromWriteFailed;
    return finishWrite();
}

void USBFtdiLibFtdiEeprom::applyRecord(quint32 chipType, const USBFtdiProgramRecord& record)
{
    for (const USBFtdiLibFtdiRecordField& field : USBFtdiLibFtdiRecordField::table()) {
        if (field.appliesTo(chipType))
            setEepromValue(field.name + field.index, field.toLibrary(record, field.index));
    }
}

int USBFtdiLibFtdiEeprom::writeImage(const USBFtdiEepromImage& image)
{
    if (!m_pFtdi || !m_pFtdi->usb_dev)
        return USBFtdiStatus::InvalidHandle;
    // The library writes only an image it built itself; building marks it as built for this
    // chip, and the raw image then replaces what it built.
    if (ftdi_eeprom_decode(m_pFtdi, 0) != 0 || ftdi_eeprom_build(m_pFtdi) < 0)
        return USBFtdiStatus::EepromWriteFailed;
    // Held in a local so the pointer passed to the library stays valid for the whole call.
    QByteArray bytes = image.bytes();
    if (ftdi_set_eeprom_buf(m_pFtdi, reinterpret_cast<const unsigned char*>(bytes.constData()),
                            bytes.size()) != 0)
        return USBFtdiStatus::EepromWriteFailed;
    return finishWrite();
}

int USBFtdiLibFtdiEeprom::finishWrite()
{
    // If the latency timer cannot be restored, the result is IoError even though the EEPROM has
    // already been written.
    if (ftdi_write_eeprom(m_pFtdi) != 0)
        return USBFtdiStatus::EepromWriteFailed;
    // Writing leaves the latency timer at the library's 119 ms.
    return ftdi_set_latency_timer(m_pFtdi, m_latencyMs) == 0 ? USBFtdiStatus::Ok : USBFtdiStatus::IoError;
}
