/*
 * Writes programs into the oldest fixed-size program table. buildImage lays out the header and one
 * 512-byte record per program in the document's name order. prepareUpload turns the document into
 * page data, after which upload enters programming mode, erases the table, programs each page and
 * leaves programming mode. Download is refused.
 */
#include "programs/VYRFixedEntryProgramFormatter.h"

#include "programs/VYRDocument.h"
#include "vyr/VYRDeviceData.h"
#include "vyr/VYRICommunicator.h"
#include "vyr/VYRIProgress.h"

namespace {
// The first 110 progress steps belong to entering programming mode and erasing the table.
const int PageProgressOffset = 110;
} // namespace

VYRFixedEntryProgramFormatter::VYRFixedEntryProgramFormatter(quint32 signature)
    : VYRAbstractProgramFormatter(signature)
{
}

QByteArray VYRFixedEntryProgramFormatter::buildImage(const VYRDocument& document) const
{
    const VYRIProgram::ProgramMap& programs = document.getPrograms();
    QByteArray image;
    // Capacity is computed in 64 bits and capped at INT_MAX, so a huge program count cannot
    // overflow the int that QByteArray takes.
    image.reserve(
        static_cast<int>(qMin<qint64>(HeaderSize + qint64(programs.size()) * RecordSize, 0x7FFFFFFF)));
    appendHeader(image, programs.size());
    for (const auto& pProgram : programs) {
        appendName(image, pProgram->getName(), NameFieldSize);
        const VYRIProgram::Entries entries = pProgram->getEntries();
        // Entries past slot 77 are dropped: with 80 entries, 77 are written and no padding
        // follows.
        const int used = qMin(entries.size(), EntrySlots);
        for (int slot = 0; slot < used; ++slot)
            appendEntry(image, entries.at(slot));
        // The unused slots are zero-filled so each record stays 512 bytes: 10 entries leave 67 × 6
        // = 402 zero bytes.
        image.append(QByteArray((EntrySlots - used) * EntrySize, '\0'));
    }
    return image;
}

DeviceResult VYRFixedEntryProgramFormatter::upload(VYRICommunicator& communicator,
                                                   const VYRDocument& document, VYRIProgress& progress)
{
    VYRDeviceData data;
    int pageSize = 0;
    int pageCount = 0;
    // A failure from preparation is returned before progress begins or programming mode is
    // entered.
    const DeviceResult result = prepareUpload(communicator, document, EntrySlots, data, pageSize, pageCount);
    if (!result.isOk())
        return result;
    // The progress total covers the fixed 110 steps plus one per page, and programPage is given
    // the same offset.
    progress.begin(pageCount + PageProgressOffset);
    enterProgrammingMode(communicator, progress);
    deleteTable(communicator, progress);
    for (int page = 0; page < pageCount; ++page)
        programPage(communicator, progress, data, pageSize, page, PageProgressOffset);
    communicator.leaveProgrammingMode();
    return DeviceResult();
}

DeviceResult VYRFixedEntryProgramFormatter::download(VYRICommunicator&, VYRDocument&, VYRIProgress&)
{
    return DeviceResult(QStringLiteral("Programm donwload is not supported."));
}
