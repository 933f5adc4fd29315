#include "styling/VYRAlphaFontFormatter.h"

#include "styling/VYRStyling.h"

VYRAlphaFontFormatter::VYRAlphaFontFormatter(const VYRStyling& styling)
    : VYRFontFormatter(s_fontCount)
{
    const QColor ink(Qt::white);
    const QColor paper(Qt::black);
    // The time font goes into slot 1 only when the list font rendered into slot 0.
    if (renderSmallFont(0, styling.getValue(VYRStyling::ListFont).value<QFont>(), ink, paper, {}))
        renderLargeFont(1, styling.getValue(VYRStyling::TimeFont).value<QFont>(), ink, paper, {});
}

void VYRAlphaFontFormatter::format(QByteArray& out) const
{
    Q_ASSERT(isValid());
    // Small glyphs are a count from the first; large ones run through the last inclusive.
    for (int c = s_firstSmallCharacter; c < s_firstSmallCharacter + s_smallCharacterCount; ++c)
        appendGlyph(getGlyph(0, c), out);
    for (int c = s_firstLargeCharacter; c <= s_lastLargeCharacter; ++c)
        appendGlyph(getGlyph(1, c), out);
}

// Weights sum to 32, so white stays 255 and black 0; pure red gives 11 × 255 / 32 = 87.
quint8 VYRAlphaFontFormatter::greyOf(QRgb pixel)
{
    return quint8((11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32);
}

// After the header, one grey byte per pixel, row by row.
void VYRAlphaFontFormatter::appendGlyph(const QImage& glyph, QByteArray& out)
{
    appendGlyphHeader(glyph, out);
    const int width = glyph.width();
    for (int y = 0; y < glyph.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out.append(char(greyOf(row[x])));
    }
}
