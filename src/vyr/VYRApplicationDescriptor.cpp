/*
 * Builds one pair's UI-table description from its layout and a styling, and writes the table in
 * format(). The constructor copies the fixed layout data and the styling's colours. The pictures
 * and the fonts are lazy caches, each behind its own mutex, filled by getImageCollection and
 * getFontFormatter on first call. isValid and getErrorString read through those caches, and format
 * needs isValid to hold before it writes.
 */
#include "vyr/VYRApplicationDescriptor.h"

#include "vyr/VYRFontFormatterCache.h"

#include <QMutexLocker>

namespace {

// Three bytes per colour, red first, so a layout with six colour keys writes 18 bytes.
void appendColour(const QColor& colour, QByteArray& out)
{
    out.append(char(colour.red()));
    out.append(char(colour.green()));
    out.append(char(colour.blue()));
}

} // namespace

VYRApplicationDescriptor::VYRApplicationDescriptor(const DeviceDescriptor& descriptor,
                                                   const FirmwareVersion& version, const VYRStyling& styling)
    : m_styling(styling)
{
    const VYRApplicationLayout layout = VYRApplicationLayout::forDevice(descriptor, version);
    // An unknown model stops here: the signature stays 0, there are no colours or icons, and the
    // font format stays NoFontFormat. The styling is still kept.
    if (layout.isEmpty())
        return;
    m_fontFormat = layout.getFontFormat();
    m_signature = layout.getSignature();
    const QSize splash = layout.getSplashSize();
    m_splashDescriptor = VYRIconDescriptor(styling.getValue(VYRStyling::SplashScreen).toString(),
                                           splash.width(), splash.height());
    // A value that is no colour gives an invalid colour, written as black.
    for (int key : layout.getColourKeys())
        m_colours.append(styling.getValue(key).value<QColor>());
    for (const VYRIconDescriptor& icon : layout.getIcons())
        addIcon(icon);
    m_stylingKeys = layout.getStylingKeys();
}

VYRApplicationDescriptor::VYRApplicationDescriptor(const VYRApplicationDescriptor& other)
{
    *this = other;
}

VYRApplicationDescriptor& VYRApplicationDescriptor::operator=(const VYRApplicationDescriptor& other)
{
    if (this == &other)
        return *this;
    // Takes snapshots of the other's caches under its locks, one lock at a time. It then copies
    // the plain fields and stores the caches under this object's locks, so no lock of both objects
    // is ever held at once.
    bool built;
    VYRImageCollection collection;
    {
        QMutexLocker lock(&other.m_imageCollectionMutex);
        built = other.m_imageCollectionBuilt;
        collection = other.m_imageCollection;
    }
    std::shared_ptr<VYRIFontFormatter> fonts;
    {
        QMutexLocker lock(&other.m_fontFormatterMutex);
        fonts = other.m_pFontFormatter;
    }
    m_styling = other.m_styling;
    m_signature = other.m_signature;
    m_colours = other.m_colours;
    m_splashDescriptor = other.m_splashDescriptor;
    m_iconFilenames = other.m_iconFilenames;
    m_iconDescriptors = other.m_iconDescriptors;
    m_fontFormat = other.m_fontFormat;
    m_stylingKeys = other.m_stylingKeys;
    {
        QMutexLocker lock(&m_fontFormatterMutex);
        m_pFontFormatter = fonts;
    }
    QMutexLocker lock(&m_imageCollectionMutex);
    m_imageCollectionBuilt = built;
    m_imageCollection = collection;
    return *this;
}

void VYRApplicationDescriptor::addIcon(const VYRIconDescriptor& descriptor)
{
    Q_ASSERT(!m_iconDescriptors.contains(descriptor.getFilename()));
    // The list keeps table order; the map is sorted by name and only serves lookup.
    m_iconFilenames.append(descriptor.getFilename());
    m_iconDescriptors.insert(descriptor.getFilename(), descriptor);
}

const VYRImageCollection& VYRApplicationDescriptor::getImageCollection() const
{
    QMutexLocker lock(&m_imageCollectionMutex);
    // Built once under the mutex. The icons are taken in list order rather than the map's name
    // order, so they keep table order. The returned reference stays valid until the descriptor is
    // assigned anew.
    if (!m_imageCollectionBuilt) {
        QList<VYRIconDescriptor> icons;
        for (const QString& filename : m_iconFilenames) {
            Q_ASSERT(m_iconDescriptors.contains(filename));
            icons.append(m_iconDescriptors.value(filename));
        }
        m_imageCollection = VYRImageCollection(m_splashDescriptor, icons, m_styling);
        m_imageCollectionBuilt = true;
    }
    return m_imageCollection;
}

std::shared_ptr<VYRIFontFormatter> VYRApplicationDescriptor::getFontFormatter() const
{
    QMutexLocker lock(&m_fontFormatterMutex);
    if (!m_pFontFormatter)
        m_pFontFormatter = VYRFontFormatterCache::get(m_fontFormat, m_styling);
    return m_pFontFormatter;
}

bool VYRApplicationDescriptor::isValid() const
{
    // Pictures are checked first, so a bad picture ends the check before any font is rendered.
    if (!getImageCollection().isValid())
        return false;
    const std::shared_ptr<VYRIFontFormatter> fonts = getFontFormatter();
    return fonts && fonts->isValid();
}

QString VYRApplicationDescriptor::getErrorString() const
{
    const VYRImageCollection& collection = getImageCollection();
    if (!collection.isValid())
        return collection.getErrorString();
    const std::shared_ptr<VYRIFontFormatter> fonts = getFontFormatter();
    if (fonts && fonts->isValid())
        return QStringLiteral("No errors.");
    // With valid pictures and a null formatter, this returns an empty string.
    return fonts ? fonts->getErrorString() : QString();
}

QSize VYRApplicationDescriptor::getMaximumIconSize() const
{
    // Width and height are maximised separately: icons of 80x80 and 120x30 give 120x80, and no
    // icons give 0x0.
    QSize maximum(0, 0);
    for (const VYRIconDescriptor& icon : m_iconDescriptors)
        maximum = maximum.expandedTo(icon.getSize());
    return maximum;
}

void VYRApplicationDescriptor::format(const VYRStyling& styling, QByteArray& out) const
{
    Q_ASSERT(isValid());
    // A signature of 0x123456 is written as 0x56, 0x34, 0x12; any bits above the third byte are
    // dropped.
    out.append(char(m_signature & 0xFF));
    out.append(char((m_signature >> 8) & 0xFF));
    out.append(char((m_signature >> 16) & 0xFF));
    for (const QColor& colour : m_colours)
        appendColour(colour, out);
    // Only this byte comes from the argument styling. The colours, pictures and fonts come from
    // the styling the descriptor was built with.
    if (m_stylingKeys.contains(VYRStyling::SimpleMenu))
        out.append(char(styling.getValue(VYRStyling::SimpleMenu).toBool() ? 1 : 0));
    getImageCollection().format(out);
    // The formatter is used directly, which is why the descriptor must be valid: validity implies
    // a non-null formatter.
    getFontFormatter()->format(out);
}
