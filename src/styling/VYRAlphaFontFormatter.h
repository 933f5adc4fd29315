#pragma once

#include "styling/VYRFontFormatter.h"

class VYRStyling;

// The grey-level font format (UI layouts C and D): white text rendered on black, stored as one
// ink byte per pixel, 0 for background and 255 for full ink.
class VYRAlphaFontFormatter : public VYRFontFormatter
{
public:
    static constexpr int s_fontCount = 2;

    explicit VYRAlphaFontFormatter(const VYRStyling& styling);

    // The small glyphs 32 to 127, then the large glyphs "0" to ":", each as width, height and
    // one grey byte per pixel, rows from the top.
    void format(QByteArray& out) const override;

    // The grey level the device expects for a pixel.
    static quint8 greyOf(QRgb pixel);

private:
    static void appendGlyph(const QImage& glyph, QByteArray& out);
};
