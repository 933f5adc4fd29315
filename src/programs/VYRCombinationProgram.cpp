/*
 * A program made of other programs in order: its entries are the parts' entries concatenated, and
 * its duration is the parts' durations summed. Parts are shared pointers to programs held
 * elsewhere, so a combination is saved and loaded by part names only, and load needs the map of
 * already loaded programs to resolve them. The edit dialog comes from one factory shared by all
 * combinations.
 */
#include "programs/VYRCombinationProgram.h"

#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"

#include <QDataStream>

VYRCombinationProgram::EditDialogFactory VYRCombinationProgram::s_editDialogFactory;

VYRCombinationProgram::VYRCombinationProgram(const QString& name)
    : m_name(name)
{
}

// Stream form: version 1, name, part count, then the name of each part. A cut or corrupt
// stream leaves the combination unchanged.
void VYRCombinationProgram::load(QDataStream& stream, const ProgramMap& programs)
{
    qint32 version = 0;
    stream >> version;
    if (version != StreamVersion)
        throw StreamableVersionException(__FILE__, __LINE__, version);
    QString name;
    qint32 count = 0;
    stream >> name >> count;
    Parts parts;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString partName;
        stream >> partName;
        const auto it = programs.constFind(partName);
        // A part whose name is not in the map is dropped without any error.
        if (stream.status() == QDataStream::Ok && it != programs.constEnd())
            parts.append(it.value());
    }
    if (stream.status() != QDataStream::Ok)
        throw StreamableUnexpectedContentsException(
            QStringLiteral("The stored combination is incomplete or corrupt."));
    m_name = name;
    m_parts = parts;
}

void VYRCombinationProgram::save(QDataStream& stream) const
{
    // Only the part names are written; the parts' entries stay with those programs.
    stream << StreamVersion << m_name << qint32(m_parts.size());
    for (const auto& pPart : m_parts)
        stream << pPart->getName();
}

VYRIProgram::Entries VYRCombinationProgram::getEntries() const
{
    Entries entries;
    for (const auto& pPart : m_parts)
        entries += pPart->getEntries();
    return entries;
}

qint32 VYRCombinationProgram::getTotalDuration() const
{
    // The sum is kept in 64 bits so that many 32-bit totals cannot overflow before
    // saturatedDuration.
    qint64 total = 0;
    for (const auto& pPart : m_parts)
        total += pPart->getTotalDuration();
    return saturatedDuration(total);
}

QDialog* VYRCombinationProgram::createEditDialog(QWidget* parent, VYRDocument* document,
                                                 const std::shared_ptr<VYRIProgram>& program) const
{
    return createProgramEditDialog<VYRCombinationProgram>(s_editDialogFactory, parent, document, program);
}

void VYRCombinationProgram::addPart(const std::shared_ptr<VYRIProgram>& program)
{
    Q_ASSERT(program);
    // The same program may be added more than once, and its entries then repeat in getEntries.
    m_parts.append(program);
}

void VYRCombinationProgram::setEditDialogFactory(EditDialogFactory factory)
{
    s_editDialogFactory = std::move(factory);
}
