/*
 * Tests the device font formatters. limits drives the static size checks directly with chosen
 * totals. alphaBlock and indexBlock build real formatters from DejaVu Sans styles, compare their
 * output size with sizes that Metrics works out independently from Qt font metrics, then walk the
 * glyphs with readGlyphs. indexGlyphsFollowTheRenderingRules repaints single glyphs by the stated
 * rules and compares them with the formatter's own. brokenLimits checks that a font too large or
 * too wide makes a formatter invalid with the matching message.
 */
#include "TestRegistry.h"
#include "styling/VYRAlphaFontFormatter.h"
#include "styling/VYRIndexFontFormatter.h"
#include "styling/VYRStyling.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>
#include <memory>

namespace {

// Fonts are pinned to DejaVu Sans, which the setup installs: at 18 pixels its condensed
// width passes every limit, the normal width breaks the pixel total.
QFont dejaVu(int stretch = 0)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A stretch of 0 leaves the font's own width; any other value is a percentage, so 87 condenses
    // the font and 130 widens it.
    if (stretch)
        font.setStretch(stretch);
    return font;
}

// The width that keeps the list font within every limit; brokenLimits uses 0 and 130 instead to
// break the pixel total and the average width.
constexpr int CondensedStretch = 87;

VYRStyling stylingWith(const QFont& listFont, const QFont& timeFont)
{
    VYRStyling styling;
    styling.setValue(VYRStyling::ListFont, listFont);
    styling.setValue(VYRStyling::TimeFont, timeFont);
    styling.setValue(VYRStyling::FontColour, QColor(Qt::black));
    styling.setValue(VYRStyling::BackgroundColour, QColor(10, 20, 30));
    styling.setValue(VYRStyling::FontHighlightColour, QColor(200, 210, 220));
    return styling;
}

// Expected sizes, measured here from the font metrics rather than taken from the formatter.
struct Metrics
{
    QVector<int> smallWidths; // characters 32 to 127
    int smallHeight = 0;
    int largeHeight = 0;

    // Sizes follow the expected block layout: the list font at 18 pixels for characters 32 to 127,
    // and the time font at 54 pixels with 10 rows taken off its height.
    explicit Metrics(const VYRStyling& styling)
    {
        QFont small = styling.getValue(VYRStyling::ListFont).value<QFont>();
        small.setPixelSize(18);
        const QFontMetrics smallMetrics(small);
        for (int c = 32; c < 128; ++c)
            smallWidths.append(qMax(1, smallMetrics.horizontalAdvance(QChar(c))));
        smallHeight = smallMetrics.height();
        QFont large = styling.getValue(VYRStyling::TimeFont).value<QFont>();
        large.setPixelSize(54);
        largeHeight = QFontMetrics(large).height() - 10;
    }

    // Each glyph takes a two-byte header for width and height plus width × height pixel bytes, so
    // a 10-wide glyph at height 21 adds 212 bytes.
    int smallBlock() const
    {
        int size = 0;
        for (int width : smallWidths)
            size += 2 + width * smallHeight;
        return size;
    }
    // Eleven time glyphs of fixed width 32; with largeHeight 52 this is 11 × (2 + 1664) = 18326
    // bytes.
    int largeBlock() const { return 11 * (2 + 32 * largeHeight); }
    // Pixel bytes only: the block size less the two header bytes of each of the 96 glyphs, which
    // is the figure brokenLimits expects in the size message.
    int smallPixels() const { return (smallBlock() - 2 * 96); }
};

// Walks the glyphs of a font block: width, height, pixels.
struct Glyph
{
    int width;
    int height;
    QByteArray pixels;
};

// Width and height are read as unsigned single bytes, 0 to 255. The loop stops once fewer than two
// header bytes remain, so short output yields fewer glyphs and the count comparisons catch it.
QList<Glyph> readGlyphs(const QByteArray& data, int offset, int count)
{
    QList<Glyph> glyphs;
    for (int i = 0; i < count && offset + 2 <= data.size(); ++i) {
        Glyph glyph{quint8(data[offset]), quint8(data[offset + 1]), {}};
        glyph.pixels = data.mid(offset + 2, glyph.width * glyph.height);
        offset += 2 + glyph.width * glyph.height;
        glyphs.append(glyph);
    }
    return glyphs;
}

std::unique_ptr<VYRIFontFormatter> makeFormatter(bool index, const VYRStyling& styling)
{
    // Returns either formatter through the shared interface so the data rows of brokenLimits can
    // run both kinds through one body.
    if (index)
        return std::make_unique<VYRIndexFontFormatter>(styling);
    return std::make_unique<VYRAlphaFontFormatter>(styling);
}

} // namespace

class TestFontFormatter : public QObject
{
    Q_OBJECT

private slots:
    void limits_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<qint64>("widthSum");
        QTest::addColumn<qint64>("pixelTotal");
        QTest::addColumn<int>("widest");
        QTest::addColumn<QString>("message");
        const QString average = QStringLiteral("The maximum average font width was exceeded (%1 > 13.000).");
        const QString size = QStringLiteral("The font data size is too large (%1 > %2).");
        // 1248 over 96 characters averages exactly 13.000 and passes, while 1249 averages 13.010
        // and fails. The list font passes at 21000 pixels and fails at 21001; the time font's
        // limit is 30000.
        QTest::newRow("average exactly 13") << false << qint64(1248) << qint64(20000) << 20 << QString();
        QTest::newRow("average above 13")
            << false << qint64(1249) << qint64(20000) << 20 << average.arg("13.010");
        QTest::newRow("21000 pixels") << false << qint64(1000) << qint64(21000) << 20 << QString();
        QTest::newRow("21001 pixels")
            << false << qint64(1000) << qint64(21001) << 20 << size.arg(21001).arg(21000);
        // Both the average (2000 / 96 = 20.833) and the pixel total are over their limits, yet
        // only the average message is expected, so the average must be checked before the size.
        QTest::newRow("average checked first")
            << false << qint64(2000) << qint64(50000) << 20 << average.arg("20.833");
        // Glyphs up to 255 wide are accepted, the most a one-byte width in the glyph header can
        // hold; 256 is refused.
        QTest::newRow("glyph 255 wide") << false << qint64(1000) << qint64(20000) << 255 << QString();
        QTest::newRow("glyph 256 wide") << false << qint64(1000) << qint64(20000) << 256
                                        << "A glyph is too wide for the device font format (256 > 255).";
        QTest::newRow("large 30000 pixels") << true << qint64(0) << qint64(30000) << 0 << QString();
        QTest::newRow("large 30001 pixels")
            << true << qint64(0) << qint64(30001) << 0 << size.arg(30001).arg(30000);
    }

    void limits()
    {
        QFETCH(bool, large);
        QFETCH(qint64, widthSum);
        QFETCH(qint64, pixelTotal);
        QFETCH(int, widest);
        QFETCH(QString, message);
        // An empty expected message means the result must be ok, so one column checks both success
        // and text.
        const DeviceResult result = large ? VYRFontFormatter::checkLargeFont(pixelTotal)
                                          : VYRFontFormatter::checkSmallFont(widthSum, pixelTotal, widest);
        QCOMPARE(result.isOk(), message.isEmpty());
        QCOMPARE(result.message(), message);
    }

    void alphaBlock()
    {
        // A condensed list font with a normal time font is the pairing that stays within every
        // limit.
        const VYRStyling styling = stylingWith(dejaVu(CondensedStretch), dejaVu());
        const VYRAlphaFontFormatter formatter(styling);
        QVERIFY2(formatter.isValid(), qPrintable(formatter.getErrorString()));
        QCOMPARE(formatter.getErrorString(), QString());
        // Starting with one byte shows that format appends instead of overwriting; glyphs are
        // therefore read from offset 1.
        QByteArray out("x");
        formatter.format(out);

        const Metrics metrics(styling);
        // Alpha output has no palette: only the list block followed by the time block.
        QCOMPARE(out.size(), 1 + metrics.smallBlock() + metrics.largeBlock());
        // The first 96 glyphs are characters 32 to 127 of the list font, and the last 11 are the
        // time glyphs.
        const QList<Glyph> glyphs = readGlyphs(out, 1, 96 + 11);
        QCOMPARE(glyphs.size(), 107);
        for (int i = 0; i < 96; ++i) {
            QCOMPARE(glyphs[i].width, metrics.smallWidths[i]);
            QCOMPARE(glyphs[i].height, metrics.smallHeight);
        }
        for (int i = 96; i < 107; ++i) {
            QCOMPARE(glyphs[i].width, 32);
            QCOMPARE(glyphs[i].height, metrics.largeHeight);
        }
        // Background is 0, full ink 255: the space is empty, "H" and "8" carry full ink.
        QCOMPARE(glyphs[0].pixels, QByteArray(glyphs[0].pixels.size(), '\0'));
        // Subtracting 32 maps a character to its index, because the block starts at the space
        // character.
        QVERIFY(glyphs['H' - 32].pixels.contains(char(255)));
        QVERIFY(glyphs[96 + 8].pixels.contains(char(255)));
    }

    void greyLevels()
    {
        // Each expected grey weights red, green and blue by 11, 16 and 5 out of 32 and rounds
        // down. Red gives 11 × 255 / 32 = 87.65, which becomes 87, and the three weights sum to
        // 32, so white gives 255.
        QCOMPARE(VYRAlphaFontFormatter::greyOf(qRgb(255, 255, 255)), quint8(255));
        QCOMPARE(VYRAlphaFontFormatter::greyOf(qRgb(0, 0, 0)), quint8(0));
        QCOMPARE(VYRAlphaFontFormatter::greyOf(qRgb(255, 0, 0)), quint8(87));  // 11 × 255 / 32
        QCOMPARE(VYRAlphaFontFormatter::greyOf(qRgb(0, 255, 0)), quint8(127)); // 16 × 255 / 32
        QCOMPARE(VYRAlphaFontFormatter::greyOf(qRgb(0, 0, 255)), quint8(39));  // 5 × 255 / 32
    }

    void indexBlock()
    {
        const VYRStyling styling = stylingWith(dejaVu(CondensedStretch), dejaVu());
        const VYRIndexFontFormatter formatter(styling);
        QVERIFY2(formatter.isValid(), qPrintable(formatter.getErrorString()));
        QByteArray out;
        formatter.format(out);

        const Metrics metrics(styling);
        // Index output is a 768-byte palette (256 colours of 3 bytes), then two list blocks
        // (normal and highlighted), then the time block.
        QCOMPARE(out.size(), 768 + 2 * metrics.smallBlock() + metrics.largeBlock());
        // Palette entries 253 to 255: the backgrounds of the time font, the highlighted and the
        // normal list font.
        QCOMPARE(out.mid(253 * 3, 9), QByteArray::fromHex("0a141e"
                                                          "c8d2dc"
                                                          "0a141e"));
        // Besides the three background entries, the palette keeps its base colours: the test
        // expects black first and white at entry 215.
        QCOMPARE(out.left(3), QByteArray::fromHex("000000"));
        QCOMPARE(out.mid(215 * 3, 3), QByteArray::fromHex("ffffff"));

        // Glyphs start right after the palette: 96 normal, 96 highlighted and 11 time glyphs, so
        // 192 + 10 is the eleventh time glyph.
        const QList<Glyph> glyphs = readGlyphs(out, 768, 96 + 96 + 11);
        QCOMPARE(glyphs.size(), 203);
        // A space has no ink, so it is all background: index 255 in font 0 and 254 in font 1, each
        // font having its own background entry.
        QCOMPARE(glyphs[0].pixels, QByteArray(glyphs[0].pixels.size(), char(255)));   // space, font 0
        QCOMPARE(glyphs[96].pixels, QByteArray(glyphs[96].pixels.size(), char(254))); // space, font 1
        QCOMPARE(glyphs[192 + 10].width, 32);
        QVERIFY(glyphs[192 + 10].pixels.contains(char(253))); // ":" background
        // Black text is the palette's first colour.
        QVERIFY(glyphs['H' - 32].pixels.contains(char(0)));
        QVERIFY(glyphs[96 + 'H' - 32].pixels.contains(char(0)));
    }

    // Each glyph as the rules describe it: painted on its background, background pixels made
    // opaque white, then reduced to the palette as it stood for that font.
    void indexGlyphsFollowTheRenderingRules_data()
    {
        QTest::addColumn<int>("fontNumber");
        QTest::addColumn<int>("character");
        QTest::newRow("font 0, A") << 0 << int('A');
        QTest::newRow("font 0, g") << 0 << int('g');
        QTest::newRow("font 1, W") << 1 << int('W');
        QTest::newRow("font 2, 5") << 2 << int('5');
        QTest::newRow("font 2, :") << 2 << int(':');
    }

    void indexGlyphsFollowTheRenderingRules()
    {
        QFETCH(int, fontNumber);
        QFETCH(int, character);
        VYRStyling styling = stylingWith(dejaVu(CondensedStretch), dejaVu());
        // Uses an orange font colour that differs from the black set by stylingWith, so the ink
        // must go through the palette reduction.
        styling.setValue(VYRStyling::FontColour, QColor(250, 120, 10));
        const VYRIndexFontFormatter formatter(styling);
        QVERIFY(formatter.isValid());

        const QColor background = styling.getValue(fontNumber == 1 ? 61 : 30).value<QColor>();
        QVector<QRgb> palette = VYRIndexFontFormatter::eightBitPalette();
        // Entries are filled from 255 downward for every font up to this one. Font 2's glyph
        // therefore sees all three backgrounds in place, while font 0 sees only its own.
        for (int f = 0; f <= fontNumber; ++f)
            palette[255 - f] = styling.getValue(f == 1 ? 61 : 30).value<QColor>().rgb();
        QFont font = styling.getValue(fontNumber == 2 ? 90 : 62).value<QFont>();
        font.setPixelSize(fontNumber == 2 ? 54 : 18);
        const QFontMetrics metrics(font);
        // Time glyphs are a fixed 32 columns wide and 10 rows shorter than the line height; list
        // glyphs take their own advance and the full height.
        const QSize size = fontNumber == 2
                               ? QSize(32, metrics.height() - 10)
                               : QSize(metrics.horizontalAdvance(QChar(character)), metrics.height());
        // Time glyphs are centred in their 32 columns and raised 5 pixels; list glyphs are raised
        // 2. A 20-wide digit, for example, starts at column 6.
        const QPoint baseline =
            fontNumber == 2
                ? QPoint((32 - metrics.horizontalAdvance(QChar(character))) / 2, metrics.ascent() - 5)
                : QPoint(0, metrics.ascent() - 2);
        QImage painted(size, QImage::Format_RGB32);
        painted.fill(background);
        {
            QPainter painter(&painted);
            painter.setFont(font);
            painter.setPen(QColor(250, 120, 10));
            painter.drawText(baseline, QString(QChar(character)));
        }
        // Only pixels that exactly match the background become white before reduction;
        // anti-aliased edge pixels are blends and keep their colour.
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                if (painted.pixel(x, y) == background.rgb())
                    painted.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
        // Passing the palette makes the expected image use the same table the formatter reports,
        // so the two images compare pixel by pixel.
        const QImage expected = painted.convertToFormat(QImage::Format_Indexed8, palette);
        const QImage& glyph = formatter.getGlyph(fontNumber, character);
        QCOMPARE(glyph.format(), QImage::Format_Indexed8);
        QCOMPARE(glyph.colorTable(), palette);
        QCOMPARE(glyph, expected);
    }

    void paletteIsQtsEightBitPalette()
    {
        // The reference table is the one Qt produces when it converts a plain white image to eight
        // bits without being given a palette.
        QImage image(5, 5, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QCOMPARE(VYRIndexFontFormatter::eightBitPalette(),
                 image.convertToFormat(QImage::Format_Indexed8).colorTable());
        const VYRIndexFontFormatter formatter(stylingWith(dejaVu(CondensedStretch), dejaVu()));
        // The formatter's table must hold the full 256 entries, since glyph pixels index it up to
        // 255.
        QCOMPARE(formatter.getColourTable().count(), 256);
    }

    void brokenLimits_data()
    {
        QTest::addColumn<bool>("index");
        QTest::addColumn<int>("stretch");
        QTest::addColumn<QString>("messageStart");
        // Stretch 0 leaves the list font at its normal width, which breaks the pixel total.
        // Stretch 130 widens it past the average width limit, which is checked first.
        QTest::newRow("alpha, too many pixels") << false << 0 << "The font data size is too large (";
        QTest::newRow("index, too many pixels") << true << 0 << "The font data size is too large (";
        QTest::newRow("alpha, too wide") << false << 130 << "The maximum average font width was exceeded (";
        QTest::newRow("index, too wide") << true << 130 << "The maximum average font width was exceeded (";
    }

    void brokenLimits()
    {
        QFETCH(bool, index);
        QFETCH(int, stretch);
        QFETCH(QString, messageStart);
        const VYRStyling styling = stylingWith(dejaVu(stretch), dejaVu());
        const std::unique_ptr<VYRIFontFormatter> formatter = makeFormatter(index, styling);
        QVERIFY(!formatter->isValid());
        QVERIFY2(formatter->getErrorString().startsWith(messageStart),
                 qPrintable(formatter->getErrorString()));
        // Only the pixel-total rows have a predictable figure. It must equal Metrics' pixel bytes,
        // so glyph headers are not counted.
        if (stretch == 0) {
            const int pixels = Metrics(styling).smallPixels();
            QCOMPARE(formatter->getErrorString(),
                     QStringLiteral("The font data size is too large (%1 > 21000).").arg(pixels));
        }
        // Rendering stopped at the first failed font: the time font was never drawn.
        const auto* base = static_cast<const VYRFontFormatter*>(formatter.get());
        QVERIFY(base->getGlyph(index ? 2 : 1, '0').isNull());
    }
};

TARVO_TEST_CLASS(TestFontFormatter)
#include "FontFormatterTest.moc"
