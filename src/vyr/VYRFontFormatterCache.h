#pragma once

#include "vyr/VYRApplicationLayout.h"

#include <QHash>
#include <QString>
#include <memory>

class VYRIFontFormatter;
class VYRStyling;

// Rendered device fonts, kept per font format, fonts (family, size, style) and the colours they
// are drawn in: descriptors rebuilt from an unchanged styling, and models sharing a format and
// style, render each font once per process. Formatters are immutable once built, so one
// instance serves every descriptor and thread.
class VYRFontFormatterCache
{
public:
    // The formatter for the styling's fonts in the format; null for NoFontFormat.
    static std::shared_ptr<VYRIFontFormatter> get(VYRApplicationLayout::FontFormat format,
                                                  const VYRStyling& styling);

private:
    // Enough for every supported pair with a few styles each; a full cache starts over.
    static constexpr int s_maximumEntries = 64;

    static QString keyOf(VYRApplicationLayout::FontFormat format, const VYRStyling& styling);
    static std::shared_ptr<VYRIFontFormatter> render(VYRApplicationLayout::FontFormat format,
                                                     const VYRStyling& styling);
};
