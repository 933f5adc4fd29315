#include "app/cli/CliStyleFolder.h"

#include "programs/VYRDocument.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QDir>

QString CliStyleFolder::load(VYRDocument& document, VYRApplicationRegistry& registry,
                             const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                             const QString& folder)
{
    VYRStyling& styling = document.getStyling(descriptor, version);
    styling.setValue(VYRStyling::StyleFolder, QDir(folder).absolutePath());
    styling.load(descriptor, version);
    if (!styling.isLoaded())
        return QStringLiteral("%1: %2").arg(
            styling.getFilePath(VYRStyling::getStyleFileName(descriptor, version)), styling.getStatusText());
    registry.updateApplicationDescriptor(descriptor, version, styling);
    return QString();
}
