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
    const GlyphConverter mark = [backgroundRgb](const QImage& glyph) {
        return markBackground(glyph, backgroundRgb);
    };
    const bool passed = fontNumber == s_fontCount - 1
                            ? renderLargeFont(fontNumber, font, text, background, mark)
                            : renderSmallFont(fontNumber, font, text, background, mark);
    convertToPalette(fontNumber);
    return passed;
}

QImage VYRIndexFontFormatter::markBackground(QImage glyph, QRgb background)
{
    // Opaque white marks the background in the stored glyph.
    const int width = glyph.width();
    for (int y = 0; y < glyph.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (row[x] == background)
                row[x] = OpaqueWhite;
        }
    }
    return glyph;
}

// Every glyph of the font becomes an indexed image on the palette as it stands now, each pixel
// taking its nearest palette colour. The mapping is the same for every glyph of a font, so it
// is computed once per distinct colour instead of once per glyph.
void VYRIndexFontFormatter::convertToPalette(int fontNumber)
{
    // Glyphs are mostly runs of one colour: remembering the last colour skips most lookups.
    QSet<QRgb> colours;
    for (int c = 0; c < s_glyphsPerFont; ++c) {
        const QImage& glyph = getGlyph(fontNumber, c);
        const int width = glyph.width();
        for (int y = 0; y < glyph.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
            QRgb last = ~row[0];
            for (int x = 0; x < width; ++x) {
                if (row[x] != last)
                    colours.insert(last = row[x]);
            }
        }
    }
    const QHash<QRgb, uchar> nearest = nearestPaletteIndices(colours);
    for (int c = 0; c < s_glyphsPerFont; ++c) {
        const QImage& glyph = getGlyph(fontNumber, c);
        if (glyph.isNull())
            continue;
        QImage indexed(glyph.size(), QImage::Format_Indexed8);
        indexed.setColorTable(m_colourTable);
        const int width = glyph.width();
        for (int y = 0; y < glyph.height(); ++y) {
            const QRgb* source = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
            uchar* target = indexed.scanLine(y);
            QRgb last = ~source[0];
            uchar index = 0;
            for (int x = 0; x < width; ++x) {
                if (source[x] != last)
                    index = nearest.value(last = source[x]);
                target[x] = index;
            }
        }
        setGlyph(fontNumber, c, indexed);
    }
}

QHash<QRgb, uchar> VYRIndexFontFormatter::nearestPaletteIndices(const QSet<QRgb>& colours) const
{
    // Qt's own palette conversion decides what "nearest" means: all distinct colours go through
    // it at once, as one row of pixels.
    const QList<QRgb> list = colours.values();
    QImage row(qMax(1, list.count()), 1, QImage::Format_ARGB32);
    QRgb* pixels = reinterpret_cast<QRgb*>(row.scanLine(0));
    for (int i = 0; i < list.count(); ++i)
        pixels[i] = list.at(i);
    const QImage indexed = row.convertToFormat(QImage::Format_Indexed8, m_colourTable);
    QHash<QRgb, uchar> nearest;
    for (int i = 0; i < list.count(); ++i)
        nearest.insert(list.at(i), indexed.constScanLine(0)[i]);
    return nearest;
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
    const int width = glyph.width();
    for (int y = 0; y < glyph.height(); ++y) {
        const uchar* row = glyph.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            Q_ASSERT(row[x] < code.count() && code[row[x]] >= 0);
            out.append(char(code[row[x]]));
        }
    }
}
