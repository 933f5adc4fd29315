/*
 * Checks VYRApplicationDescriptor for each supported model and firmware: the icon list in order,
 * layout parameters, empty results for an unknown model, and the exact byte layout of the UI table
 * built from a DescriptorStyleFolder. It also checks the error texts for missing pictures and
 * oversized fonts, the rule that images are read once, and when two descriptors share one font
 * formatter. Expected icon lists come from the layout helpers, and expected table bytes come from
 * rgb, solid and fontBlockSize.
 */
#include "DescriptorStyleFolder.h"
#include "TestRegistry.h"
#include "styling/VYRAlphaFontFormatter.h"
#include "styling/VYRIndexFontFormatter.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"

#include <QFile>
#include <QFontMetrics>
#include <QtTest>

namespace {

using IconList = QList<QPair<QString, QSize>>;

// Gives every name the same size; each layout helper builds its size groups with it.
IconList icons(const QStringList& names, int width, int height)
{
    IconList list;
    for (const QString& name : names)
        list.append({name, QSize(width, height)});
    return list;
}

// Flattens the descriptor's icons into (filename, size) pairs in collection order, so a comparison
// checks the order as well as the contents.
IconList iconsOf(const VYRApplicationDescriptor& descriptor)
{
    IconList list;
    const VYRImageCollection collection = descriptor.getImageCollection();
    for (const VYRImage& image : collection.getIcons())
        list.append({image.getDescriptor().getFilename(), image.getDescriptor().getSize()});
    return list;
}

// The icon lists as the layouts define them.
const QStringList Battery = {"battery0Icon.png", "battery1Icon.png", "battery2Icon.png", "battery3Icon.png",
                             "powerIcon.png"};

// Layout A has 6 icons at 80x80, 10 at 120x80 and the 5 battery icons at 50x30, 21 in all; the
// buzzer pair is appended only when buzzer is true, giving 23.
IconList layoutA(bool buzzer)
{
    IconList list =
        icons({"upIcon.png", "upPressedIcon.png", "downIcon.png", "downPressedIcon.png", "playIcon.png",
               "playPressedIcon.png"},
              80, 80) +
        icons({"bigBackIcon.png", "bigPressedBackIcon.png", "bigRunIcon.png", "bigPressedRunIcon.png",
               "bigPauseIcon.png", "bigPressedPauseIcon.png", "bigPlusIcon.png", "bigPressedPlusIcon.png",
               "bigMinusIcon.png", "bigPressedMinusIcon.png"},
              120, 80) +
        icons(Battery, 50, 30);
    if (buzzer)
        list += icons({"buzzerOnIcon.png", "buzzerOffIcon.png"}, 50, 30);
    return list;
}

// Layout C: each of the 14 names gives a plain icon and a pressed icon whose name capitalises the
// first letter, so "up" yields upIcon.png and pressedUpIcon.png; these 28 icons at 68x68 come
// first.
IconList layoutC(bool speaker)
{
    QStringList big;
    for (const char* name : {"up", "down", "play", "settings", "edit", "delete", "back", "run", "pause",
                             "plus", "minus", "next", "prev", "deleteLine"}) {
        QString pressed = QString::fromLatin1(name);
        pressed[0] = pressed[0].toUpper();
        big << QStringLiteral("%1Icon.png").arg(name) << QStringLiteral("pressed%1Icon.png").arg(pressed);
    }
    IconList list = icons(big, 68, 68) +
                    icons({"programAddIcon.png", "programEditIcon.png", "programDeleteIcon.png",
                           "continuityTestIcon.png", "infoIcon.png"},
                          70, 70) +
                    icons({"yesIcon.png", "noIcon.png", "allIcon.png"}, 70, 40) +
                    icons({"capsKey.png", "backKey.png"}, 24, 24) +
                    icons({"coilIcon.png", "electrodesIcon.png"}, 100, 80) +
                    icons({"smallCoilIcon.png", "smallElectrodesIcon.png"}, 50, 40) + icons(Battery, 50, 30);
    // The optional speaker pair comes last, after the battery icons.
    if (speaker)
        list += icons({"speakerOnIcon.png", "speakerOffIcon.png"}, 50, 30);
    return list;
}

// Layout D places the hw2 extras in two spots: the large ones right after the 100x80 group and the
// small ones after the 50x40 group, so every later icon moves when hw2 is set.
IconList layoutD(bool hw2)
{
    IconList list =
        icons({"runIcon.png", "pressedRunIcon.png", "pauseIcon.png", "pressedPauseIcon.png", "returnIcon.png",
               "pressedReturnIcon.png"},
              60, 60) +
        icons({"backIcon.png", "pressedBackIcon.png", "nextIcon.png", "pressedNextIcon.png", "prevIcon.png",
               "pressedPrevIcon.png", "deleteLineIcon.png", "pressedDeleteLineIcon.png"},
              68, 68) +
        icons({"plusIcon.png", "pressedPlusIcon.png", "minusIcon.png", "pressedMinusIcon.png",
               "sliderBar.png", "pressedSliderBar.png", "upIcon.png", "pressedUpIcon.png", "downIcon.png",
               "pressedDownIcon.png", "playIcon.png", "pressedPlayIcon.png", "editIcon.png",
               "pressedEditIcon.png", "deleteIcon.png", "pressedDeleteIcon.png", "smallBackIcon.png",
               "pressedSmallBackIcon.png"},
              40, 40) +
        icons({"settingsIcon.png", "shutdownIcon.png"}, 30, 30) +
        icons({"programAddIcon.png", "programEditIcon.png", "programDeleteIcon.png", "continuityTestIcon.png",
               "infoIcon.png", "exitIcon.png"},
              70, 70) +
        icons({"yesIcon.png", "noIcon.png", "allIcon.png"}, 70, 40) +
        icons({"capsKey.png", "backKey.png"}, 24, 24) +
        icons({"coilIcon.png", "electrodesIcon.png"}, 100, 80);
    if (hw2)
        list +=
            icons({"coilElectrodesIcon.png", "dualElectrodesIcon.png", "electrodesLeftIcon.png"}, 100, 80);
    list += icons({"smallCoilIcon.png", "smallElectrodesIcon.png"}, 50, 40);
    if (hw2)
        list += icons(
            {"smallCoilElectrodesIcon.png", "smallDualElectrodesIcon.png", "smallElectrodesLeftIcon.png"}, 50,
            40);
    // Every layout D ends with the battery and speaker icons; in layout C the speaker pair is
    // optional.
    list += icons(Battery + QStringList{"speakerOnIcon.png", "speakerOffIcon.png"}, 50, 30);
    return list;
}

// The font block size measured from the font metrics: per glyph 2 header bytes and one byte
// per pixel; the small font's 96 glyphs once (alpha) or twice (index, after its palette).
int fontBlockSize(const VYRStyling& styling, bool index)
{
    QFont small = styling.getValue(VYRStyling::ListFont).value<QFont>();
    // The styling fonts supply family and stretch; the pixel size is fixed at 18 here and at 54
    // for the large font.
    small.setPixelSize(18);
    const QFontMetrics metrics(small);
    int smallBlock = 0;
    // Codes 32 to 127 give 96 glyphs. A glyph 10 px wide in a 21 px high font adds 2 + 10 * 21 =
    // 212 bytes, and a zero-width glyph counts as 1 px wide.
    for (int c = 32; c < 128; ++c)
        smallBlock += 2 + qMax(1, metrics.horizontalAdvance(QChar(c))) * metrics.height();
    QFont large = styling.getValue(VYRStyling::TimeFont).value<QFont>();
    large.setPixelSize(54);
    // 11 glyphs, each 2 header bytes plus 32 times the height less 10; a 64 px high font gives 11
    // * (2 + 32 * 54) = 19030.
    const int largeBlock = 11 * (2 + 32 * (QFontMetrics(large).height() - 10));
    // 768 bytes are 256 RGB entries, which matches uiTable reading entries 253 to 255 at offsets
    // up to 768.
    return index ? 768 + 2 * smallBlock + largeBlock : smallBlock + largeBlock;
}

QByteArray rgb(const QColor& colour)
{
    QByteArray bytes;
    bytes.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    return bytes;
}

// The colour's RGB triple once per pixel, e.g. 3 * 80 * 80 = 19200 bytes for an 80x80 icon.
QByteArray solid(const QColor& colour, const QSize& size)
{
    return rgb(colour).repeated(size.width() * size.height());
}

} // namespace

class TestDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void iconLists_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<IconList>("expected");
        // VYR-A keeps layout A without the buzzer up to firmware 2.9 and gains it at 3.0, while
        // VYR-B and VYR-E have it from 1.0.
        QTest::newRow("VYR-A HW1 1.0") << 9 << 1 << 1 << 0 << layoutA(false);
        QTest::newRow("VYR-A HW3 2.9") << 9 << 3 << 2 << 9 << layoutA(false);
        QTest::newRow("VYR-A HW3 3.0") << 9 << 3 << 3 << 0 << layoutA(true);
        QTest::newRow("VYR-B 1.0") << 32 << 1 << 1 << 0 << layoutA(true);
        QTest::newRow("VYR-E 1.0") << 70 << 1 << 1 << 0 << layoutA(true);
        // VYR-C gets the speaker pair from firmware 3.0; revision 2 (VYR-C-S) already has it at
        // 1.0.
        QTest::newRow("VYR-C 2.5") << 16 << 1 << 2 << 5 << layoutC(false);
        QTest::newRow("VYR-C 3.0") << 16 << 1 << 3 << 0 << layoutC(true);
        QTest::newRow("VYR-C-S 1.0") << 16 << 2 << 1 << 0 << layoutC(true);
        QTest::newRow("VYR-D HW1") << 51 << 1 << 1 << 0 << layoutD(false);
        QTest::newRow("VYR-D HW2") << 51 << 2 << 1 << 0 << layoutD(true);
        // Product 51 at revision 3 has no layout, so both the list and the count are empty.
        QTest::newRow("unknown model") << 51 << 3 << 1 << 0 << IconList();
    }

    void iconLists()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(IconList, expected);
        const VYRApplicationDescriptor descriptor(DeviceDescriptor(product, revision),
                                                  FirmwareVersion(major, minor), VYRStyling());
        QCOMPARE(iconsOf(descriptor), expected);
        // getIconCount must agree with the collection, including 0 for the unknown model.
        QCOMPARE(descriptor.getIconCount(), expected.count());
    }

    void layouts_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<uint>("signature");
        QTest::addColumn<QSize>("splash");
        QTest::addColumn<QList<int>>("colourKeys");
        QTest::addColumn<QList<int>>("stylingKeys");
        QTest::addColumn<QSize>("maximumIcon");
        QTest::addColumn<bool>("index");
        const QList<int> keysAC = {0, 1, 30, 31, 60, 61, 62, 90};
        // The signature is given as a number here; uiTable expects the same three bytes in the
        // table, lowest byte first.
        QTest::newRow("A") << 9 << 2 << 0xB35E7Au << QSize(200, 200) << QList<int>{30, 31, 61} << keysAC
                           << QSize(120, 80) << true;
        QTest::newRow("C") << 16 << 1 << 0xB283A1u << QSize(200, 200) << QList<int>{30, 61, 60, 31} << keysAC
                           << QSize(100, 80) << false;
        QTest::newRow("D") << 51 << 1 << 0x2B8E37u << QSize(300, 200) << QList<int>{30, 61, 60, 31, 32, 33}
                           << QList<int>{0, 1, 30, 31, 32, 33, 60, 61, 62, 90, 120} << QSize(100, 80)
                           << false;
    }

    void layouts()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(uint, signature);
        QFETCH(QSize, splash);
        QFETCH(QList<int>, colourKeys);
        QFETCH(QList<int>, stylingKeys);
        QFETCH(QSize, maximumIcon);
        QFETCH(bool, index);
        VYRStyling styling;
        styling.setValue(VYRStyling::SplashScreen, QStringLiteral("mySplash.png"));
        // Each key holds (key, key + 1, key + 2), so the colour list shows the order in which a
        // layout reads the keys; C, for example, reads 30, 61, 60, 31.
        for (int key : {30, 31, 32, 33, 60, 61})
            styling.setValue(key, DescriptorStyleFolder::keyColour(key));
        const VYRApplicationDescriptor descriptor(DeviceDescriptor(product, revision), FirmwareVersion(1, 0),
                                                  styling);
        QCOMPARE(descriptor.getSignature(), signature);
        // The splash keeps the file name from the styling but takes its size from the layout:
        // 300x200 for D, 200x200 otherwise.
        QCOMPARE(descriptor.getSplashDescriptor(),
                 VYRIconDescriptor("mySplash.png", splash.width(), splash.height()));
        QList<QColor> colours;
        for (int key : colourKeys)
            colours.append(DescriptorStyleFolder::keyColour(key));
        QCOMPARE(descriptor.getColours(), colours);
        QCOMPARE(descriptor.getStylingKeys(), stylingKeys);
        QCOMPARE(descriptor.getMaximumIconSize(), maximumIcon);
        // Layout A uses the index formatter, and C and D use the alpha one; exactly one of the two
        // casts must succeed.
        const VYRIFontFormatter* formatter = descriptor.getFontFormatter().get();
        QCOMPARE(dynamic_cast<const VYRIndexFontFormatter*>(formatter) != nullptr, index);
        QCOMPARE(dynamic_cast<const VYRAlphaFontFormatter*>(formatter) != nullptr, !index);
    }

    void unknownModelIsEmpty()
    {
        // Product 99 has no layout, so every query returns an empty value and the descriptor is
        // not valid.
        const VYRApplicationDescriptor descriptor(DeviceDescriptor(99, 1), FirmwareVersion(1, 0),
                                                  VYRStyling());
        QCOMPARE(descriptor.getSignature(), 0u);
        QCOMPARE(descriptor.getIconCount(), 0);
        QVERIFY(!descriptor.getFontFormatter());
        QVERIFY(!descriptor.isValid());
    }

    void uiTable_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("major");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QList<int>>("colourKeys");
        QTest::addColumn<bool>("simpleMenu");
        QTest::addColumn<QByteArray>("optionBytes");
        QTest::addColumn<bool>("index");
        QTest::newRow("A: VYR-A HW3 3.0") << 9 << 3 << 3 << QByteArray::fromHex("7a5eb3")
                                          << QList<int>{30, 31, 61} << true << QByteArray() << true;
        QTest::newRow("C: VYR-C 2.0") << 16 << 1 << 2 << QByteArray::fromHex("a183b2")
                                      << QList<int>{30, 61, 60, 31} << true << QByteArray() << false;
        QTest::newRow("D: VYR-D HW2, simple menu")
            << 51 << 2 << 1 << QByteArray::fromHex("378e2b") << QList<int>{30, 61, 60, 31, 32, 33} << true
            << QByteArray("\x01", 1) << false;
        QTest::newRow("D: VYR-D HW1, full menu")
            << 51 << 1 << 1 << QByteArray::fromHex("378e2b") << QList<int>{30, 61, 60, 31, 32, 33} << false
            << QByteArray("\x00", 1) << false;
    }

    void uiTable()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(int, major);
        QFETCH(QByteArray, signature);
        QFETCH(QList<int>, colourKeys);
        QFETCH(bool, simpleMenu);
        QFETCH(QByteArray, optionBytes);
        QFETCH(bool, index);
        const DeviceDescriptor model(product, revision);
        const FirmwareVersion version(major, 0);
        // The folder holds every picture this model needs, so the descriptor is valid and reports
        // the plain "No errors." text.
        DescriptorStyleFolder folder(model, version);
        const VYRApplicationDescriptor descriptor(model, version, folder.styling());
        QVERIFY2(descriptor.isValid(), qPrintable(descriptor.getErrorString()));
        QCOMPARE(descriptor.getErrorString(), QStringLiteral("No errors."));

        // SimpleMenu is set after the descriptor is built, and format reads it from the styling
        // passed in; only layout D writes it, as one option byte.
        folder.styling().setValue(VYRStyling::SimpleMenu, simpleMenu);
        // format appends to the array, so the 6-byte prefix must stay intact and the table starts
        // at offset 6.
        QByteArray table("prefix");
        descriptor.format(folder.styling(), table);

        int offset = 6;
        // Table order: 3 signature bytes, 3 bytes per layout colour, the option bytes, the splash
        // pixels, each icon's pixels in collection order, then the font block.
        QCOMPARE(table.mid(offset, 3), signature);
        offset += 3;
        for (int key : colourKeys) {
            QCOMPARE(table.mid(offset, 3), rgb(DescriptorStyleFolder::keyColour(key)));
            offset += 3;
        }
        QCOMPARE(table.mid(offset, optionBytes.size()), optionBytes);
        offset += optionBytes.size();

        const QSize splash = descriptor.getSplashDescriptor().getSize();
        // A 200x200 splash takes 200 * 200 * 3 = 120000 bytes.
        QCOMPARE(table.mid(offset, splash.width() * splash.height() * 3),
                 solid(DescriptorStyleFolder::splashColour(), splash));
        offset += splash.width() * splash.height() * 3;
        const QList<VYRImage> icons = descriptor.getImageCollection().getIcons();
        for (int i = 0; i < icons.count(); ++i) {
            const QSize size = icons[i].getDescriptor().getSize();
            QCOMPARE(table.mid(offset, size.width() * size.height() * 3),
                     solid(DescriptorStyleFolder::iconColour(i), size));
            offset += size.width() * size.height() * 3;
        }

        // Everything after the pictures must be exactly the font block measured from the same
        // styling fonts.
        QCOMPARE(table.size() - offset, fontBlockSize(folder.styling(), index));
        if (index) {
            // The palette ends with the backgrounds of the time font and the two list fonts.
            QCOMPARE(table.mid(offset + 253 * 3, 9), rgb(DescriptorStyleFolder::keyColour(30)) +
                                                         rgb(DescriptorStyleFolder::keyColour(61)) +
                                                         rgb(DescriptorStyleFolder::keyColour(30)));
        }
    }

    void errorTexts()
    {
        const DeviceDescriptor model(16, 2);
        const FirmwareVersion version(1, 1);
        DescriptorStyleFolder folder(model, version);
        // Removing one icon after the folder is written makes the next descriptor fail on that
        // name.
        QVERIFY(QFile::remove(folder.styling().getFilePath(QStringLiteral("infoIcon.png"))));
        const VYRApplicationDescriptor missingIcon(model, version, folder.styling());
        QVERIFY(!missingIcon.isValid());
        QCOMPARE(missingIcon.getErrorString(), QStringLiteral("Unable to find file \"infoIcon.png\"."));

        folder.styling().setValue(VYRStyling::SplashScreen, QStringLiteral("other.png"));
        const VYRApplicationDescriptor missingSplash(model, version, folder.styling());
        // infoIcon.png is still missing, yet the error names the splash, so the splash is checked
        // before the icons.
        QCOMPARE(missingSplash.getErrorString(), QStringLiteral("Unable to find file \"other.png\"."));
    }

    void fontErrorWhenPicturesAreFine()
    {
        const DeviceDescriptor model(9, 1);
        const FirmwareVersion version(2, 0);
        DescriptorStyleFolder folder(model, version);
        QFont wide(QStringLiteral("DejaVu Sans"));
        // Stretch 130 pushes the list font past the average-width limit while every picture stays
        // valid, so the error comes only from the font formatter.
        wide.setStretch(130);
        folder.styling().setValue(VYRStyling::ListFont, wide);
        const VYRApplicationDescriptor descriptor(model, version, folder.styling());
        QVERIFY(descriptor.getImageCollection().isValid());
        QVERIFY(!descriptor.isValid());
        QVERIFY(descriptor.getErrorString().startsWith("The maximum average font width was exceeded ("));
        // The descriptor passes the formatter's error text through unchanged.
        QCOMPARE(descriptor.getErrorString(), descriptor.getFontFormatter()->getErrorString());
    }

    // The sample styles give every supported pair a complete UI table out of the box.
    void sampleStylesAreComplete()
    {
        // The sample styles live in the source tree, which is found only through this variable.
        const QString source = qEnvironmentVariable("TARVO_SOURCE_DIR");
        if (source.isEmpty())
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
            // Products 16 and 51 use the C and D samples; every other supported product uses A.
            const QString layout = pair.descriptor.productNumber() == 16   ? "C"
                                   : pair.descriptor.productNumber() == 51 ? "D"
                                                                           : "A";
            const FirmwareVersion version(pair.firmwareMajor, 0);
            VYRStyling styling;
            styling.setValue(VYRStyling::StyleFolder, source + "/samples/styles/" + layout);
            styling.load(pair.descriptor, version);
            // load must succeed before the descriptor is built; if it does not, its status text is
            // reported.
            QVERIFY2(styling.isLoaded(), qPrintable(styling.getStatusText()));
            const VYRApplicationDescriptor descriptor(pair.descriptor, version, styling);
            QVERIFY2(descriptor.isValid(), qPrintable(descriptor.getErrorString()));
        }
    }

    void imageCollectionIsReadOnce()
    {
        const DeviceDescriptor model(51, 1);
        const FirmwareVersion version(1, 0);
        DescriptorStyleFolder folder(model, version);
        const VYRApplicationDescriptor descriptor(model, version, folder.styling());
        QVERIFY(descriptor.isValid());
        QVERIFY(QFile::remove(folder.styling().getFilePath(QStringLiteral("exitIcon.png"))));
        // The picture was deleted after the first isValid, yet this descriptor stays valid, so its
        // images were read no later than that first call and are not read again.
        QVERIFY(descriptor.isValid());
        // A copy shares the collection read so far; a rebuilt descriptor reads the folder again.
        const VYRApplicationDescriptor copy(descriptor);
        QVERIFY(copy.isValid());
        const VYRApplicationDescriptor rebuilt(model, version, folder.styling());
        QCOMPARE(rebuilt.getErrorString(), QStringLiteral("Unable to find file \"exitIcon.png\"."));
    }

    // Fonts are rendered once per format, fonts and colours: another model of the same format
    // and style shares them; another size, another colour of the palette format, or another
    // format renders its own, and its table bytes follow the change.
    void fontsAreSharedPerFontSizeAndFormat_data()
    {
        QTest::addColumn<int>("otherProduct");
        QTest::addColumn<int>("otherRevision");
        QTest::addColumn<int>("otherMajor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("shared");
        // Key -1 leaves the other styling an unchanged copy, so only the model differs.
        QTest::newRow("same style, other model") << 9 << 2 << 2 << -1 << QVariant() << true;
        QTest::newRow("list font size")
            << 9 << 3 << 3 << int(VYRStyling::ListFont) << QVariant(QFont("DejaVu Sans", 11)) << false;
        QFont stretched("DejaVu Sans", 10);
        stretched.setStretch(130);
        QTest::newRow("list font stretch")
            << 9 << 3 << 3 << int(VYRStyling::ListFont) << QVariant(stretched) << false;
        QTest::newRow("font colour") << 9 << 3 << 3 << int(VYRStyling::FontColour)
                                     << QVariant(QColor(Qt::red)) << false;
        // Product 16 uses the alpha formatter rather than the index one, so nothing can be shared.
        QTest::newRow("other format") << 16 << 1 << 3 << -1 << QVariant() << false;
    }

    void fontsAreSharedPerFontSizeAndFormat()
    {
        QFETCH(int, otherProduct);
        QFETCH(int, otherRevision);
        QFETCH(int, otherMajor);
        QFETCH(int, key);
        QFETCH(QVariant, value);
        QFETCH(bool, shared);
        VYRStyling styling;
        styling.setValue(VYRStyling::ListFont, QFont("DejaVu Sans", 10));
        // A copy, so a row's change reaches only the second descriptor.
        VYRStyling other = styling;
        if (key >= 0)
            other.setValue(key, value);
        const VYRApplicationDescriptor first({9, 3}, {3, 0}, styling);
        const VYRApplicationDescriptor second({otherProduct, otherRevision}, {otherMajor, 0}, other);
        QVERIFY(first.getFontFormatter() && second.getFontFormatter());
        // Sharing is tested by comparing the returned formatter pointers for identity.
        QCOMPARE(first.getFontFormatter() == second.getFontFormatter(), shared);
        // Asked again, a descriptor keeps what it was given.
        QCOMPARE(first.getFontFormatter(), first.getFontFormatter());
    }
};

TARVO_TEST_CLASS(TestDescriptor)
#include "DescriptorTest.moc"
