/*
 * Renders each font into one glyph image per character and checks the result against the device
 * limits, as the base for the format subclasses. A subclass calls renderSmallFont or
 * renderLargeFont for each font number. Each paints all 128 characters with paintGlyph, passes
 * every image through the optional converter in keep and stores it in the flat glyph vector, then
 * stores the matching check's result through setOutcome. isValid and getErrorString read that
 * stored outcome, while getGlyph and setGlyph address the vector as fontNumber * 128 + character.
 */
#include "styling/VYRFontFormatter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
const QString AverageWidthMessage = QStringLiteral("The maximum average font width was exceeded (%1 > %2).");
const QString DataSizeMessage = QStringLiteral("The font data size is too large (%1 > %2).");
const QString GlyphWidthMessage = QStringLiteral("A glyph is too wide for the device font format (%1 > %2).");

// The small font's baseline sits 2 pixels above the ascent, the large font's 5 pixels; the
// large glyphs also lose 10 pixels of height. Both match the device's text layout.
constexpr int SmallBaselineLift = 2;
constexpr int LargeBaselineLift = 5;
constexpr int LargeHeightTrim = 10;
} // namespace

VYRFontFormatter::VYRFontFormatter(int fontCount)
    : m_glyphs(fontCount * s_glyphsPerFont)
{
}

bool VYRFontFormatter::isValid() const
{
    return m_outcome.isOk();
}

QString VYRFontFormatter::getErrorString() const
{
    return m_outcome.message();
}

// The checks run as average width, then pixel total, then widest glyph, and only the first one
// broken is reported. The average always divides by 96: a width sum of 1248 gives 13.000 and
// passes, while 1249 gives 13.010 and fails, because only a value above the limit fails.
DeviceResult VYRFontFormatter::checkSmallFont(qint64 widthSum, qint64 pixelTotal, int widestGlyph)
{
    const double average = widthSum / double(s_smallCharacterCount);
    if (average > s_maximumAverageWidth)
        return DeviceResult(
            AverageWidthMessage.arg(average, 0, 'f', 3).arg(s_maximumAverageWidth, 0, 'f', 3));
    // With 21 rows per glyph, a width sum of 1000 gives exactly 21000 pixels and passes.
    if (pixelTotal > s_maximumSmallPixels)
        return DeviceResult(DataSizeMessage.arg(pixelTotal).arg(s_maximumSmallPixels));
    // A width above one byte would corrupt the table; only freak fonts get here.
    if (widestGlyph > s_maximumGlyphSide)
        return DeviceResult(GlyphWidthMessage.arg(widestGlyph).arg(s_maximumGlyphSide));
    return DeviceResult();
}

DeviceResult VYRFontFormatter::checkLargeFont(qint64 pixelTotal)
{
    // The caller passes 11 glyphs × 32 columns × height: a height of 85 gives 29920 and passes,
    // while 86 gives 30272 and fails.
    if (pixelTotal > s_maximumLargePixels)
        return DeviceResult(DataSizeMessage.arg(pixelTotal).arg(s_maximumLargePixels));
    return DeviceResult();
}

const QImage& VYRFontFormatter::getGlyph(int fontNumber, int character) const
{
    return m_glyphs.at(fontNumber * s_glyphsPerFont + character);
}

bool VYRFontFormatter::renderSmallFont(int fontNumber, QFont font, const QColor& text,
                                       const QColor& background, const GlyphConverter& convert)
{
    font.setPixelSize(s_smallPixelSize);
    const QFontMetrics metrics(font);
    const int height = qMax(1, metrics.height());
    const QPoint baseline(0, metrics.ascent() - SmallBaselineLift);
    qint64 widthSum = 0;
    qint64 pixelTotal = 0;
    int widest = 0;
    for (int c = 0; c < s_glyphsPerFont; ++c) {
        // Characters below 32 are painted and kept too, but only 32 to 127 enter the sums the
        // check sees.
        const int width = qMax(1, metrics.horizontalAdvance(QChar(c)));
        if (c >= s_firstSmallCharacter) {
            widthSum += width;
            pixelTotal += qint64(width) * height;
            widest = qMax(widest, width);
        }
        // A glyph beyond the format fails the checks below; painting it would only cost memory.
        if (width <= s_maximumGlyphSide && height <= s_maximumGlyphSide)
            keep(fontNumber, c, paintGlyph(font, c, QSize(width, height), baseline, text, background),
                 convert);
    }
    return setOutcome(checkSmallFont(widthSum, pixelTotal, widest));
}

bool VYRFontFormatter::renderLargeFont(int fontNumber, QFont font, const QColor& text,
                                       const QColor& background, const GlyphConverter& convert)
{
    font.setPixelSize(s_largePixelSize);
    const QFontMetrics metrics(font);
    // The height is the line height less 10, and at least 1. Every large glyph is 32 columns wide,
    // whatever its advance.
    const int height = qMax(1, metrics.height() - LargeHeightTrim);
    const int baselineY = metrics.ascent() - LargeBaselineLift;
    qint64 pixelTotal = 0;
    for (int c = 0; c < s_glyphsPerFont; ++c) {
        if (c >= s_firstLargeCharacter && c <= s_lastLargeCharacter)
            pixelTotal += qint64(s_largeGlyphWidth) * height;
        // Above 255 rows the height cannot fit its header byte, so no glyph is kept and the slots
        // stay null. The pixel check still fails, since 11 × 32 × 256 = 90112.
        if (height > s_maximumGlyphSide)
            continue;
        // Centred; C++ division rounds toward zero as the device layout expects.
        const QPoint baseline((s_largeGlyphWidth - metrics.horizontalAdvance(QChar(c))) / 2, baselineY);
        // An advance of 27 starts the text at x = 2, and an advance of 35 starts it at x = -1, so
        // a wide glyph is cut at both edges.
        keep(fontNumber, c, paintGlyph(font, c, QSize(s_largeGlyphWidth, height), baseline, text, background),
             convert);
    }
    return setOutcome(checkLargeFont(pixelTotal));
}

void VYRFontFormatter::appendGlyphHeader(const QImage& glyph, QByteArray& out)
{
    // Each side goes out as one byte. The render methods keep only glyphs of at most 255 on each
    // side, and a null image writes 0 and 0.
    out.append(char(glyph.width()));
    out.append(char(glyph.height()));
}

QImage VYRFontFormatter::paintGlyph(const QFont& font, int character, const QSize& size,
                                    const QPoint& baseline, const QColor& text, const QColor& background)
{
    // The fill comes before painting, so every pixel the text leaves untouched holds exactly the
    // background colour, which the index format's background marking compares against.
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(text);
    painter.setBackground(QBrush(background, Qt::SolidPattern));
    painter.drawText(baseline, QString(QChar(character)));
    return image;
}

void VYRFontFormatter::setGlyph(int fontNumber, int character, const QImage& glyph)
{
    m_glyphs[fontNumber * s_glyphsPerFont + character] = glyph;
}

void VYRFontFormatter::keep(int fontNumber, int character, const QImage& glyph, const GlyphConverter& convert)
{
    setGlyph(fontNumber, character, convert ? convert(glyph) : glyph);
}

bool VYRFontFormatter::setOutcome(const DeviceResult& result)
{
    // A later render replaces an earlier outcome, so a failure stays reported only if rendering
    // stops after it.
    m_outcome = result;
    return result.isOk();
}
