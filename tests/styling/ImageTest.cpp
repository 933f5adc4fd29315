/*
 * Tests loading pictures from a style folder and writing them out as raw device pixels. init gives
 * each test a fresh temporary folder and sets it as the style folder in m_styling, from which
 * VYRImage and VYRImageCollection read files by name. Tests write PNG files there, build images or
 * collections from descriptors, and compare validity, error text and formatted bytes.
 */
#include "TestRegistry.h"
#include "styling/VYRImageCollection.h"
#include "styling/VYRStyling.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

void savePicture(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // QVERIFY returns from this helper, not from the calling test, so a failed save shows up later
    // as a missing or wrong file.
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test, so each gets an empty folder; replacing the pointer removes
        // the previous folder.
        m_pDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pDir->isValid());
        m_styling.setValue(VYRStyling::StyleFolder, m_pDir->path());
    }

    void pixelFormats_data()
    {
        // Pixels are written row by row from the top with nothing in between; pixel format 0 uses
        // three bytes per pixel and format 1 uses two.
        QTest::addColumn<int>("pixelFormat");
        QTest::addColumn<QByteArray>("bytes");
        // Rows from the top, left to right: red, green / blue, white.
        QTest::newRow("24-bit RGB") << 0
                                    << QByteArray::fromHex("ff0000"
                                                           "00ff00"
                                                           "0000ff"
                                                           "ffffff");
        QTest::newRow("16-bit 5-6-5") << 1
                                      << QByteArray::fromHex("f800"
                                                             "07e0"
                                                             "001f"
                                                             "ffff");
    }

    void pixelFormats()
    {
        QFETCH(int, pixelFormat);
        QFETCH(QByteArray, bytes);
        // Every pixel is set opaque, so no alpha channel appears in either output.
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        picture.setPixel(0, 1, qRgb(0, 0, 255));
        picture.setPixel(1, 1, qRgb(255, 255, 255));
        QVERIFY(picture.save(m_pDir->filePath("p.png")));

        const VYRImage image(VYRIconDescriptor(QStringLiteral("p.png"), 2, 2, pixelFormat), m_styling);
        QVERIFY(image.isValid());
        QCOMPARE(image.getErrorString(), QString());
        // The leading byte shows that format appends after existing data.
        QByteArray out("-");
        image.format(out);
        QCOMPARE(out, QByteArray("-") + bytes);
    }

    void pureRedIn565()
    {
        savePicture(m_pDir->filePath("red.png"), QSize(2, 2), Qt::red);
        const VYRImage image(VYRIconDescriptor(QStringLiteral("red.png"), 2, 2, 1), m_styling);
        QByteArray out;
        image.format(out);
        QCOMPARE(out, QByteArray::fromHex("f800f800f800f800"));
    }

    void loadErrors_data()
    {
        QTest::addColumn<QByteArray>("fileContents"); // empty: no file
        QTest::addColumn<QString>("error");
        const auto png = [](int side) {
            QImage image(side, side, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return data;
        };
        QTest::newRow("missing") << QByteArray() << "Unable to find file \"icon.png\".";
        // A picture of the wrong size and a file that does not decode both fail the size check. An
        // unreadable file counts as loaded at 0 × 0, so no separate decode error is reported.
        QTest::newRow("wrong size") << png(64) << "Size mismatch, expected (80,80) and loaded (64,64).";
        QTest::newRow("not a picture")
            << QByteArray("no picture here") << "Size mismatch, expected (80,80) and loaded (0,0).";
        // The first 60 bytes of a valid PNG: truncated data also loads as 0 × 0.
        QTest::newRow("cut short") << png(80).left(60) << "Size mismatch, expected (80,80) and loaded (0,0).";
    }

    void loadErrors()
    {
        QFETCH(QByteArray, fileContents);
        QFETCH(QString, error);
        // An empty row value writes no file at all, which produces the message about the missing
        // file.
        if (!fileContents.isEmpty()) {
            QFile file(m_pDir->filePath("icon.png"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContents);
        }
        const VYRImage image(VYRIconDescriptor(QStringLiteral("icon.png"), 80, 80), m_styling);
        QVERIFY(!image.isValid());
        QCOMPARE(image.getErrorString(), error);
        // The descriptor is kept even when loading fails, so the failing file can still be named.
        QCOMPARE(image.getDescriptor().getFilename(), QStringLiteral("icon.png"));
    }

    void defaultImageIsInvalid()
    {
        // A default-constructed image has no file to load and reports the fixed text Invalid
        // image.
        const VYRImage image;
        QVERIFY(!image.isValid());
        QCOMPARE(image.getErrorString(), QStringLiteral("Invalid image"));
    }

    void collectionErrors_data()
    {
        QTest::addColumn<bool>("withSplash");
        QTest::addColumn<QStringList>("presentIcons");
        QTest::addColumn<int>("iconCount");
        QTest::addColumn<QString>("error");
        const QStringList all = {"a.png", "b.png", "c.png"};
        // The splash is checked before the icons, and an empty icon list is an error in itself
        // even when the splash loads.
        QTest::newRow("all there") << true << all << 3 << "No errors.";
        QTest::newRow("no splash") << false << all << 3 << "Unable to find file \"splash.png\".";
        QTest::newRow("no icons") << true << QStringList() << 0 << "No icons found.";
        // With every icon file missing, only the first one in descriptor order is named.
        QTest::newRow("only the splash") << true << QStringList() << 3 << "Unable to find file \"a.png\".";
        QTest::newRow("middle icon missing")
            << true << QStringList{"a.png", "c.png"} << 3 << "Unable to find file \"b.png\".";
    }

    void collectionErrors()
    {
        QFETCH(bool, withSplash);
        QFETCH(QStringList, presentIcons);
        QFETCH(int, iconCount);
        QFETCH(QString, error);
        if (withSplash)
            savePicture(m_pDir->filePath("splash.png"), QSize(4, 3), Qt::black);
        for (const QString& name : presentIcons)
            savePicture(m_pDir->filePath(name), QSize(2, 1), Qt::white);
        QList<VYRIconDescriptor> icons;
        // iconCount takes the first names from a fixed list, so 0 gives an empty list and 3 asks
        // for all three whether or not their files exist.
        for (const QString& name : QStringList{"a.png", "b.png", "c.png"}.mid(0, iconCount))
            icons.append(VYRIconDescriptor(name, 2, 1));
        const VYRImageCollection collection(VYRIconDescriptor(QStringLiteral("splash.png"), 4, 3), icons,
                                            m_styling);
        QCOMPARE(collection.isValid(), error == QStringLiteral("No errors."));
        QCOMPARE(collection.getErrorString(), error);
        // The icon descriptors stay in the collection whatever the error, so the count always
        // matches what was passed in.
        QCOMPARE(collection.getIcons().count(), iconCount);
    }

    void collectionData()
    {
        // Each picture is one flat colour, so the expected bytes are that colour repeated once per
        // pixel.
        savePicture(m_pDir->filePath("splash.png"), QSize(2, 1), QColor(1, 2, 3));
        savePicture(m_pDir->filePath("a.png"), QSize(1, 1), QColor(4, 5, 6));
        savePicture(m_pDir->filePath("b.png"), QSize(1, 2), QColor(7, 8, 9));
        // b is listed before a to show that output follows descriptor order. a uses pixel format
        // 1, so its single pixel takes two bytes.
        const VYRImageCollection collection(VYRIconDescriptor(QStringLiteral("splash.png"), 2, 1),
                                            {VYRIconDescriptor(QStringLiteral("b.png"), 1, 2),
                                             VYRIconDescriptor(QStringLiteral("a.png"), 1, 1, 1)},
                                            m_styling);
        QVERIFY(collection.isValid());
        QByteArray out;
        collection.format(out);
        // No sizes, no separators: splash, then the icons in descriptor order.
        QCOMPARE(out, QByteArray::fromHex("010203010203"
                                          "070809070809"
                                          "0020"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    VYRStyling m_styling;
};

TARVO_TEST_CLASS(TestImage)
#include "ImageTest.moc"
