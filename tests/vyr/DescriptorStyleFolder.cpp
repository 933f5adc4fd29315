/*
 * Builds a temporary style folder for one model and firmware. The styling is first pointed at the
 * folder and given the colour keys and fonts. An application descriptor built from that styling
 * then supplies the splash and icon file names and sizes, and each one is written as a solid PNG.
 * An icon's colour follows its position in the descriptor's list, so a reader of the UI table can
 * tell the icons apart.
 */
#include "DescriptorStyleFolder.h"

#include <QFont>
#include <QImage>

namespace {
void savePicture(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
}
} // namespace

DescriptorStyleFolder::DescriptorStyleFolder(const DeviceDescriptor& descriptor,
                                             const FirmwareVersion& version)
{
    m_styling.setValue(VYRStyling::StyleFolder, m_dir.path());
    for (int key : {30, 31, 32, 33, 60, 61, 91})
        m_styling.setValue(key, keyColour(key));
    m_styling.setValue(VYRStyling::ListFont, passingFont());
    m_styling.setValue(VYRStyling::TimeFont, passingFont());
    // The pictures are named by a descriptor built from this styling.
    const VYRApplicationDescriptor application(descriptor, version, m_styling);
    const VYRIconDescriptor& splash = application.getSplashDescriptor();
    savePicture(m_styling.getFilePath(splash.getFilename()), splash.getSize(), splashColour());
    const QList<VYRImage> icons = application.getImageCollection().getIcons();
    // Position i gets iconColour(i) = (i, 100, 200); the third icon, for example, is (2, 100,
    // 200).
    for (int i = 0; i < icons.count(); ++i) {
        const VYRIconDescriptor& icon = icons[i].getDescriptor();
        savePicture(m_styling.getFilePath(icon.getFilename()), icon.getSize(), iconColour(i));
    }
}

QFont DescriptorStyleFolder::passingFont()
{
    // DejaVu Sans, installed by the setup, fits the small-font limits in its condensed width.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::SemiCondensed);
    return font;
}
