/*
 * Writes and reads the counted program table. buildImage lays out the header, one entry-count byte
 * per program and then each record: name, optional flag byte, entries. upload checks and sizes the
 * image through the base class, enters programming mode, clears the session and writes page by
 * page, erasing each sector as its first page comes. download reads the first pages, then only the
 * further pages the counts declare, finds where an interrupted upload left erased flash, and
 * merges into the document the programs whose records end before that point. m_hasFlagByte and
 * m_nameCharacters, fixed at construction, set the record layout for both directions.
 */
#include "programs/VYRBasicProgramFormatter.h"

#include "programs/VYRDocument.h"
#include "programs/VYRSimpleProgram.h"
#include "vyr/VYRDeviceData.h"
#include "vyr/VYRICommunicator.h"
#include "vyr/VYRIProgress.h"

#include <QtEndian>
#include <cstring>

namespace {
// Progress offset of the page writes: the first ten steps belong to entering programming mode.
const int PageProgressOffset = 10;
// Read requests address pages with 16 bits, so no page beyond 0xFFFF is asked for.
const int MaximumPageIndex = 0xFFFF;
} // namespace

// Default layout: no flag byte, and names kept to the full 50 characters.
VYRBasicProgramFormatter::VYRBasicProgramFormatter(quint32 signature)
    : VYRBasicProgramFormatter(signature, false, NameFieldSize)
{
}

VYRBasicProgramFormatter::VYRBasicProgramFormatter(quint32 signature, bool hasFlagByte, int nameCharacters)
    : VYRAbstractProgramFormatter(signature)
    , m_hasFlagByte(hasFlagByte)
    , m_nameCharacters(nameCharacters)
{
}

QByteArray VYRBasicProgramFormatter::buildImage(const VYRDocument& document) const
{
    const VYRIProgram::ProgramMap& programs = document.getPrograms();
    // Entries are fetched once per program so the count bytes and the records written later come
    // from the same lists. Example without flag byte: programs of 3 and 0 entries give 5 + (51 +
    // 18) + 51 = 125 bytes.
    QVector<VYRIProgram::Entries> entries;
    entries.reserve(programs.size());
    qint64 size = HeaderSize;
    for (const auto& pProgram : programs) {
        entries.append(pProgram->getEntries());
        size += recordOverhead() + qint64(entries.last().size()) * EntrySize;
    }
    QByteArray image;
    // Clamped because reserve takes an int.
    image.reserve(static_cast<int>(qMin<qint64>(size, 0x7FFFFFFF)));
    appendHeader(image, programs.size());
    for (const VYRIProgram::Entries& programEntries : entries)
        image.append(char(programEntries.size() & 0xFF));
    int index = 0;
    for (const auto& pProgram : programs) {
        appendName(image, pProgram->getName(), m_nameCharacters);
        if (m_hasFlagByte)
            image.append(char(pProgram->getFlags() &
                              (VYRIProgram::Bipolar | VYRIProgram::Modulated | VYRIProgram::Dwell)));
        for (const VYRIProgram::Entry& entry : entries.at(index))
            appendEntry(image, entry);
        ++index;
    }
    return image;
}

DeviceResult VYRBasicProgramFormatter::upload(VYRICommunicator& communicator, const VYRDocument& document,
                                              VYRIProgress& progress)
{
    VYRDeviceData data;
    int pageSize = 0;
    int pageCount = 0;
    const DeviceResult result =
        prepareUpload(communicator, document, MaximumEntries, data, pageSize, pageCount);
    if (!result.isOk())
        return result;
    // Progress runs 0 to 9 while entering programming mode, then page + 10 for each page written.
    progress.begin(pageCount + PageProgressOffset);
    enterProgrammingMode(communicator, progress);
    clearSession(communicator, progress);
    for (int page = 0; page < pageCount; ++page) {
        // A sector is erased just before its first page is written: page 0 erases sector 13, page
        // 256 sector 14. erasedFrom depends on this order when it reads a table back.
        if (page % PagesPerSector == 0)
            deleteSector(communicator, progress, FirstSector + page / PagesPerSector,
                         page + PageProgressOffset);
        programPage(communicator, progress, data, pageSize, page, PageProgressOffset);
    }
    communicator.leaveProgrammingMode();
    return DeviceResult();
}

DeviceResult VYRBasicProgramFormatter::download(VYRICommunicator& communicator, VYRDocument& document,
                                                VYRIProgress& progress)
{
    QByteArray table;
    const DeviceResult result = readTable(communicator, progress, table);
    if (!result.isOk())
        return result;
    // readTable has checked that the table holds its header, its counts and its declared size, so
    // these reads stay inside it.
    const int count = programCount(table);
    const qint64 size = declaredSize(table, count);
    const qint64 erased = erasedFrom(table, size);
    // Records ending after the erased start are left out; those before it are complete.
    const ProgramList programs = parsePrograms(table, count, erased);
    // A program already in the document wins over the one read from the device.
    for (const auto& pProgram : programs) {
        if (!document.containsProgram(pProgram->getName()))
            document.addProgram(pProgram);
    }
    // The readable programs are already merged into the document when this failure is reported.
    if (erased < size)
        return DeviceResult(VYRAbstractProgramFormatter::tr(
                                "The program table is incomplete: only %1 of %2 programs could be read "
                                "(an upload was interrupted); upload again")
                                .arg(programs.size())
                                .arg(count));
    return DeviceResult();
}

qint64 VYRBasicProgramFormatter::erasedFrom(const QByteArray& table, qint64 size)
{
    // One sector of the table is 256 read pages, 65536 bytes.
    const qint64 sectorBytes = qint64(PagesPerSector) * ReadPageSize;
    for (qint64 segmentStart = 0; segmentStart < size; segmentStart += sectorBytes) {
        // An upload erases a sector just before writing into it: what it did not reach of its
        // last sector is erased, the sectors after it may still hold an older table.
        const qint64 segmentEnd = qMin(size, segmentStart + sectorBytes);
        qint64 runStart = segmentEnd;
        while (runStart > segmentStart &&
               static_cast<uchar>(table.at(static_cast<int>(runStart - 1))) == 0xFF)
            --runStart;
        // Example: in a 1000-byte table whose bytes from 600 on are 0xFF, runStart is 600 and the
        // boundary 768, and the 232 erased bytes after it exceed one entry, so 768 is returned. If
        // only the last 6 bytes were 0xFF, the boundary would be 1024, past the end, and the table
        // would count as whole.
        const qint64 boundary = (runStart + ReadPageSize - 1) / ReadPageSize * ReadPageSize;
        // A boundary of 0 is never returned; for a later sector that is erased throughout, the
        // boundary is that sector's start.
        if (boundary > 0 && segmentEnd - boundary > EntrySize)
            return boundary;
    }
    return size;
}

DeviceResult VYRBasicProgramFormatter::readTable(VYRICommunicator& communicator, VYRIProgress& progress,
                                                 QByteArray& table) const
{
    // Progress runs 0 to 9 over these 100 pages and 10 to 99 in readFurtherPages.
    progress.begin(FirstReadPages);
    for (int page = 0; page < FirstReadPages; ++page) {
        table.append(communicator.readPage(static_cast<quint16>(page)));
        reportReading(progress, page + 1, page * 10 / FirstReadPages);
    }
    // The header must be present and start with this format's signature before its count is
    // trusted.
    if (table.size() < HeaderSize || !table.startsWith(signatureBytes()))
        return corruptedTable();
    const int count = programCount(table);
    int nextPage = FirstReadPages;
    // The entry counts of a table with very many programs reach past the first pages.
    readFurtherPages(communicator, progress, table, HeaderSize + count, nextPage);
    // Short pages or the 0xFFFF page limit can leave the table shorter than its counts need, and
    // such a table is reported as corrupt.
    if (table.size() < HeaderSize + count)
        return corruptedTable();
    const qint64 size = declaredSize(table, count);
    // A declared size beyond the program region's 62208 pages of 256 bytes cannot be a real table,
    // so nothing past it is read.
    if (size > ProgramRegionReadBytes)
        return corruptedTable();
    readFurtherPages(communicator, progress, table, size, nextPage);
    if (table.size() < size)
        return corruptedTable();
    return DeviceResult();
}

void VYRBasicProgramFormatter::readFurtherPages(VYRICommunicator& communicator, VYRIProgress& progress,
                                                QByteArray& table, qint64 size, int& nextPage)
{
    if (table.size() >= size)
        return;
    // The +1 covers a partly needed last page. Example: with 25600 bytes held and 30000 needed,
    // 4400 / 256 + 1 = 18 pages give 30208 bytes.
    const qint64 needed = (size - table.size()) / ReadPageSize + 1;
    // The loop stops as soon as enough is held; if the device returns short pages, the table stays
    // short and the caller reports it.
    for (qint64 k = 0; k < needed && table.size() < size && nextPage <= MaximumPageIndex; ++k, ++nextPage) {
        reportReading(progress, nextPage, static_cast<int>(k * 90 / needed + 10));
        table.append(communicator.readPage(static_cast<quint16>(nextPage)));
    }
}

int VYRBasicProgramFormatter::programCount(const QByteArray& table)
{
    // The count sits in bytes 3 and 4, after the signature, big-endian; callers first make sure
    // the 5-byte header is there.
    return qFromBigEndian<quint16>(table.constData() + 3);
}

qint64 VYRBasicProgramFormatter::declaredSize(const QByteArray& table, int count) const
{
    qint64 size = HeaderSize;
    const auto* counts = reinterpret_cast<const uchar*>(table.constData() + HeaderSize);
    for (int i = 0; i < count; ++i)
        size += qint64(counts[i]) * EntrySize + recordOverhead();
    return size;
}

// `table` holds at least the size declared by its counts (readTable checked it).
VYRBasicProgramFormatter::ProgramList VYRBasicProgramFormatter::parsePrograms(const QByteArray& table,
                                                                              int count, qint64 end) const
{
    ProgramList programs;
    const char* data = table.constData();
    int index = HeaderSize + count;
    for (int i = 0; i < count; ++i) {
        const int entryCount = static_cast<uchar>(data[HeaderSize + i]);
        Q_ASSERT(index + recordOverhead() - 1 + entryCount * EntrySize <= table.size());
        // recordOverhead includes the count byte, which lies outside the record, hence the - 1.
        // Records follow one another, so once one ends past end, every later one does too.
        if (end >= 0 && index + recordOverhead() - 1 + entryCount * EntrySize > end)
            break;
        const char* name = data + index;
        auto pProgram = std::make_shared<VYRSimpleProgram>(
            QString::fromLatin1(name, static_cast<int>(qstrnlen(name, NameFieldSize))));
        index += NameFieldSize;
        if (m_hasFlagByte)
            pProgram->setFlags(static_cast<uchar>(data[index++]));
        for (int e = 0; e < entryCount; ++e, index += EntrySize)
            pProgram->addEntry(qFromBigEndian<quint32>(data + index) / 1000.0,
                               qFromBigEndian<quint16>(data + index + 4));
        programs.append(pProgram);
    }
    return programs;
}
