#include "vyr/VYRFontFormatterCache.h"

#include "styling/VYRAlphaFontFormatter.h"
#include "styling/VYRIndexFontFormatter.h"
#include "styling/VYRStyling.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QStringList>
#include <mutex>

namespace {
struct Cache
{
    // A standard mutex: the race checker sees its hand-over between threads even when they
    // wait for it, which it does not for Qt's own (its waiting path is in Qt's library).
    std::mutex mutex;
    QHash<QString, std::shared_ptr<VYRIFontFormatter>> formatters;
};

Cache& cache()
{
    static Cache s_cache;
    return s_cache;
}
} // namespace

std::shared_ptr<VYRIFontFormatter> VYRFontFormatterCache::get(VYRApplicationLayout::FontFormat format,
                                                              const VYRStyling& styling)
{
    if (format == VYRApplicationLayout::NoFontFormat)
        return nullptr;
    const QString key = keyOf(format, styling);
    Cache& shared = cache();
    // Rendered under the lock: batch workers asking for the same fonts at once render them
    // once, and the rendering is processor-bound anyway.
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (const auto found = shared.formatters.value(key))
        return found;
    const std::shared_ptr<VYRIFontFormatter> rendered = render(format, styling);
    if (shared.formatters.size() >= s_maximumEntries)
        shared.formatters.clear();
    shared.formatters.insert(key, rendered);
    return rendered;
}

QString VYRFontFormatterCache::keyOf(VYRApplicationLayout::FontFormat format, const VYRStyling& styling)
{
    QStringList parts{QString::number(format)};
    // The stream form holds every property of the font (stretch and spacing too, which the
    // text form leaves out).
    for (int key : {VYRStyling::ListFont, VYRStyling::TimeFont}) {
        QByteArray font;
        QDataStream stream(&font, QIODevice::WriteOnly);
        stream << styling.getValue(key).value<QFont>();
        parts << QString::fromLatin1(font.toBase64());
    }
    // The palette format draws in the styling's colours; the other format ignores them.
    if (format == VYRApplicationLayout::IndexFontFormat) {
        for (int key :
             {VYRStyling::FontColour, VYRStyling::BackgroundColour, VYRStyling::FontHighlightColour})
            parts << styling.getValue(key).value<QColor>().name(QColor::HexArgb);
    }
    return parts.join(QLatin1Char('\n'));
}

std::shared_ptr<VYRIFontFormatter> VYRFontFormatterCache::render(VYRApplicationLayout::FontFormat format,
                                                                 const VYRStyling& styling)
{
    if (format == VYRApplicationLayout::IndexFontFormat)
        return std::make_shared<VYRIndexFontFormatter>(styling);
    return std::make_shared<VYRAlphaFontFormatter>(styling);
}
