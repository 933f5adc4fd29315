#include "styling/VYRIndexFontFormatter.h"

#include "styling/VYRStyling.h"

namespace {
constexpr QRgb OpaqueWhite = 0xFFFFFFFF;
constexpr int CubeLevels = 6;
constexpr int CubeStep = 0x33;
} // namespace

VYRIndexFontFormatter::VYRIndexFontFormatter(const VYRStyling& styling)
    : VYRFontFormatter(s_fontCount)
    , m_colourTable(eightBitPalette())
{
    const QFont listFont = styling.getValue(VYRStyling::ListFont).value<QFont>();
    const QFont timeFont = styling.getValue(VYRStyling::TimeFont).value<QFont>();
    const QColor text = styling.getValue(VYRStyling::FontColour).value<QColor>();
    const QColor background = styling.getValue(VYRStyling::BackgroundColour).value<QColor>();
    const QColor highlight = styling.getValue(VYRStyling::FontHighlightColour).value<QColor>();
    // Each font's entry is set before it is rendered, so its glyphs see the palette as it
    // stands then; the first failed limit ends construction.
    if (renderFont(0, listFont, text, background) && renderFont(1, listFont, text, highlight))
        renderFont(2, timeFont, text, background);
    buildColourMap();
}

QVector<QRgb> VYRIndexFontFormatter::eightBitPalette()
{
    QVector<QRgb> palette(s_paletteSize, 0);
    int index = 0;
    for (int red = 0; red < CubeLevels; ++red) {
        for (int green = 0; green < CubeLevels; ++green) {
            for (int blue = 0; blue < CubeLevels; ++blue)
                palette[index++] = qRgb(red * CubeStep, green * CubeStep, blue * CubeStep);
        }
    }
    return palette;
}

bool VYRIndexFontFormatter::renderFont(int fontNumber, const QFont& font, const QColor& text,
                                       const QColor& background)
{
    Q_ASSERT(m_colourTable.count() == 256);
    const QRgb backgroundRgb = background.rgb();
    m_colourTable[reservedIndex(fontNumber)] = backgroundRgb;
    const GlyphConverter convert = [this, backgroundRgb](const QImage& glyph) {
        return toIndexed(glyph, backgroundRgb);
    };
    if (fontNumber == s_fontCount - 1)
        return renderLargeFont(fontNumber, font, text, background, convert);
    return renderSmallFont(fontNumber, font, text, background, convert);
}

QImage VYRIndexFontFormatter::toIndexed(QImage glyph, QRgb background) const
{
    // Opaque white marks the background in the stored glyph.
    for (int y = 0; y < glyph.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
            if (row[x] == background)
                row[x] = OpaqueWhite;
        }
    }
    return glyph.convertToFormat(QImage::Format_Indexed8, m_colourTable);
}

void VYRIndexFontFormatter::buildColourMap()
{
    // In index order, so a colour held twice maps to its highest index.
    m_colourMap.clear();
    for (int i = 0; i < m_colourTable.count(); ++i)
        m_colourMap.insert(m_colourTable.at(i), i);
}

void VYRIndexFontFormatter::format(QByteArray& out) const
{
    Q_ASSERT(isValid());
    Q_ASSERT(m_colourTable.count() == 256);
    for (QRgb colour : m_colourTable) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    const int lastSmall = s_firstSmallCharacter + s_smallCharacterCount - 1;
    appendGlyphs(0, s_firstSmallCharacter, lastSmall, out);
    appendGlyphs(1, s_firstSmallCharacter, lastSmall, out);
    appendGlyphs(2, s_firstLargeCharacter, s_lastLargeCharacter, out);
}

void VYRIndexFontFormatter::appendGlyphs(int fontNumber, int first, int last, QByteArray& out) const
{
    for (int c = first; c <= last; ++c)
        appendGlyph(getGlyph(fontNumber, c), fontNumber, out);
}

void VYRIndexFontFormatter::appendGlyph(const QImage& glyph, int fontNumber, QByteArray& out) const
{
    Q_ASSERT(glyph.format() == QImage::Format_Indexed8);
    // Translate the glyph's own palette (as it stood when the glyph was rendered) once.
    const QVector<QRgb> glyphColours = glyph.colorTable();
    QVector<int> code(glyphColours.count());
    for (int i = 0; i < glyphColours.count(); ++i) {
        const QRgb colour = glyphColours.at(i);
        code[i] = colour == OpaqueWhite ? reservedIndex(fontNumber) : m_colourMap.value(colour, -1);
    }
    appendGlyphHeader(glyph, out);
    for (int y = 0; y < glyph.height(); ++y) {
        const uchar* row = glyph.constScanLine(y);
        for (int x = 0; x < glyph.width(); ++x) {
            Q_ASSERT(row[x] < code.count() && code[row[x]] >= 0);
            out.append(char(code[row[x]]));
        }
    }
}
