/*
 * Points a document's styling for one descriptor and firmware at the given folder and loads it. On
 * success it hands the styling to the registry so the application descriptor is rebuilt.
 */
#include "app/cli/CliStyleFolder.h"

#include "programs/VYRDocument.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QDir>

QString CliStyleFolder::load(VYRDocument& document, VYRApplicationRegistry& registry,
                             const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                             const QString& folder)
{
    VYRStyling& styling = document.getStyling(descriptor, version);
    const QVariant previousFolder = styling.getValue(VYRStyling::StyleFolder);
    // A relative folder is made absolute against the current directory at the time of the call.
    styling.setValue(VYRStyling::StyleFolder, QDir(folder).absolutePath());
    styling.load(descriptor, version);
    if (!styling.isLoaded()) {
        const QString error = QStringLiteral("%1: %2").arg(
            styling.getFilePath(VYRStyling::getStyleFileName(descriptor, version)), styling.getStatusText());
        // A pair the folder has no style for keeps the pictures of its own folder.
        styling.setValue(VYRStyling::StyleFolder, previousFolder);
        return error;
    }
    // On success the styling keeps the new folder.
    registry.updateApplicationDescriptor(descriptor, version, styling);
    return QString();
}
