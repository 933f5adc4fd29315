/*
 * Keeps every program by name, the user settings and one styling per supported (descriptor,
 * firmware major) pair. The constructor enters a default styling for each pair, so getStyling's
 * asserts hold from the start and restoreStylings only re-initialises values in place. List files
 * go through two helpers: VYRListFileReader fetches the bytes, and VYRProgramListFormat decodes
 * and parses them, handing each program to a sink that enters it by name. Saving writes the same
 * format into a QSaveFile. makeNamesWritable renames programs in advance to the names the writer
 * would otherwise write for them.
 */
#include "programs/VYRDocument.h"

#include "programs/VYRListFileReader.h"
#include "programs/VYRProgramListFormat.h"
#include "programs/VYRSimpleProgram.h"
#include "styling/VYRSupportedPairs.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

VYRDocument::VYRDocument()
{
    // Every pair is entered here and never added later: getStyling asserts presence, and
    // restoreStylings re-initialises these same values rather than inserting new ones.
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all())
        m_stylings[pair.descriptor].insert(pair.firmwareMajor, VYRStyling());
}

VYRDocument::~VYRDocument() = default;

void VYRDocument::addProgram(const std::shared_ptr<VYRIProgram>& pProgram)
{
    Q_ASSERT(pProgram);
    Q_ASSERT(!m_programs.contains(pProgram->getName()));
    m_programs.insert(pProgram->getName(), pProgram);
}

void VYRDocument::removeProgram(const QString& name)
{
    Q_ASSERT(m_programs.contains(name));
    m_programs.remove(name);
}

std::shared_ptr<VYRIProgram> VYRDocument::getProgram(const QString& name) const
{
    Q_ASSERT(m_programs.contains(name));
    return m_programs.value(name);
}

void VYRDocument::restoreStylings()
{
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        // The styling is initialised for version major.0, because the key holds only the major
        // version.
        const FirmwareVersion version(pair.firmwareMajor, 0);
        m_stylings[pair.descriptor][pair.firmwareMajor].initialise(m_settings, pair.descriptor, version);
    }
}

VYRStyling& VYRDocument::getStyling(const DeviceDescriptor& descriptor,
                                    const FirmwareVersion& firmwareVersion)
{
    Q_ASSERT(m_stylings.contains(descriptor));
    Q_ASSERT(m_stylings[descriptor].contains(firmwareVersion.majorVersion));
    return m_stylings[descriptor][firmwareVersion.majorVersion];
}

const VYRStyling& VYRDocument::getStyling(const DeviceDescriptor& descriptor,
                                          const FirmwareVersion& firmwareVersion) const
{
    Q_ASSERT(m_stylings.contains(descriptor));
    Q_ASSERT(m_stylings[descriptor].contains(firmwareVersion.majorVersion));
    // find, not operator[]: the const operator[] answers a copy, and the returned reference would
    // outlive it.
    return m_stylings.find(descriptor)->find(firmwareVersion.majorVersion).value();
}

void VYRDocument::mergePrograms(const VYRDocument& other)
{
    // QMap::insert replaces any program of the same name; the pointers are shared with `other`,
    // not cloned.
    for (auto it = other.m_programs.constBegin(); it != other.m_programs.constEnd(); ++it)
        m_programs.insert(it.key(), it.value());
}

bool VYRDocument::loadListFile(const QString& fileName, QString& errors, QStringList* lostLines)
{
    QByteArray bytes;
    QString error;
    // A reader failure carries its own message; no parsing is attempted.
    if (!VYRListFileReader::read(fileName, bytes, error)) {
        errors = error;
        return false;
    }
    return parseList(VYRProgramListFormat::decode(bytes), errors, lostLines);
}

bool VYRDocument::parseList(const QString& text, QString& errors, QStringList* lostLines)
{
    return VYRProgramListFormat::parse(
        text, errors,
        [this](const std::shared_ptr<VYRSimpleProgram>& pProgram) {
            // insert replaces an earlier program of the same name, so the last line with that name
            // wins.
            m_programs.insert(pProgram->getName(), pProgram);
        },
        lostLines);
}

QList<QPair<QString, QString>> VYRDocument::makeNamesWritable()
{
    QList<QPair<QString, QString>> renamed;
    // The new names are computed over the whole map at once, so they avoid each other and the
    // names that stay unchanged.
    const QMap<QString, QString> names = VYRProgramListFormat::writtenNames(m_programs);
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (it.key() != it.value())
            renamed.append({it.key(), it.value()});
    }
    for (const auto& change : renamed) {
        // take removes the old key; setName keeps the program's own name equal to its new key.
        const std::shared_ptr<VYRIProgram> pProgram = m_programs.take(change.first);
        pProgram->setName(change.second);
        m_programs.insert(change.second, pProgram);
    }
    return renamed;
}

// UTF-8 so that what the reader decodes comes back unchanged, whatever the names hold. The text
// goes out in one unbuffered write whose length is checked: a short write (a full disk) must
// not be committed, and a buffered file would only find out after commit had judged it.
bool VYRDocument::saveListFile(const QString& fileName, QString& errors) const
{
    QByteArray bytes;
    {
        // The inner scope destroys the QTextStream, which flushes its text into `bytes` before
        // they are written.
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec("UTF-8");
        VYRProgramListFormat::write(out, m_programs);
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        errors = QStringLiteral("Unable to open \"%1\". (%2)").arg(fileName, file.errorString());
        return false;
    }
    // cancelWriting makes the following commit fail and discard the temporary file, so the
    // existing file stays as it was.
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    if (!file.commit()) {
        errors = QStringLiteral("Unable to write \"%1\".").arg(fileName);
        return false;
    }
    return true;
}
