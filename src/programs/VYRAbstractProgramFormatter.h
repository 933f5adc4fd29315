#pragma once

#include "programs/VYRIProgram.h"
#include "programs/VYRIProgramFormatter.h"

#include <QCoreApplication>

class VYRDeviceData;

// What the three table formats share: the 24-bit signature, the name and entry encodings, the
// limits a document must keep to, and the programming-mode entry with its fixed wait.
class VYRAbstractProgramFormatter : public VYRIProgramFormatter
{
    Q_DECLARE_TR_FUNCTIONS(VYRAbstractProgramFormatter)

public:
    static constexpr int NameFieldSize = 50;
    static constexpr int EntrySize = 6;
    static constexpr int HeaderSize = 5; // signature and program count
    static constexpr int MaximumProgramCount = 0xFFFF;
    static constexpr qint32 MaximumDuration = 0xFFFF;
    // The table lives in sectors 13 to 255 of 256 pages each.
    static constexpr int FirstSector = 13;
    static constexpr int PagesPerSector = 256;
    static constexpr int ProgramRegionPages = (256 - FirstSector) * PagesPerSector;
    // Downloads read the table in pages of this size, the size of one page-read reply.
    static constexpr int ReadPageSize = 256;
    static constexpr qint64 ProgramRegionReadBytes = qint64(ProgramRegionPages) * ReadPageSize;

    explicit VYRAbstractProgramFormatter(quint32 signature);

    quint32 getSignature() const { return m_signature; }

    // The frequency in millihertz as the table stores it: truncated toward zero, saturated to
    // 0 and 0xFFFFFFFF for values the 32 bits cannot hold (upload refuses those beforehand).
    static quint32 toMillihertz(double frequency);
    // True when the table's 32-bit millihertz field holds the frequency.
    static bool isFrequencyStorable(double frequency);

protected:
    // The signature's low 24 bits, least significant byte first.
    QByteArray signatureBytes() const;
    // Signature and the 16-bit program count.
    void appendHeader(QByteArray& image, int programCount) const;
    // The name as one byte per character (0 for codes above 255), cut to `maximumCharacters`
    // and zero-filled to the 50-byte field.
    static void appendName(QByteArray& image, const QString& name, int maximumCharacters);
    // Millihertz (32 bits) and the low 16 bits of the duration, most significant byte first.
    static void appendEntry(QByteArray& image, const VYRIProgram::Entry& entry);

    // Success when the table can hold every program of `document` with at most `maximumEntries`
    // entries each; otherwise a failure naming the first program that does not fit.
    static DeviceResult checkDocument(const VYRDocument& document, int maximumEntries);
    // The device's page size and the image's page count, or a failure when the device reports
    // a page size of 0 or the image does not fit into the program region.
    static DeviceResult queryPages(VYRICommunicator& communicator, const VYRDeviceData& data, int& pageSize,
                                   int& pageCount);
    // checkDocument, then the document's image sized in the device's pages (queryPages).
    DeviceResult prepareUpload(VYRICommunicator& communicator, const VYRDocument& document,
                               int maximumEntries, VYRDeviceData& data, int& pageSize, int& pageCount) const;
    // "Entering programming mode", the command, then 1 s in 100 steps of progress 0 to 9.
    static void enterProgrammingMode(VYRICommunicator& communicator, VYRIProgress& progress);
    // "Clearing session" and the command.
    static void clearSession(VYRICommunicator& communicator, VYRIProgress& progress);
    // "Deleting sector %1", the progress value and the sector erase.
    static void deleteSector(VYRICommunicator& communicator, VYRIProgress& progress, int sector,
                             int progressValue);
    // "Deleting table", the command, then 10 s in 1000 steps of progress 10 to 109.
    static void deleteTable(VYRICommunicator& communicator, VYRIProgress& progress);
    // "Programming page %1", progress p + progressOffset, and the page write.
    static void programPage(VYRICommunicator& communicator, VYRIProgress& progress, const VYRDeviceData& data,
                            int pageSize, int page, int progressOffset);
    // "Reading page %1" with `shownNumber`, and the progress value.
    static void reportReading(VYRIProgress& progress, int shownNumber, int progressValue);
    // The failure of a table that does not hold what its header declares.
    static DeviceResult corruptedTable();

private:
    static DeviceResult checkProgram(const VYRIProgram& program, int maximumEntries);

    quint32 m_signature;
};
