#pragma once

#include "device/DeviceResult.h"
#include "styling/VYRIFontFormatter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QVector>
#include <functional>

// What both device font formats share: rendering the small and the large font into one glyph
// image per character, the device limits and their messages, and the glyph header bytes.
class VYRFontFormatter : public VYRIFontFormatter
{
public:
    static constexpr int s_glyphsPerFont = 128;
    static constexpr int s_smallPixelSize = 18;
    static constexpr int s_largePixelSize = 54;
    // The small font counts and stores the printable characters 32 to 127.
    static constexpr int s_firstSmallCharacter = 32;
    static constexpr int s_smallCharacterCount = 96;
    // The large font stores "0" to "9" and ":".
    static constexpr int s_firstLargeCharacter = '0';
    static constexpr int s_lastLargeCharacter = ':';
    static constexpr int s_largeGlyphWidth = 32;
    static constexpr double s_maximumAverageWidth = 13.0;
    static constexpr int s_maximumSmallPixels = 21000;
    static constexpr int s_maximumLargePixels = 30000;
    // Glyph width and height are stored in one byte each.
    static constexpr int s_maximumGlyphSide = 255;

    bool isValid() const override;
    QString getErrorString() const override;

    // The limit checks, kept apart from rendering so that their edges are exact.
    static DeviceResult checkSmallFont(qint64 widthSum, qint64 pixelTotal, int widestGlyph);
    static DeviceResult checkLargeFont(qint64 pixelTotal);

    // The glyph image of one character of one font, as rendered.
    const QImage& getGlyph(int fontNumber, int character) const;

protected:
    // Post-processing of each painted glyph before it is kept (the index format converts to
    // its palette here).
    using GlyphConverter = std::function<QImage(const QImage&)>;

    explicit VYRFontFormatter(int fontCount);

    // Render one font into the glyph slots of fontNumber; false (with the outcome set) when a
    // limit is broken.
    bool renderSmallFont(int fontNumber, QFont font, const QColor& text, const QColor& background,
                         const GlyphConverter& convert);
    bool renderLargeFont(int fontNumber, QFont font, const QColor& text, const QColor& background,
                         const GlyphConverter& convert);

    static void appendGlyphHeader(const QImage& glyph, QByteArray& out);

    // Replaces a kept glyph image (post-processing over a whole font).
    void setGlyph(int fontNumber, int character, const QImage& glyph);

private:
    static QImage paintGlyph(const QFont& font, int character, const QSize& size, const QPoint& baseline,
                             const QColor& text, const QColor& background);
    void keep(int fontNumber, int character, const QImage& glyph, const GlyphConverter& convert);
    // Keeps the result of a check; true when it passed.
    bool setOutcome(const DeviceResult& result);

    DeviceResult m_outcome;
    QVector<QImage> m_glyphs;
};
