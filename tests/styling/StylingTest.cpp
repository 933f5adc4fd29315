/*
 * Tests VYRStyling's defaults, its per-device style file names, path resolution, and the saving
 * and loading of style files, comparing what a load makes of bytes laid down with QDataStream.
 * styleFile builds a file as a header string, a 32-bit version and a run of QVariants, so a test
 * can plant a wrong header, version, type, count or cut length. init gives every test a fresh
 * temporary folder and a styling pointed at it. Loads and saves for VyrC and Major2 use the one
 * name VYR-C-1.2.vsf in that folder. Refused and truncated loads must leave every value as it was.
 */
#include "TestRegistry.h"
#include "styling/VYRStyling.h"
#include "toolkit/UIHistoryLineEdit.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The header a style file opens with; refusedFiles changes one character of it to show that any
// other text is refused with the header status.
const QString Header = QStringLiteral("AF3F0285-592D-453D-8C02-751BBB58A3A5");
// The device most tests save and load for; with revision 1 and Major2 its style file is named
// VYR-C-1.2.vsf, the name the tests write.
const DeviceDescriptor VyrC(16, 1);
const FirmwareVersion Major2(2, 0);

// A style file written field by field, independent of the styling's own writer.
QByteArray styleFile(const QString& header, qint32 version, const QVariantList& values)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The QString and the qint32 go first, then each value as a QVariant, which Qt writes as a
    // 32-bit type id, an 8-bit null flag and the value's own data; later tests rely on this layout
    // to find and change single bytes.
    stream << header << version;
    for (const QVariant& value : values)
        stream << value;
    return data;
}

// Any existing file at the path is replaced, and the QFile closes when it leaves scope, so the
// bytes are on disk before a load opens them.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QFont testFont(int stretch)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A stretch other than the default gives the font a field besides its family that must survive
    // a round trip for QFont's comparison to hold.
    font.setStretch(stretch);
    return font;
}

// Counts the notifications of one styling.
class Recorder : public Properties<VYRStylingTraits>::IChangeObserver
{
public:
    // Keeps each changed key in arrival order, so a test can check which values a load or
    // assignment changed and the order it changed them in.
    void valueChanged(int key, const QVariant&) override { keys.append(key); }
    void valueRejected(int, const QString&) override {}
    void propertiesDestroyed(Properties<VYRStylingTraits>*) override {}
    QList<int> keys;
};

// Holds histories in memory per key; addHistory prepends, so the first entry of a list is the
// newest.
class FakeHistory : public UIHistoryLineEdit::IHistory
{
public:
    QStringList getHistory(const QString& key) override { return histories.value(key); }
    void addHistory(const QString& key, const QString& text) override { histories[key].prepend(text); }
    void setHistoryLimit(const QString&, int) override {}
    bool isHistoryPersistent(const QString&) override { return false; }
    QMap<QString, QStringList> histories;
};

} // namespace

// The test object, and so m_styling, lives across all test functions, which is why init rebuilds
// both the folder and the styling.
class TestStyling : public QObject
{
    Q_OBJECT

private slots:
    // A fresh style folder per test, so no file leaks from one test into the next.
    void init()
    {
        m_pDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pDir->isValid());
        // Assigning a default styling drops whatever values and load status the previous test
        // left, before the new folder is set.
        m_styling = VYRStyling();
        m_styling.setValue(VYRStyling::StyleFolder, m_pDir->path());
    }

    void defaults()
    {
        const VYRStyling styling;
        QVERIFY(!styling.isLoaded());
        QCOMPARE(styling.getStatusText(), QStringLiteral("Not initialised."));
        // Values without a default read as invalid QVariants, the same state
        // absentValuesStayAbsent expects after loading a file that leaves one out.
        QVERIFY(!styling.getValue(VYRStyling::StyleFolder).isValid());
        QVERIFY(!styling.getValue(VYRStyling::FontHighlightColour).isValid());
        QCOMPARE(styling.getValue(VYRStyling::SplashScreen).toString(), QStringLiteral("splashScreen.png"));
        QCOMPARE(styling.getValue(VYRStyling::BackgroundColour).value<QColor>(), QColor(Qt::white));
        QCOMPARE(styling.getValue(VYRStyling::SliderVolColour).value<QColor>(), QColor(Qt::red));
        QCOMPARE(styling.getValue(VYRStyling::ListFont).value<QFont>().family(), QStringLiteral("Aerial"));
        QCOMPARE(styling.getValue(VYRStyling::SimpleMenu).toBool(), false);
        QCOMPARE(VYRStyling::getLabel(VYRStyling::SeparatorColour), QStringLiteral("Seperator colour"));
    }

    // A name is a product part, then revision.major, then .vsf: product 9, revision 3, major 3
    // gives VYR-A-3.3.vsf, while product 16 with revision 2 takes the VYR-C-S part.
    void styleFileNames_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("name");
        QTest::newRow("VYR-A HW1") << 9 << 1 << 2 << "VYR-A-1.2.vsf";
        QTest::newRow("VYR-A HW3") << 9 << 3 << 3 << "VYR-A-3.3.vsf";
        QTest::newRow("VYR-B") << 32 << 1 << 1 << "VYR-B-1.1.vsf";
        QTest::newRow("VYR-C-S") << 16 << 2 << 1 << "VYR-C-S-1.1.vsf";
        QTest::newRow("VYR-D HW2") << 51 << 2 << 1 << "VYR-D-2.1.vsf";
        QTest::newRow("VYR-E") << 70 << 1 << 1 << "VYR-E-1.1.vsf";
        // A known product with a revision it has no name for yields an empty name.
        QTest::newRow("unknown") << 51 << 3 << 1 << "";
    }

    void styleFileNames()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(int, major);
        QFETCH(QString, name);
        // Every row passes minor 7 and no name shows it, so the firmware minor plays no part in
        // the name.
        QCOMPARE(VYRStyling::getStyleFileName(DeviceDescriptor(product, revision), FirmwareVersion(major, 7)),
                 name);
    }

    // Uses its own styling rather than m_styling, so the first check sees a folder that was never
    // set.
    void pathsResolveAgainstTheStyleFolder()
    {
        VYRStyling styling;
        // With no folder set, and again with an empty one, a file name resolves against the
        // process's current directory.
        QCOMPARE(styling.getFilePath(QStringLiteral("a.png")), QDir::current().absoluteFilePath("a.png"));
        styling.setValue(VYRStyling::StyleFolder, QString());
        QCOMPARE(styling.getFilePath(QStringLiteral("a.png")), QDir::current().absoluteFilePath("a.png"));
        styling.setValue(VYRStyling::StyleFolder, m_pDir->path());
        QCOMPARE(styling.getFilePath(QStringLiteral("a.png")), m_pDir->filePath("a.png"));
    }

    void version1SetsSliderColoursToRed()
    {
        const QFont font = testFont(87);
        // A version 1 file holds eight values, the splash name, five colours and two fonts, and no
        // slider colours; both fonts are equal, so the TimeFont check holds whichever slot it is
        // read from.
        writeFile(m_pDir->filePath("VYR-C-1.2.vsf"),
                  styleFile(Header, 1,
                            {QStringLiteral("splash1.png"), QColor(Qt::blue), QColor(Qt::green),
                             QColor(Qt::yellow), QColor(Qt::cyan), QColor(Qt::gray), font, font}));
        // These differ from what the load must leave, so the checks below show the load replaced
        // them rather than kept them.
        m_styling.setValue(VYRStyling::SliderColour, QColor(Qt::blue));
        m_styling.setValue(VYRStyling::SliderVolColour, QColor(Qt::blue));
        m_styling.setValue(VYRStyling::SimpleMenu, true);

        m_styling.load(VyrC, Major2);

        QVERIFY(m_styling.isLoaded());
        QCOMPARE(m_styling.getStatusText(), QStringLiteral("No Error."));
        QCOMPARE(m_styling.getValue(VYRStyling::SplashScreen).toString(), QStringLiteral("splash1.png"));
        QCOMPARE(m_styling.getValue(VYRStyling::BackgroundColour).value<QColor>(), QColor(Qt::blue));
        QCOMPARE(m_styling.getValue(VYRStyling::SeparatorColour).value<QColor>(), QColor(Qt::green));
        QCOMPARE(m_styling.getValue(VYRStyling::FontColour).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(m_styling.getValue(VYRStyling::FontHighlightColour).value<QColor>(), QColor(Qt::cyan));
        QCOMPARE(m_styling.getValue(VYRStyling::TimeFontColour).value<QColor>(), QColor(Qt::gray));
        QCOMPARE(m_styling.getValue(VYRStyling::TimeFont).value<QFont>(), font);
        // With no slider colours in a version 1 file, both become red although blue was set before
        // the load.
        QCOMPARE(m_styling.getValue(VYRStyling::SliderColour).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m_styling.getValue(VYRStyling::SliderVolColour).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m_styling.getValue(VYRStyling::SimpleMenu).toBool(), false);
    }

    void version2RoundTrip()
    {
        VYRStyling written;
        written.setValue(VYRStyling::StyleFolder, m_pDir->path());
        const QList<QPair<int, QVariant>> values = {
            {VYRStyling::SplashScreen, QStringLiteral("mySplash.png")},
            {VYRStyling::BackgroundColour, QColor(1, 2, 3)},
            {VYRStyling::SeparatorColour, QColor(4, 5, 6)},
            {VYRStyling::SliderColour, QColor(7, 8, 9)},
            {VYRStyling::SliderVolColour, QColor(10, 11, 12)},
            {VYRStyling::FontColour, QColor(13, 14, 15)},
            {VYRStyling::FontHighlightColour, QColor(16, 17, 18)},
            {VYRStyling::ListFont, testFont(87)},
            {VYRStyling::TimeFont, QFont(QStringLiteral("DejaVu Serif"), 20, QFont::Bold, true)},
            {VYRStyling::TimeFontColour, QColor(19, 20, 21)},
        };
        for (const auto& value : values)
            written.setValue(value.first, value.second);
        written.setValue(VYRStyling::SimpleMenu, true);
        QString error;
        QVERIFY(written.save(VyrC, Major2, error));
        QVERIFY(QFile::exists(m_pDir->filePath("VYR-C-1.2.vsf")));
        QVERIFY(!written.isLoaded()); // saving leaves the load state alone

        // m_styling starts with SimpleMenu true, as the writer did, yet the check after the load
        // expects false.
        m_styling.setValue(VYRStyling::SimpleMenu, true);
        Recorder recorder;
        // The observer is attached only around the load, so the recorded keys are the load's
        // alone.
        m_styling.addObserver(&recorder);
        m_styling.load(VyrC, Major2);
        m_styling.removeObserver(&recorder);

        QVERIFY(m_styling.isLoaded());
        for (const auto& value : values)
            QCOMPARE(m_styling.getValue(value.first), value.second);
        QCOMPARE(m_styling.getValue(VYRStyling::SimpleMenu).toBool(), false);
        // The folder the file came from is kept through the load.
        QCOMPARE(m_styling.getValue(VYRStyling::StyleFolder).toString(), m_pDir->path());
        // The keys are listed in the order the load reports them, which is not ascending, so this
        // pins the order of assignment as well as the set of changed values.
        QCOMPARE(recorder.keys, (QList<int>{1, 30, 31, 32, 33, 60, 61, 91, 62, 90, 120}));
    }

    void absentValuesStayAbsent()
    {
        VYRStyling written;
        written.setValue(VYRStyling::StyleFolder, m_pDir->path());
        QString error;
        QVERIFY(written.save(VyrC, Major2, error));
        // Red is set only on the reader, so a valid colour after the load would mean the absent
        // value had been skipped rather than cleared.
        m_styling.setValue(VYRStyling::FontHighlightColour, QColor(Qt::red));
        m_styling.load(VyrC, Major2);
        QVERIFY(m_styling.isLoaded());
        QVERIFY(!m_styling.getValue(VYRStyling::FontHighlightColour).isValid());
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("status");
        const QString headerText =
            QStringLiteral("Unexpected style file header. The file is corrupted or not a style file.");
        const QString contentsText =
            QStringLiteral("Unexpected style file contents. The file is corrupted or not a style file.");
        // The ten values of a version 2 file: the splash name, seven colours and two fonts, in
        // slot order.
        const QVariantList v2 = {
            QStringLiteral("x.png"), QColor(Qt::blue), QColor(Qt::blue), QColor(Qt::blue), QColor(Qt::blue),
            QColor(Qt::blue),        QColor(Qt::blue), QColor(Qt::blue), testFont(87),     testFont(87)};
        QString oneCharOff = Header;
        // The header has 36 characters and index 35 is the last, so the length stays the same and
        // only the content differs.
        oneCharOff[35] = QLatin1Char('4');
        QTest::newRow("header one character off") << styleFile(oneCharOff, 2, v2) << headerText;
        // An empty file fails at the header, before any version is read.
        QTest::newRow("empty file") << QByteArray() << headerText;
        // Versions on either side of the two that load in these tests are refused with their own
        // status.
        QTest::newRow("version 3") << styleFile(Header, 3, v2) << "Unsupported file version.";
        QTest::newRow("version 0") << styleFile(Header, 0, v2) << "Unsupported file version.";
        QVariantList listValue = v2;
        // Index 4 is a colour slot; a list there is a well-formed QVariant of the wrong type,
        // refused as bad contents.
        listValue[4] = QVariantList{1, 2, 3};
        QTest::newRow("a list value") << styleFile(Header, 2, listValue) << contentsText;
        // A font whose family-name count claims far more names than the file holds.
        QByteArray hugeFamilyCount = styleFile(Header, 2, v2);
        // The last four bytes are the family-name count that ends the last font's data; they
        // become the largest positive 32-bit count.
        hugeFamilyCount.chop(4);
        hugeFamilyCount.append("\x7f\xff\xff\xff", 4);
        QTest::newRow("font family count") << hugeFamilyCount << contentsText;
        // Qt refuses a string of odd byte length after its length word and reads the font's
        // further fields from there: the family count must be judged where Qt finds it.
        QByteArray oddStyleName = styleFile(Header, 2, v2.mid(0, 8));
        {
            // Eight values are kept and a hand-built ninth font appended; the file then lacks the
            // tenth value, yet the expected status is the contents one, not the incomplete one.
            QBuffer buffer(&oddStyleName);
            buffer.open(QIODevice::Append);
            QDataStream out(&buffer);
            // Type id and null flag mark a font value as styleFile would, then the family string
            // A, then a length word of 3 for the style name, an odd byte count.
            out << quint32(QMetaType::QFont) << qint8(0) << QStringLiteral("A") << quint32(3);
            // Zero bytes fill the font fields Qt reads after giving up on the style name, so the
            // next word lands where Qt looks for the family count.
            out.writeRawData(QByteArray(31, '\0'), 31);
            out << quint32(0x7FFFFFFF);
        }
        QTest::newRow("font style name of odd length") << oddStyleName << contentsText;
        // The colour type byte opens the colour's data, after the variant's type and null flag.
        const int specAt = styleFile(Header, 2, v2.mid(0, 1)).size() + 5;
        for (const int colourType : {0xFF, QColor::ExtendedRgb + 1}) {
            QByteArray badSpec = styleFile(Header, 2, v2);
            // Checks that the byte really holds the first colour's Rgb spec before changing it, so
            // a shift in the stream layout fails here instead of altering some other byte.
            QCOMPARE(int(badSpec.at(specAt)), int(QColor::Rgb));
            badSpec[specAt] = char(colourType);
            QTest::newRow(qPrintable(QStringLiteral("colour type %1").arg(colourType)))
                << badSpec << contentsText;
        }
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, status);
        writeFile(m_pDir->filePath("VYR-C-1.2.vsf"), data);
        // A copy taken before the load lets the last check show that a refused file changes no
        // value, including those read before the fault.
        const VYRStyling before = m_styling;
        m_styling.load(VyrC, Major2);
        QVERIFY(!m_styling.isLoaded());
        QCOMPARE(m_styling.getStatusText(), status);
        QCOMPARE(m_styling.values(), before.values());
    }

    void missingFile()
    {
        m_styling.load(VyrC, Major2);
        QVERIFY(!m_styling.isLoaded());
        QCOMPARE(m_styling.getStatusText(), QStringLiteral("Unable to open style file."));
        // A folder that does not exist: save does not create it and reports the same text through
        // error.
        m_styling.setValue(VYRStyling::StyleFolder, m_pDir->filePath("missing"));
        QString error;
        QVERIFY(!m_styling.save(VyrC, Major2, error));
        QCOMPARE(error, QStringLiteral("Unable to open style file."));
    }

    // A file that ends before the values its version declares is refused, naming how much of
    // it is there; values past the cut count with their least size (a prefix and an empty
    // string, 9 bytes).
    void truncatedFilesRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("declared");
        const QVariantList v2 = {
            QStringLiteral("x.png"), QColor(Qt::blue), QColor(Qt::blue), QColor(Qt::blue), QColor(Qt::blue),
            QColor(Qt::blue),        QColor(Qt::blue), QColor(Qt::blue), testFont(87),     testFont(87)};
        const QByteArray whole = styleFile(Header, 2, v2);
        // Ten bytes are cut from the end, and the status must still declare the whole file's size.
        QTest::newRow("inside the last font") << whole.left(whole.size() - 10) << whole.size();
        const QByteArray nineValues = styleFile(Header, 2, v2.mid(0, 9));
        // Nine values present, the tenth counted at its least size, so nine bytes are declared
        // beyond the file.
        QTest::newRow("the last value missing") << nineValues << nineValues.size() + 9;
        const QByteArray threeValues = styleFile(Header, 2, v2.mid(0, 3));
        // Three values present and seven missing: 7 × 9 = 63 bytes declared beyond the file.
        QTest::newRow("seven values missing") << threeValues << threeValues.size() + 7 * 9;
        const QByteArray twoValues = styleFile(Header, 2, v2.mid(0, 2));
        // The file stops 8 bytes into the third value, 5 of prefix and 3 of colour data; a
        // colour's data has a fixed size, so it counts whole and the declared size equals the
        // three-value row's.
        QTest::newRow("inside a colour")
            << threeValues.left(twoValues.size() + 8) << threeValues.size() + 7 * 9;
    }

    void truncatedFilesRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, declared);
        const QString path = m_pDir->filePath("VYR-C-1.2.vsf");
        writeFile(path, data);
        const VYRStyling before = m_styling;
        m_styling.load(VyrC, Major2);
        QVERIFY(!m_styling.isLoaded());
        // The path appears with native separators, then the bytes present, then the bytes the
        // version declares.
        QCOMPARE(m_styling.getStatusText(), QStringLiteral("The style file %1 is incomplete: %2 of %3 bytes")
                                                .arg(QDir::toNativeSeparators(path))
                                                .arg(data.size())
                                                .arg(declared));
        QCOMPARE(m_styling.values(), before.values());
    }

    void initialiseTakesTheNewestFolder()
    {
        QTemporaryDir older;
        VYRStyling source;
        source.setValue(VYRStyling::StyleFolder, m_pDir->path());
        source.setValue(VYRStyling::SplashScreen, QStringLiteral("fromHistory.png"));
        QString error;
        // Saved into m_pDir for device (9, 3) and firmware 3.1, which styleFileNames names
        // VYR-A-3.3.vsf.
        QVERIFY(source.save(DeviceDescriptor(9, 3), FirmwareVersion(3, 1), error));

        FakeHistory history;
        // The first entry, the newest in addHistory's order, is the folder holding the file; the
        // second is an empty temporary folder.
        history.histories[QStringLiteral("StyleHist_000903_3")] = QStringList{m_pDir->path(), older.path()};
        VYRStyling styling;
        // initialise looks up the history for this device and firmware, takes the first folder as
        // StyleFolder and loads from it.
        styling.initialise(history, DeviceDescriptor(9, 3), FirmwareVersion(3, 1));
        QCOMPARE(styling.getValue(VYRStyling::StyleFolder).toString(), m_pDir->path());
        QVERIFY(styling.isLoaded());
        QCOMPARE(styling.getValue(VYRStyling::SplashScreen).toString(), QStringLiteral("fromHistory.png"));

        VYRStyling withoutHistory;
        // No history entry exists for this device and firmware, so no folder is set and the load
        // finds no file.
        withoutHistory.initialise(history, DeviceDescriptor(9, 2), FirmwareVersion(2, 0));
        QVERIFY(!withoutHistory.getValue(VYRStyling::StyleFolder).isValid());
        QCOMPARE(withoutHistory.getStatusText(), QStringLiteral("Unable to open style file."));
    }

    void copyTakesValuesAndStatus()
    {
        // A version 3 file fails on the version alone, leaving a status other than the default for
        // the copies to carry.
        writeFile(m_pDir->filePath("VYR-C-1.2.vsf"), styleFile(Header, 3, {}));
        m_styling.load(VyrC, Major2);
        VYRStyling copy(m_styling);
        QCOMPARE(copy.values(), m_styling.values());
        QCOMPARE(copy.getStatusText(), QStringLiteral("Unsupported file version."));
        VYRStyling assigned;
        Recorder recorder;
        // The observer stays on assigned through the assignment, so it records what the assignment
        // changes.
        assigned.addObserver(&recorder);
        assigned = m_styling;
        assigned.removeObserver(&recorder);
        QCOMPARE(assigned.getStatusText(), QStringLiteral("Unsupported file version."));
        // assigned had no folder and m_styling has one, so assignment reports StyleFolder to
        // assigned's observers.
        QVERIFY(recorder.keys.contains(VYRStyling::StyleFolder));
    }

private:
    // Held by pointer so init can replace it per test; the old QTemporaryDir removes its folder
    // when destroyed.
    std::unique_ptr<QTemporaryDir> m_pDir;
    VYRStyling m_styling;
};

TARVO_TEST_CLASS(TestStyling)
#include "StylingTest.moc"
