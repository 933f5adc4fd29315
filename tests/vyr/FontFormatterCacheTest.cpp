#include "TestRegistry.h"
#include "styling/VYRAlphaFontFormatter.h"
#include "styling/VYRIFontFormatter.h"
#include "styling/VYRIndexFontFormatter.h"
#include "styling/VYRStyling.h"
#include "vyr/VYRFontFormatterCache.h"

#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Format = VYRApplicationLayout::FontFormat;

// A styling whose fonts (and, for the palette format, colours) differ with `variant`: variants
// that differ render different fonts, equal ones the same. Condensed widths of DejaVu Sans, which
// the setup installs, keep every glyph within the device limits.
VYRStyling stylingFor(int variant)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(62 + variant % 26);
    VYRStyling styling;
    styling.setValue(VYRStyling::ListFont, font);
    styling.setValue(VYRStyling::TimeFont, font);
    styling.setValue(VYRStyling::FontColour, QColor(Qt::black));
    styling.setValue(VYRStyling::BackgroundColour, QColor(10, 20, 30 + variant));
    styling.setValue(VYRStyling::FontHighlightColour, QColor(200, 210, 220));
    return styling;
}

// A formatter of its own, rendered on this thread alone.
std::unique_ptr<VYRIFontFormatter> renderedAlone(Format format, const VYRStyling& styling)
{
    if (format == VYRApplicationLayout::IndexFontFormat)
        return std::make_unique<VYRIndexFontFormatter>(styling);
    return std::make_unique<VYRAlphaFontFormatter>(styling);
}

} // namespace

// Batch workers ask the cache for their descriptors' fonts at the same moment: each must get
// the fonts it asked for, drawn whole, and one rendering per font.
class FontFormatterCacheTest : public QObject
{
    Q_OBJECT
private slots:
    void threadsRenderThroughTheCache_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("variants"); // distinct fonts among the threads
        QTest::newRow("palette, one font for all") << int(VYRApplicationLayout::IndexFontFormat) << 1;
        QTest::newRow("palette, a font per thread") << int(VYRApplicationLayout::IndexFontFormat) << 6;
        QTest::newRow("alpha, one font for all") << int(VYRApplicationLayout::AlphaFontFormat) << 1;
        QTest::newRow("alpha, two fonts shared") << int(VYRApplicationLayout::AlphaFontFormat) << 2;
    }

    void threadsRenderThroughTheCache()
    {
        QFETCH(int, format);
        QFETCH(int, variants);
        constexpr int Threads = 6;
        const auto fontFormat = Format(format);
        std::vector<VYRStyling> stylings;
        std::vector<QByteArray> expected;
        for (int i = 0; i < variants; ++i) {
            // Variants of other rows must not be found in the cache already.
            stylings.push_back(stylingFor(i + 10 * (format + variants)));
            const std::unique_ptr<VYRIFontFormatter> alone = renderedAlone(fontFormat, stylings.back());
            QVERIFY2(alone->isValid(), qPrintable(alone->getErrorString()));
            expected.emplace_back();
            alone->format(expected.back());
        }

        std::vector<std::shared_ptr<VYRIFontFormatter>> got(Threads);
        std::vector<QByteArray> data(Threads);
        std::atomic<int> waiting{Threads};
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                // Every thread asks at once.
                --waiting;
                while (waiting.load() > 0)
                    std::this_thread::yield();
                // Each thread takes its own copy, as a worker does from its descriptor.
                const VYRStyling styling = stylings.at(t % variants);
                got[t] = VYRFontFormatterCache::get(fontFormat, styling);
                if (got[t] && got[t]->isValid())
                    got[t]->format(data[t]);
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        for (int t = 0; t < Threads; ++t) {
            QVERIFY(got[t]);
            QVERIFY2(got[t]->isValid(), qPrintable(got[t]->getErrorString()));
            QVERIFY2(data[t] == expected.at(t % variants), qPrintable(QString::number(t)));
            // Threads asking for the same fonts share one rendering.
            QCOMPARE(got[t], got[t % variants]);
            QCOMPARE(got[t] == got[(t + 1) % Threads], variants == 1);
        }
    }
};

TARVO_TEST_CLASS(FontFormatterCacheTest)
#include "FontFormatterCacheTest.moc"
