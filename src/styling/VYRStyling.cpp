/*
 * Holds one styling's values as properties and moves them between memory and the pair's style
 * file. The constructor fills in the defaults that all models share. initialise picks the style
 * folder before calling load, because the file path is resolved against the StyleFolder value.
 * load turns read failures into a status text, and only a read that gets through sets values and
 * marks the styling loaded.
 */
#include "styling/VYRStyling.h"

#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"
#include "styling/VYRModelTable.h"
#include "styling/VYRStyleFile.h"
#include "styling/VYRSupportedPairs.h"

#include <QColor>
#include <QDir>
#include <QFile>

const QString VYRStyling::s_notInitialisedText = QStringLiteral("Not initialised.");
const QString VYRStyling::s_noErrorText = QStringLiteral("No Error.");
const QString VYRStyling::s_openErrorText = QStringLiteral("Unable to open style file.");
const QString VYRStyling::s_versionErrorText = QStringLiteral("Unsupported file version.");

VYRStyling::VYRStyling()
    : m_statusText(s_notInitialisedText)
{
    setDefaults();
}

VYRStyling::VYRStyling(const VYRStyling& other)
    : VYRStylingTraits(other)
    , Properties<VYRStylingTraits>(other)
    , m_loaded(other.m_loaded)
    , m_statusText(other.m_statusText)
{
}

VYRStyling& VYRStyling::operator=(const VYRStyling& other)
{
    // VYRStylingTraits declares no data members, so only the property values and the load state
    // are copied.
    Properties<VYRStylingTraits>::operator=(other);
    m_loaded = other.m_loaded;
    m_statusText = other.m_statusText;
    return *this;
}

void VYRStyling::setDefaults()
{
    for (const auto& entry : VYRModelTable::stylingDefaults())
        setValue(entry.first, entry.second);
}

void VYRStyling::initialise(UIIHistory& history, const DeviceDescriptor& descriptor,
                            const FirmwareVersion& version)
{
    const QStringList folders =
        history.getHistory(VYRSupportedPairs::styleHistoryKey(descriptor, version.majorVersion));
    // An empty history keeps whatever StyleFolder already holds, such as the default.
    if (!folders.isEmpty())
        setValue(StyleFolder, folders.first());
    load(descriptor, version);
}

void VYRStyling::load(const DeviceDescriptor& descriptor, const FirmwareVersion& version)
{
    // Reset first, so that a failed read after an earlier success reports not loaded.
    m_loaded = false;
    m_statusText = s_notInitialisedText;
    try {
        applyStyleFile(descriptor, version);
    } catch (const StreamableUnexpectedContentsException& e) {
        m_statusText = e.text();
    } catch (const StreamableVersionException&) {
        m_statusText = s_versionErrorText;
    }
}

void VYRStyling::applyStyleFile(const DeviceDescriptor& descriptor, const FirmwareVersion& version)
{
    const QString name = getStyleFileName(descriptor, version);
    QFile file(getFilePath(name));
    // An unknown model gives an empty name, and the short-circuit reports it as an open error
    // without trying the file.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_statusText = s_openErrorText;
        return;
    }
    // Everything is read before anything is set, so a refused file changes no value.
    qint32 fileVersion = 0;
    const VYRStyleFile::Entries entries = VYRStyleFile::read(file, fileVersion);
    for (const auto& entry : entries)
        setValue(entry.first, entry.second);
    // A version-1 file lists only eight keys and no slider colours, so both slider colours are set
    // to red instead of keeping their earlier values.
    if (fileVersion == 1) {
        // Version 1 predates the slider colours.
        setValue(SliderColour, QColor(Qt::red));
        setValue(SliderVolColour, QColor(Qt::red));
    }
    // Files do not carry the simple-menu switch.
    setValue(SimpleMenu, false);
    m_statusText = s_noErrorText;
    m_loaded = true;
}

bool VYRStyling::save(const DeviceDescriptor& descriptor, const FirmwareVersion& version,
                      QString& error) const
{
    const QString name = getStyleFileName(descriptor, version);
    if (name.isEmpty()) {
        error = s_openErrorText;
        return false;
    }
    return VYRStyleFile::write(getFilePath(name), values(), error);
}

QString VYRStyling::getFilePath(const QString& name) const
{
    // QDir of an empty path is the working directory.
    return QDir(getValue(StyleFolder).toString()).absoluteFilePath(name);
}

QString VYRStyling::getStyleFileName(const DeviceDescriptor& descriptor, const FirmwareVersion& version)
{
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    if (!pModel)
        return QString();
    // The major number follows the model's prefix directly, e.g. major 3 gives the prefix followed
    // by "3.vsf".
    return pModel->styleFilePrefix + QString::number(version.majorVersion) + QStringLiteral(".vsf");
}
