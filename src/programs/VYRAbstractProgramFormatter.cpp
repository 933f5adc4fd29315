/*
 * Shared encoding and device steps for the program-table formats. An image starts with the 24-bit
 * signature (low byte first) and a 16-bit big-endian program count, followed by 50-byte
 * one-byte-per-character name fields and 6-byte big-endian entries of millihertz and seconds.
 * prepareUpload runs checkDocument before any image is built, so every count, duration and
 * frequency fits its field, and then queryPages sizes the image in the device's pages against the
 * program region of 243 sectors of 256 pages. Each step helper posts a progress message and value
 * and sends one communicator command. The waits after entering programming mode and deleting the
 * table pass in 10 ms sleeps.
 */
#include "programs/VYRAbstractProgramFormatter.h"

#include "device/Idler.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRDeviceData.h"
#include "vyr/VYRICommunicator.h"
#include "vyr/VYRIProgress.h"

#include <QtEndian>

namespace {
// 2^32 millihertz.
const double MillihertzLimit = 4294967296.0;
// Each wait is split into short sleeps so the progress value can move while the device is busy.
const int ProgrammingModeSteps = 100;
const int ProgrammingModeStepMs = 10;
const int TableEraseSteps = 1000;
const int TableEraseStepMs = 10;
} // namespace

VYRAbstractProgramFormatter::VYRAbstractProgramFormatter(quint32 signature)
    : m_signature(signature)
{
}

bool VYRAbstractProgramFormatter::isFrequencyStorable(double frequency)
{
    // NaN fails both comparisons and is refused. Example: 4294967.295 Hz is 4294967295 mHz and
    // fits, but 4294967.296 Hz reaches 2^32 and does not.
    return frequency >= 0.0 && frequency * 1000.0 < MillihertzLimit;
}

quint32 VYRAbstractProgramFormatter::toMillihertz(double frequency)
{
    // The negated test sends zero, negative values and NaN alike to 0.
    if (!(frequency > 0.0))
        return 0;
    const double millihertz = frequency * 1000.0;
    // The range check comes before the cast because converting a double outside quint32's range is
    // undefined; 0.0015 Hz gives 1 mHz.
    return millihertz < MillihertzLimit ? static_cast<quint32>(millihertz) : 0xFFFFFFFFu;
}

QByteArray VYRAbstractProgramFormatter::signatureBytes() const
{
    QByteArray bytes;
    // Example: signature 0x00ABCDEF gives the bytes EF CD AB, and bits above 23 are dropped.
    bytes.append(char(m_signature & 0xFF));
    bytes.append(char((m_signature >> 8) & 0xFF));
    bytes.append(char((m_signature >> 16) & 0xFF));
    return bytes;
}

void VYRAbstractProgramFormatter::appendHeader(QByteArray& image, int programCount) const
{
    image.append(signatureBytes());
    // Unlike the signature, the count goes most significant byte first: 300 programs give 0x01
    // 0x2C. checkDocument keeps it within 16 bits.
    image.append(char((programCount >> 8) & 0xFF));
    image.append(char(programCount & 0xFF));
}

void VYRAbstractProgramFormatter::appendName(QByteArray& image, const QString& name, int maximumCharacters)
{
    // Starting zero-filled means a short name is followed by zero bytes, where the reader's
    // qstrnlen stops.
    QByteArray field(NameFieldSize, '\0');
    const int length = qMin(qMin(name.size(), maximumCharacters), NameFieldSize);
    for (int i = 0; i < length; ++i) {
        const ushort code = name.at(i).unicode();
        // A character above 255 becomes 0, so a name read back stops at that character.
        field[i] = code <= 0xFF ? char(code) : '\0';
    }
    image.append(field);
}

void VYRAbstractProgramFormatter::appendEntry(QByteArray& image, const VYRIProgram::Entry& entry)
{
    char bytes[EntrySize];
    // Bytes 0 to 3 hold the millihertz and bytes 4 and 5 the duration. checkProgram has already
    // kept the duration within 0 to 0xFFFF, so the mask loses nothing on upload.
    qToBigEndian<quint32>(toMillihertz(entry.frequency), bytes);
    qToBigEndian<quint16>(static_cast<quint16>(entry.duration & 0xFFFF), bytes + 4);
    image.append(bytes, EntrySize);
}

DeviceResult VYRAbstractProgramFormatter::checkDocument(const VYRDocument& document, int maximumEntries)
{
    // The program count is checked first, then the programs in the document's order; the first
    // failure is returned and later programs go unchecked.
    if (document.getProgramCount() > MaximumProgramCount)
        return DeviceResult(tr("The document holds %1 programs; the program table holds at most %2.")
                                .arg(document.getProgramCount())
                                .arg(MaximumProgramCount));
    for (const auto& pProgram : document.getPrograms()) {
        const DeviceResult result = checkProgram(*pProgram, maximumEntries);
        if (!result.isOk())
            return result;
    }
    return DeviceResult();
}

DeviceResult VYRAbstractProgramFormatter::checkProgram(const VYRIProgram& program, int maximumEntries)
{
    const VYRIProgram::Entries entries = program.getEntries();
    if (entries.size() > maximumEntries)
        return DeviceResult(
            tr("Program \"%1\" has %2 entries; the program table holds at most %3 per program.")
                .arg(program.getName())
                .arg(entries.size())
                .arg(maximumEntries));
    // Each entry must fit the 16-bit duration and the 32-bit millihertz field; the 'g', 10 format
    // shows enough digits to set a refused value apart from the limit.
    for (const VYRIProgram::Entry& entry : entries) {
        if (entry.duration < 0 || entry.duration > MaximumDuration)
            return DeviceResult(
                tr("Program \"%1\" has a duration of %2 s; the program table holds durations from 0 to %3 s.")
                    .arg(program.getName())
                    .arg(entry.duration)
                    .arg(MaximumDuration));
        if (!isFrequencyStorable(entry.frequency))
            return DeviceResult(tr("Program \"%1\" has a frequency of %2 Hz; the program table holds "
                                   "frequencies from 0 Hz to below 4294967.296 Hz.")
                                    .arg(program.getName())
                                    .arg(entry.frequency, 0, 'g', 10));
    }
    return DeviceResult();
}

DeviceResult VYRAbstractProgramFormatter::queryPages(VYRICommunicator& communicator,
                                                     const VYRDeviceData& data, int& pageSize, int& pageCount)
{
    // pageSize is written before the check, so the caller holds the reported size even when this
    // fails.
    pageSize = communicator.getPageSize();
    if (pageSize <= 0)
        return DeviceResult(tr("The device reported a page size of 0."));
    pageCount = data.pageCount(pageSize);
    // The limit also keeps every page index within the 16-bit argument of programPage.
    if (pageCount > ProgramRegionPages)
        return DeviceResult(
            tr("The programs do not fit into the device's program memory (%1 pages of %2 bytes, "
               "at most %3 pages).")
                .arg(pageCount)
                .arg(pageSize)
                .arg(ProgramRegionPages));
    return DeviceResult();
}

DeviceResult VYRAbstractProgramFormatter::prepareUpload(VYRICommunicator& communicator,
                                                        const VYRDocument& document, int maximumEntries,
                                                        VYRDeviceData& data, int& pageSize,
                                                        int& pageCount) const
{
    // Checking first means buildImage only ever sees documents whose counts, durations and
    // frequencies fit their fields.
    const DeviceResult result = checkDocument(document, maximumEntries);
    if (!result.isOk())
        return result;
    data = VYRDeviceData(buildImage(document));
    return queryPages(communicator, data, pageSize, pageCount);
}

void VYRAbstractProgramFormatter::enterProgrammingMode(VYRICommunicator& communicator, VYRIProgress& progress)
{
    progress.setMessage(tr("Entering programming mode"));
    communicator.enterProgrammingMode();
    for (int i = 0; i < ProgrammingModeSteps; ++i) {
        // Integer division gives progress 0 to 9, filling the ten steps the basic format reserves
        // with PageProgressOffset before its page writes.
        progress.setProgress(i / 10);
        Idler::sleep(ProgrammingModeStepMs);
    }
}

void VYRAbstractProgramFormatter::programPage(VYRICommunicator& communicator, VYRIProgress& progress,
                                              const VYRDeviceData& data, int pageSize, int page,
                                              int progressOffset)
{
    progress.setMessage(tr("Programming page %1").arg(page));
    progress.setProgress(page + progressOffset);
    communicator.programPage(static_cast<quint16>(page), data.page(pageSize, page));
}

void VYRAbstractProgramFormatter::clearSession(VYRICommunicator& communicator, VYRIProgress& progress)
{
    progress.setMessage(tr("Clearing session"));
    communicator.clearSession();
}

void VYRAbstractProgramFormatter::deleteSector(VYRICommunicator& communicator, VYRIProgress& progress,
                                               int sector, int progressValue)
{
    progress.setMessage(tr("Deleting sector %1").arg(sector));
    progress.setProgress(progressValue);
    // Sectors 13 to 255 fit the 8-bit argument.
    communicator.deleteSector(static_cast<quint8>(sector));
}

void VYRAbstractProgramFormatter::deleteTable(VYRICommunicator& communicator, VYRIProgress& progress)
{
    progress.setMessage(tr("Deleting table"));
    communicator.deleteTable();
    for (int i = 0; i < TableEraseSteps; ++i) {
        progress.setProgress(i / 10 + 10);
        Idler::sleep(TableEraseStepMs);
    }
}

void VYRAbstractProgramFormatter::reportReading(VYRIProgress& progress, int shownNumber, int progressValue)
{
    progress.setMessage(tr("Reading page %1").arg(shownNumber));
    progress.setProgress(progressValue);
}

DeviceResult VYRAbstractProgramFormatter::corruptedTable()
{
    return DeviceResult(tr("Corrupted program table."));
}
