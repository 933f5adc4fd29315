/*
 * Loads one picture for its descriptor from the style folder, checks its size and turns it into
 * the device's pixel bytes. The constructor resolves the path, then either records a missing file
 * or calls load. An empty error text means valid, getErrorDetail adds the file path for the
 * operator, and format writes the pixels of a valid picture.
 */
#include "styling/VYRImage.h"

#include "styling/VYRStyling.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {
const QString InvalidMessage = QStringLiteral("Invalid image");
const QString MissingMessage = QStringLiteral("Unable to find file \"%1\".");
const QString SizeMessage = QStringLiteral("Size mismatch, expected (%1,%2) and loaded (%3,%4).");

quint16 rgb565(QRgb pixel)
{
    // Keeps the top 5, 6 and 5 bits: pure red (255, 0, 0) gives 31 << 11 = 0xF800, which format
    // writes as 0xF8 then 0x00.
    return quint16((qRed(pixel) >> 3) << 11 | (qGreen(pixel) >> 2) << 5 | (qBlue(pixel) >> 3));
}
} // namespace

// The non-empty error string makes a default image invalid.
VYRImage::VYRImage()
    : m_errorString(InvalidMessage)
{
}

VYRImage::VYRImage(const VYRIconDescriptor& descriptor, const VYRStyling& styling)
    : m_descriptor(descriptor)
{
    const QString path = styling.getFilePath(descriptor.getFilename());
    // The path is kept even for a missing file, so getErrorDetail can name where it looked.
    m_path = path;
    if (!QFileInfo::exists(path))
        m_errorString = MissingMessage.arg(descriptor.getFilename());
    else
        load(path);
}

void VYRImage::load(const QString& path)
{
    const QSize expected = m_descriptor.getSize();
    QImageReader reader(path);
    // The header's size decides first: a picture of the wrong size is never decoded, so a huge
    // file costs nothing.
    QSize loaded = reader.size();
    // A header that reports no size is decoded to find one. A header size that differs skips
    // decoding and leaves unreadable false.
    if (!loaded.isValid() || loaded == expected) {
        const QImage image = reader.read();
        loaded = image.size(); // 0 × 0 when the file cannot be decoded
        m_unreadable = image.isNull();
        if (loaded == expected)
            m_image = image.convertToFormat(QImage::Format_ARGB32); // the colours pixel() reports
    }
    if (loaded != expected) {
        m_errorString =
            SizeMessage.arg(expected.width()).arg(expected.height()).arg(loaded.width()).arg(loaded.height());
    }
}

QString VYRImage::getErrorDetail() const
{
    if (isValid())
        return QString();
    if (m_path.isEmpty())
        return m_errorString;
    const QString file = QDir::toNativeSeparators(m_path);
    // Unreadable is tested before existence, because an unreadable file does exist.
    if (m_unreadable)
        return QStringLiteral("%1 The file \"%2\" cannot be read as a picture.").arg(m_errorString, file);
    if (!QFileInfo::exists(m_path))
        return QStringLiteral("%1 Looked for \"%2\".").arg(m_errorString, file);
    return QStringLiteral("%1 Picture: \"%2\".").arg(m_errorString, file);
}

void VYRImage::format(QByteArray& out) const
{
    Q_ASSERT(isValid());
    const bool rgb565Format = m_descriptor.getPixelFormat() == VYRIconDescriptor::Rgb565;
    const int width = m_image.width();
    for (int y = 0; y < m_image.height(); ++y) {
        // Rows can be read as QRgb because load converted the picture to 32-bit ARGB.
        const QRgb* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (rgb565Format) {
                const quint16 word = rgb565(row[x]);
                out.append(char(word >> 8));
                out.append(char(word & 0xFF));
            } else {
                out.append(char(qRed(row[x])));
                out.append(char(qGreen(row[x])));
                out.append(char(qBlue(row[x])));
            }
        }
    }
}
