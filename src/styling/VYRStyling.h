#pragma once

#include "core/Properties.h"
#include "core/UIIHistory.h"
#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"
#include "styling/VYRStylingTraits.h"

#include <QString>

// The user-interface choices for one device model and firmware major version: style folder,
// splash picture, colours, fonts and the simple-menu switch. Kept in a style file inside its
// own style folder.
class VYRStyling : public VYRStylingTraits, public Properties<VYRStylingTraits>
{
public:
    static const QString s_notInitialisedText;
    static const QString s_noErrorText;
    static const QString s_openErrorText;
    static const QString s_versionErrorText;

    // The defaults; not loaded, status "Not initialised.".
    VYRStyling();
    VYRStyling(const VYRStyling& other);
    VYRStyling& operator=(const VYRStyling& other);
    ~VYRStyling() override = default;

    // The stream form of the property set stays reachable beside the style-file operations.
    using Properties<VYRStylingTraits>::load;
    using Properties<VYRStylingTraits>::save;

    // Takes the most recent style folder of the pair's history, then loads the style file.
    void initialise(UIIHistory& history, const DeviceDescriptor& descriptor, const FirmwareVersion& version);
    // Reads the pair's style file from the style folder; the outcome is in isLoaded() and
    // getStatusText(). A refused file leaves every value as it was.
    void load(const DeviceDescriptor& descriptor, const FirmwareVersion& version);
    // Writes the pair's style file (version 2); keys 0 and 120 are not stored.
    bool save(const DeviceDescriptor& descriptor, const FirmwareVersion& version, QString& error) const;

    bool isLoaded() const { return m_loaded; }
    QString getStatusText() const { return m_statusText; }

    // A file name resolved against the style folder (the working directory when none is set).
    QString getFilePath(const QString& name) const;

    // "VYR-C-S-1.1.vsf" for the VYR-C-S with firmware major 1; empty for an unknown model.
    static QString getStyleFileName(const DeviceDescriptor& descriptor, const FirmwareVersion& version);

private:
    void setDefaults();
    void applyStyleFile(const DeviceDescriptor& descriptor, const FirmwareVersion& version);

    bool m_loaded = false;
    QString m_statusText;
};
