/*
 * Loads the splash and each icon descriptor as a VYRImage and reports validity and errors across
 * them, splash first. format concatenates their pixel bytes in the same order.
 */
#include "styling/VYRImageCollection.h"

VYRImageCollection::VYRImageCollection(const VYRIconDescriptor& splash, const QList<VYRIconDescriptor>& icons,
                                       const VYRStyling& styling)
    : m_splash(splash, styling)
{
    // The icons keep the order of the descriptor list, which is the order format writes them in.
    for (const VYRIconDescriptor& icon : icons)
        m_icons.append(VYRImage(icon, styling));
}

bool VYRImageCollection::isValid() const
{
    // An empty icon list makes the collection invalid even when the splash is valid.
    if (!m_splash.isValid() || m_icons.isEmpty())
        return false;
    for (const VYRImage& icon : m_icons) {
        if (!icon.isValid())
            return false;
    }
    return true;
}

const VYRImage* VYRImageCollection::firstInvalid() const
{
    if (!m_splash.isValid())
        return &m_splash;
    for (const VYRImage& icon : m_icons) {
        if (!icon.isValid())
            return &icon;
    }
    return nullptr;
}

QString VYRImageCollection::getErrorString() const
{
    if (!m_splash.isValid())
        return m_splash.getErrorString();
    if (m_icons.isEmpty())
        return QStringLiteral("No icons found.");
    const VYRImage* pInvalid = firstInvalid();
    return pInvalid ? pInvalid->getErrorString() : QStringLiteral("No errors.");
}

QString VYRImageCollection::getErrorDetail() const
{
    const VYRImage* pInvalid = firstInvalid();
    // With a valid splash and no icons there is no invalid image, so the detail falls back to "No
    // icons found.".
    return pInvalid ? pInvalid->getErrorDetail() : getErrorString();
}

void VYRImageCollection::format(QByteArray& out) const
{
    Q_ASSERT(isValid());
    m_splash.format(out);
    for (const VYRImage& icon : m_icons)
        icon.format(out);
}
