#pragma once

#include "styling/VYRFontFormatter.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

class VYRStyling;

// The palette font format (UI layout A): the fonts are rendered in the styling's colours,
// reduced to a 256-colour palette and stored as palette indices. Each font reserves one index
// for its background: 255 for the list font on the background colour, 254 for the same font on
// the highlight colour, 253 for the time font.
class VYRIndexFontFormatter : public VYRFontFormatter
{
public:
    static constexpr int s_fontCount = 3;
    static constexpr int s_paletteSize = 256;

    explicit VYRIndexFontFormatter(const VYRStyling& styling);

    // The palette (256 × red, green, blue), then the glyphs of font 0 and font 1 (32 to 127)
    // and of font 2 ("0" to ":"), each as width, height and one palette index per pixel.
    void format(QByteArray& out) const override;

    const QVector<QRgb>& getColourTable() const { return m_colourTable; }

    // The palette the fonts start from: the 6 × 6 × 6 colour cube of Qt's 8-bit quantiser,
    // filled up with transparent black.
    static QVector<QRgb> eightBitPalette();

    static int reservedIndex(int fontNumber) { return s_paletteSize - 1 - fontNumber; }

private:
    bool renderFont(int fontNumber, const QFont& font, const QColor& text, const QColor& background);
    static QImage markBackground(QImage glyph, QRgb background);
    void convertToPalette(int fontNumber);
    QHash<QRgb, uchar> nearestPaletteIndices(const QSet<QRgb>& colours) const;
    void buildColourMap();
    void appendGlyph(const QImage& glyph, int fontNumber, QByteArray& out) const;
    void appendGlyphs(int fontNumber, int first, int last, QByteArray& out) const;

    QVector<QRgb> m_colourTable;
    QMap<QRgb, int> m_colourMap;
};
