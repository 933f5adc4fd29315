#pragma once

#include "programs/VYRAbstractProgramFormatter.h"

#include <QList>

class VYRSimpleProgram;

// The counted program table: signature, program count, one entry-count byte per program, then
// per program its 50-byte name and its entries. Written sector by sector from sector 13 and
// readable again. The Extended format adds a flag byte per program on the same scheme.
class VYRBasicProgramFormatter : public VYRAbstractProgramFormatter
{
public:
    static constexpr int MaximumEntries = 0xFF;
    static constexpr int FirstReadPages = 100;

    explicit VYRBasicProgramFormatter(quint32 signature);

    DeviceResult upload(VYRICommunicator& communicator, const VYRDocument& document,
                        VYRIProgress& progress) override;
    DeviceResult download(VYRICommunicator& communicator, VYRDocument& document,
                          VYRIProgress& progress) override;
    QByteArray buildImage(const VYRDocument& document) const override;

protected:
    // For formats on the same scheme: whether each record carries a flag byte after the name,
    // and how many characters of the name the record keeps.
    VYRBasicProgramFormatter(quint32 signature, bool hasFlagByte, int nameCharacters);

private:
    using ProgramList = QList<std::shared_ptr<VYRSimpleProgram>>;

    // Bytes of one program record besides its entries, with its entry-count byte.
    int recordOverhead() const { return (m_hasFlagByte ? 2 : 1) + NameFieldSize; }
    // Reads the table's first pages, then as many further pages as its header asks for; a
    // failure when the data is no table of this format or claims more than the device holds.
    DeviceResult readTable(VYRICommunicator& communicator, VYRIProgress& progress, QByteArray& table) const;
    // Appends further pages from `nextPage` on until `table` holds `size` bytes, reading at most
    // the pages that size asks for.
    static void readFurtherPages(VYRICommunicator& communicator, VYRIProgress& progress, QByteArray& table,
                                 qint64 size, int& nextPage);
    static int programCount(const QByteArray& table);
    qint64 declaredSize(const QByteArray& table, int count) const;
    // The programs of the table; with `end`, only those whose records end by then.
    ProgramList parsePrograms(const QByteArray& table, int count, qint64 end = -1) const;
    // Where erased flash begins that an interrupted upload left in the table's `size` bytes:
    // the first page boundary from which every byte up to the end of its sector (or of the
    // table) is 0xFF, more than one entry's worth (a table may end in one entry of the largest
    // values). `size` when there is none.
    static qint64 erasedFrom(const QByteArray& table, qint64 size);

    bool m_hasFlagByte = false;
    int m_nameCharacters = NameFieldSize;
};
