#include "vyr/VYRApplicationDescriptor.h"

#include "styling/VYRAlphaFontFormatter.h"
#include "styling/VYRIndexFontFormatter.h"
#include "vyr/VYRApplicationLayout.h"

#include <QMutexLocker>

namespace {

std::shared_ptr<VYRIFontFormatter> makeFontFormatter(VYRApplicationLayout::FontFormat format,
                                                     const VYRStyling& styling)
{
    switch (format) {
    case VYRApplicationLayout::IndexFontFormat:
        return std::make_shared<VYRIndexFontFormatter>(styling);
    case VYRApplicationLayout::AlphaFontFormat:
        return std::make_shared<VYRAlphaFontFormatter>(styling);
    case VYRApplicationLayout::NoFontFormat:
        break;
    }
    return nullptr;
}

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
    if (layout.isEmpty())
        return;
    m_pFontFormatter = makeFontFormatter(layout.getFontFormat(), styling);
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
    bool built;
    VYRImageCollection collection;
    {
        QMutexLocker lock(&other.m_imageCollectionMutex);
        built = other.m_imageCollectionBuilt;
        collection = other.m_imageCollection;
    }
    m_styling = other.m_styling;
    m_signature = other.m_signature;
    m_colours = other.m_colours;
    m_splashDescriptor = other.m_splashDescriptor;
    m_iconFilenames = other.m_iconFilenames;
    m_iconDescriptors = other.m_iconDescriptors;
    m_pFontFormatter = other.m_pFontFormatter;
    m_stylingKeys = other.m_stylingKeys;
    QMutexLocker lock(&m_imageCollectionMutex);
    m_imageCollectionBuilt = built;
    m_imageCollection = collection;
    return *this;
}

void VYRApplicationDescriptor::addIcon(const VYRIconDescriptor& descriptor)
{
    Q_ASSERT(!m_iconDescriptors.contains(descriptor.getFilename()));
    m_iconFilenames.append(descriptor.getFilename());
    m_iconDescriptors.insert(descriptor.getFilename(), descriptor);
}

const VYRImageCollection& VYRApplicationDescriptor::getImageCollection() const
{
    QMutexLocker lock(&m_imageCollectionMutex);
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

bool VYRApplicationDescriptor::isValid() const
{
    return getImageCollection().isValid() && m_pFontFormatter && m_pFontFormatter->isValid();
}

QString VYRApplicationDescriptor::getErrorString() const
{
    const VYRImageCollection& collection = getImageCollection();
    if (!collection.isValid())
        return collection.getErrorString();
    if (m_pFontFormatter && m_pFontFormatter->isValid())
        return QStringLiteral("No errors.");
    return m_pFontFormatter ? m_pFontFormatter->getErrorString() : QString();
}

QSize VYRApplicationDescriptor::getMaximumIconSize() const
{
    QSize maximum(0, 0);
    for (const VYRIconDescriptor& icon : m_iconDescriptors)
        maximum = maximum.expandedTo(icon.getSize());
    return maximum;
}

void VYRApplicationDescriptor::format(const VYRStyling& styling, QByteArray& out) const
{
    Q_ASSERT(isValid());
    out.append(char(m_signature & 0xFF));
    out.append(char((m_signature >> 8) & 0xFF));
    out.append(char((m_signature >> 16) & 0xFF));
    for (const QColor& colour : m_colours)
        appendColour(colour, out);
    if (m_stylingKeys.contains(VYRStyling::SimpleMenu))
        out.append(char(styling.getValue(VYRStyling::SimpleMenu).toBool() ? 1 : 0));
    getImageCollection().format(out);
    m_pFontFormatter->format(out);
}
