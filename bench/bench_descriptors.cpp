// Application descriptors: building all 13 from their default stylings, as the registry does at
// every start (pictures and fonts are left for their first use), the same with their fonts
// asked for (rendered once per process, then taken from the font cache), the rendering itself
// per font format, and formatting one UI table of each layout (fonts cached).
// Goal: all 13 built in under 250 ms.
#include "BenchUtil.h"
#include "styling/VYRAlphaFontFormatter.h"
#include "styling/VYRIndexFontFormatter.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// DejaVu Sans in its condensed width passes every font limit, so every glyph gets rendered;
// the default family falls back to a font that fails the first limit and stops early.
QFont passingFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::SemiCondensed);
    return font;
}

VYRStyling passingStyling(const QString& folder)
{
    VYRStyling styling;
    styling.setValue(VYRStyling::StyleFolder, folder);
    styling.setValue(VYRStyling::ListFont, passingFont());
    styling.setValue(VYRStyling::TimeFont, passingFont());
    styling.setValue(VYRStyling::FontHighlightColour, QColor(Qt::darkBlue));
    return styling;
}

// Every picture of a pair, in its size, so that the descriptor is valid and can be formatted.
void drawPictures(const VYRApplicationDescriptor& descriptor, const VYRStyling& styling)
{
    QList<VYRIconDescriptor> pictures{descriptor.getSplashDescriptor()};
    const VYRImageCollection collection = descriptor.getImageCollection();
    for (const VYRImage& icon : collection.getIcons())
        pictures.append(icon.getDescriptor());
    for (const VYRIconDescriptor& picture : pictures) {
        QImage image(picture.getSize(), QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 200));
        image.save(styling.getFilePath(picture.getFilename()), "PNG");
    }
}

void buildAll(const std::function<VYRStyling(const VYRSupportedPair&)>& stylingOf, bool withFonts = false)
{
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        const VYRApplicationDescriptor descriptor(pair.descriptor, FirmwareVersion(pair.firmwareMajor, 0),
                                                  stylingOf(pair));
        if (withFonts)
            descriptor.getFontFormatter();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = 11;

    const VYRStyling defaults;
    printFigure("default stylings valid (0/1)",
                VYRApplicationDescriptor({16, 1}, {2, 0}, defaults).getFontFormatter()->isValid(), "");
    printFigure("build 13 descriptors, default stylings",
                medianMs(runs, [&] { buildAll([&](const VYRSupportedPair&) { return defaults; }); }), "ms");

    QTemporaryDir dir;
    const VYRStyling passing = passingStyling(dir.path());
    printFigure("build 13 descriptors, fonts within the limits",
                medianMs(runs, [&] { buildAll([&](const VYRSupportedPair&) { return passing; }); }), "ms");
    printFigure("build 13 descriptors with their fonts, first time in the process",
                medianMs(1, [&] { buildAll([&](const VYRSupportedPair&) { return passing; }, true); }), "ms");
    printFigure("build 13 descriptors with their fonts, from the font cache",
                medianMs(runs, [&] { buildAll([&](const VYRSupportedPair&) { return passing; }, true); }),
                "ms");

    // What dominates: the font rendering per format.
    printFigure("  index font formatter (3 fonts, 384 glyphs)",
                medianMs(runs, [&] { VYRIndexFontFormatter formatter(passing); }), "ms");
    printFigure("  alpha font formatter (2 fonts, 256 glyphs)",
                medianMs(runs, [&] { VYRAlphaFontFormatter formatter(passing); }), "ms");

    const QList<QPair<const char*, VYRSupportedPair>> layouts = {
        {"A", {{9, 3}, 3}}, {"C", {{16, 1}, 2}}, {"D", {{51, 2}, 1}}};
    for (const auto& layout : layouts) {
        const FirmwareVersion version(layout.second.firmwareMajor, 0);
        drawPictures(VYRApplicationDescriptor(layout.second.descriptor, version, passing), passing);
        const QByteArray name = QByteArray("format UI table, layout ") + layout.first;
        QByteArray table;
        const double ms = medianMs(runs, [&] {
            // A fresh descriptor reads its pictures on first use, as after each styling change.
            const VYRApplicationDescriptor descriptor(layout.second.descriptor, version, passing);
            table.clear();
            descriptor.format(passing, table);
        });
        printFigure(name.constData(), ms, "ms");
        printFigure((name + ", table size").constData(), table.size(), "bytes");
    }
    return 0;
}
