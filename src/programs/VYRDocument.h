#pragma once

#include "core/Properties.h"
#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"
#include "programs/VYRDocumentTraits.h"
#include "programs/VYRIProgram.h"
#include "styling/VYRSettings.h"
#include "styling/VYRStyling.h"

#include <QHash>
#include <QStringList>

// The application's one store: all programs by name (in name order, so ".Pain" comes before
// "ALS"), the user settings, and one styling per supported (model, firmware major) pair. A new
// document holds the default stylings; the application's own document restores them from the
// style histories (restoreStylings). A document touches no process-wide state, so throw-away
// documents (a list being loaded, a download) are cheap.
class VYRDocument : public VYRDocumentTraits, public Properties<VYRDocumentTraits>
{
public:
    using ProgramMap = VYRIProgram::ProgramMap;

    VYRDocument();
    ~VYRDocument() override;
    VYRDocument(const VYRDocument&) = delete;
    VYRDocument& operator=(const VYRDocument&) = delete;

    // The name must not be present.
    void addProgram(const std::shared_ptr<VYRIProgram>& pProgram);
    // The name must be present.
    void removeProgram(const QString& name);
    // The name must be present.
    std::shared_ptr<VYRIProgram> getProgram(const QString& name) const;
    bool containsProgram(const QString& name) const { return m_programs.contains(name); }
    int getProgramCount() const { return m_programs.size(); }
    QStringList getProgramNames() const { return m_programs.keys(); }
    const ProgramMap& getPrograms() const { return m_programs; }
    void clearPrograms() { m_programs.clear(); }
    // Enters every program of `other`, replacing programs of the same name.
    void mergePrograms(const VYRDocument& other);

    VYRSettings& getSettings() { return m_settings; }

    // Each styling takes the most recent style folder of its pair's history and reads its style
    // file from there.
    void restoreStylings();

    // The styling of a supported pair; the descriptor and the major version must be present.
    VYRStyling& getStyling(const DeviceDescriptor& descriptor, const FirmwareVersion& firmwareVersion);
    const VYRStyling& getStyling(const DeviceDescriptor& descriptor,
                                 const FirmwareVersion& firmwareVersion) const;

    // Reads a list file (UTF-8, see VYRListFileReader): fails with "Unable to open "%1". (reason)"
    // when it cannot be opened, and refuses a file over VYRProgramListFormat::MaximumFileSize.
    // Lines that give no program are named in `lostLines`.
    bool loadListFile(const QString& fileName, QString& errors, QStringList* lostLines = nullptr);
    // Enters the programs of list text, replacing programs of the same name; messages for
    // rejected entries are appended to `errors` and make the result false.
    bool parseList(const QString& text, QString& errors, QStringList* lostLines = nullptr);
    // Renames the programs whose names a list file cannot hold as they are (see
    // VYRProgramListFormat::writtenNames) and answers the (old, new) name pairs.
    QList<QPair<QString, QString>> makeNamesWritable();
    // Writes all programs as a list file (UTF-8). The file is replaced only when written whole.
    bool saveListFile(const QString& fileName, QString& errors) const;

private:
    ProgramMap m_programs;
    VYRSettings m_settings;
    // Stylings by descriptor, then firmware major version. Values stay where they are built:
    // the UI tabs bind their widgets to them.
    QHash<DeviceDescriptor, QMap<int, VYRStyling>> m_stylings;
};
