/*
 * Holds a named list of (frequency, duration) entries with flags, stores it in a versioned binary
 * stream, and builds its edit dialog through one factory shared by all programs. The stream
 * carries only the name and the entries. load reads into locals and assigns both only after
 * checking the stream status.
 */
#include "programs/VYRSimpleProgram.h"

#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"

#include <QDataStream>

// Empty until setEditDialogFactory installs one; createEditDialog passes it as it stands to
// createProgramEditDialog.
VYRSimpleProgram::EditDialogFactory VYRSimpleProgram::s_editDialogFactory;

VYRSimpleProgram::VYRSimpleProgram(const QString& name, qint32 flags)
    : m_name(name)
    , m_flags(flags)
{
}

VYRSimpleProgram::VYRSimpleProgram(const VYRSimpleProgram& other)
    : VYRIProgram()
    , m_name(other.m_name)
    , m_entries(other.m_entries)
{
}

VYRSimpleProgram& VYRSimpleProgram::operator=(const VYRSimpleProgram& other)
{
    m_name = other.m_name;
    m_entries = other.m_entries;
    return *this;
}

// Stream form: version 1, name, entry count, then (frequency, duration) per entry. The flags
// are not part of it. A cut or corrupt stream leaves the program unchanged.
void VYRSimpleProgram::load(QDataStream& stream, const ProgramMap&)
{
    // A count of zero or less adds no entries. The loop also stops at the first failed read, so a
    // large count from a cut stream does not keep appending default entries.
    qint32 version = 0;
    stream >> version;
    if (version != StreamVersion)
        throw StreamableVersionException(__FILE__, __LINE__, version);
    QString name;
    qint32 count = 0;
    stream >> name >> count;
    Entries entries;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        Entry entry;
        stream >> entry.frequency >> entry.duration;
        entries.append(entry);
    }
    if (stream.status() != QDataStream::Ok)
        throw StreamableUnexpectedContentsException(
            QStringLiteral("The stored program is incomplete or corrupt."));
    m_name = name;
    m_entries = entries;
}

void VYRSimpleProgram::save(QDataStream& stream) const
{
    stream << StreamVersion << m_name << qint32(m_entries.size());
    for (const Entry& entry : m_entries)
        stream << entry.frequency << entry.duration;
}

qint32 VYRSimpleProgram::getTotalDuration() const
{
    // The sum is kept in 64 bits, so many entries near the qint32 maximum cannot overflow before
    // saturatedDuration reduces the total to a qint32.
    qint64 total = 0;
    for (const Entry& entry : m_entries)
        total += entry.duration;
    return saturatedDuration(total);
}

QDialog* VYRSimpleProgram::createEditDialog(QWidget* parent, VYRDocument* document,
                                            const std::shared_ptr<VYRIProgram>& program) const
{
    return createProgramEditDialog<VYRSimpleProgram>(s_editDialogFactory, parent, document, program);
}

void VYRSimpleProgram::addEntry(double frequency, qint32 duration)
{
    m_entries.append(Entry{frequency, duration});
}

void VYRSimpleProgram::setEditDialogFactory(EditDialogFactory factory)
{
    s_editDialogFactory = std::move(factory);
}
