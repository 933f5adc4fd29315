/*
 * Checks the program model in five areas: the exact stream form of simple and combination
 * programs; how load refuses a wrong version or a short stream without changing its target; how
 * combinations flatten shared parts and add up durations; how copies treat flags; and how a
 * document orders and merges programs by name. The last test restores stylings from the style
 * history kept in settings. initTestCase points user-scope QSettings at a temporary folder before
 * any test runs, so that history is written there.
 */
#include "TestRegistry.h"
#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"
#include "programs/VYRSimpleProgram.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QColor>
#include <QDataStream>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

// Builds a shared simple program by calling addEntry for each pair in order, so tests can compare
// getEntries with the same list they passed in.
std::shared_ptr<VYRSimpleProgram> simple(const QString& name, const VYRIProgram::Entries& entries,
                                         qint32 flags = 0)
{
    auto pProgram = std::make_shared<VYRSimpleProgram>(name, flags);
    for (const VYRIProgram::Entry& entry : entries)
        pProgram->addEntry(entry.frequency, entry.duration);
    return pProgram;
}

// Serialises a program into a fresh byte array through its own save, giving the bytes that the
// stream-form tests compare with a hand-built stream.
QByteArray saved(const VYRIProgram& program)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    program.save(out);
    return bytes;
}

} // namespace

class ProgramModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }

    void simpleStreamFormIsExactAndDropsFlags()
    {
        // Flags 5 are set so that the expected bytes, which hold no flags field, show that save
        // leaves them out.
        const auto pProgram = simple(QStringLiteral("A"), {{95, 180}, {2.4, 60}}, 5);
        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        // Stream layout: version 1, name, entry count, then each entry as a double frequency and a
        // qint32 duration. That is why 95 is written as 95.0 here.
        out << qint32(1) << QStringLiteral("A") << qint32(2) << 95.0 << qint32(180) << 2.4 << qint32(60);
        QCOMPARE(saved(*pProgram), expected);

        // The target starts with another name, flags 3 and one entry, so the comparisons show that
        // load replaces the name and entries rather than appending to them.
        VYRSimpleProgram loaded(QStringLiteral("old"), 3);
        loaded.addEntry(1, 1);
        QDataStream in(expected);
        loaded.load(in, {});
        QCOMPARE(loaded.getName(), QStringLiteral("A"));
        QCOMPARE(loaded.getEntries(), pProgram->getEntries());
        // The stream carries no flags: a fresh program reads back with 0.
        VYRSimpleProgram fresh;
        QDataStream again(expected);
        fresh.load(again, {});
        QCOMPARE(fresh.getFlags(), 0);
    }

    void streamVersionOtherThanOneIsRefused_data()
    {
        QTest::addColumn<bool>("combination");
        QTest::newRow("simple") << false;
        QTest::newRow("combination") << true;
    }

    void streamVersionOtherThanOneIsRefused()
    {
        QFETCH(bool, combination);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Only the version differs from a valid empty program. The name and a zero count follow,
        // so a reader that ignored the version would succeed.
        out << qint32(2) << QStringLiteral("X") << qint32(0);
        std::unique_ptr<VYRIProgram> pProgram;
        if (combination)
            pProgram = std::make_unique<VYRCombinationProgram>(QStringLiteral("keep"));
        else
            pProgram = std::make_unique<VYRSimpleProgram>(QStringLiteral("keep"));
        QDataStream in(bytes);
        try {
            pProgram->load(in, {});
            QFAIL("version 2 was accepted");
        } catch (const StreamableVersionException& e) {
            QCOMPARE(e.version(), 2);
        }
        // The name set at construction survives, so the refused stream changed nothing.
        QCOMPARE(pProgram->getName(), QStringLiteral("keep"));
    }

    void truncatedStreamLeavesProgramUnchanged()
    {
        QByteArray bytes = saved(*simple(QStringLiteral("Cut"), {{10, 60}, {20, 60}}));
        // Dropping the last three bytes cuts the final qint32 duration short, so the stream ends
        // in the middle of an entry.
        bytes.chop(3);
        const auto pProgram = simple(QStringLiteral("keep"), {{1, 1}});
        QDataStream in(bytes);
        QVERIFY_EXCEPTION_THROWN(pProgram->load(in, {}), StreamableUnexpectedContentsException);
        // Neither the name nor the single entry changed, even though the new name was readable
        // before the cut.
        QCOMPARE(pProgram->getName(), QStringLiteral("keep"));
        QCOMPARE(pProgram->getEntries().size(), 1);
    }

    void combinationLoadsWithoutMissingPart()
    {
        const auto pX = simple(QStringLiteral("X"), {{1, 10}});
        const auto pY = simple(QStringLiteral("Y"), {{2, 20}});
        VYRCombinationProgram combination(QStringLiteral("XY"));
        combination.addPart(pX);
        combination.addPart(pY);
        const QByteArray bytes = saved(combination);

        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        // A combination writes only the names of its parts after its own name and count, not their
        // entries.
        out << qint32(1) << QStringLiteral("XY") << qint32(2) << QStringLiteral("X") << QStringLiteral("Y");
        QCOMPARE(bytes, expected);

        VYRCombinationProgram loaded;
        QDataStream in(bytes);
        // Only Y is offered in the name-to-program map, so X is dropped. The loaded combination
        // holds one part, the very shared pointer that was given.
        loaded.load(in, {{QStringLiteral("Y"), pY}});
        QCOMPARE(loaded.getName(), QStringLiteral("XY"));
        QCOMPARE(loaded.getParts().size(), 1);
        QCOMPARE(loaded.getParts().first(), std::shared_ptr<VYRIProgram>(pY));
    }

    void combinationFlattensNestedParts()
    {
        const auto pA = simple(QStringLiteral("A"), {{1, 10}, {2, 20}}, 7);
        const auto pB = simple(QStringLiteral("B"), {{3, 30}});
        auto pInner = std::make_shared<VYRCombinationProgram>(QStringLiteral("Inner"));
        pInner->addPart(pA);
        pInner->addPart(pB);
        VYRCombinationProgram outer(QStringLiteral("Outer"));
        outer.addPart(pB);
        outer.addPart(pInner);
        // Outer's own part B comes first, then Inner's A and B. A's flags 7 don't carry over: the
        // combination's flags stay 0.
        const VYRIProgram::Entries expected{{3, 30}, {1, 10}, {2, 20}, {3, 30}};
        QCOMPARE(outer.getEntries(), expected);
        // The durations add up as 30 + 10 + 20 + 30 = 90.
        QCOMPARE(outer.getTotalDuration(), 90);
        QCOMPARE(outer.getFlags(), 0);
        QVERIFY(outer.isCombination());
        QCOMPARE(outer.getType(), 1);
        // Parts are shared: a change to a part shows in the combination.
        pB->addEntry(4, 40);
        // B appears twice in the flattened list, so its new 40 counts twice: 90 + 40 + 40 = 170.
        QCOMPARE(outer.getTotalDuration(), 170);
    }

    void totalDurationSaturatesInsteadOfWrapping()
    {
        const qint32 max = std::numeric_limits<qint32>::max();
        // Two durations of the qint32 maximum would wrap to a negative sum, so the total stays at
        // the maximum instead.
        const auto pProgram = simple(QStringLiteral("Long"), {{1, max}, {1, max}});
        QCOMPARE(pProgram->getTotalDuration(), max);
        const auto pNegative = simple(QStringLiteral("Neg"), {{1, -5}, {1, 20}});
        // Negative durations are neither dropped nor clamped: -5 + 20 gives 15.
        QCOMPARE(pNegative->getTotalDuration(), 15);
    }

    void copyTakesNameAndEntriesButNotFlags()
    {
        const auto pSource = simple(QStringLiteral("Src"), {{5, 50}}, 6);
        VYRSimpleProgram copy(*pSource);
        QCOMPARE(copy.getName(), QStringLiteral("Src"));
        QCOMPARE(copy.getEntries(), pSource->getEntries());
        // The copy constructor takes the name and entries but starts with flags 0, not the
        // source's 6.
        QCOMPARE(copy.getFlags(), 0);

        VYRSimpleProgram target(QStringLiteral("T"), 1);
        target = *pSource;
        QCOMPARE(target.getName(), QStringLiteral("Src"));
        QCOMPARE(target.getEntries(), pSource->getEntries());
        // Assignment likewise copies the name and entries, yet keeps the target's own flags of 1.
        QCOMPARE(target.getFlags(), 1);
    }

    void documentKeepsNameOrder()
    {
        VYRDocument document;
        for (const char* name : {"ALS", ".Pain", "alpha", "Zeta", "10 Hz"})
            document.addProgram(simple(QString::fromLatin1(name), {{1, 1}}));
        // Names are ordered by character code and case matters. '.' comes before digits, digits
        // before capitals and capitals before lower case, so "Zeta" precedes "alpha".
        QCOMPARE(document.getProgramNames(), QStringList({".Pain", "10 Hz", "ALS", "Zeta", "alpha"}));
        QCOMPARE(document.getProgramCount(), 5);
        document.removeProgram(QStringLiteral("Zeta"));
        QVERIFY(!document.containsProgram(QStringLiteral("Zeta")));
        QCOMPARE(document.getProgram(QStringLiteral("ALS"))->getName(), QStringLiteral("ALS"));
        document.clearPrograms();
        QCOMPARE(document.getProgramCount(), 0);
    }

    void mergeReplacesProgramsOfTheSameName()
    {
        VYRDocument document;
        document.addProgram(simple(QStringLiteral("A"), {{1, 1}}));
        document.addProgram(simple(QStringLiteral("B"), {{2, 2}}));
        VYRDocument other;
        const auto pNewB = simple(QStringLiteral("B"), {{3, 3}});
        other.addProgram(pNewB);
        other.addProgram(simple(QStringLiteral("C"), {{4, 4}}));
        // A program whose name is already present is replaced by the other document's one. New
        // names are added in their sorted place.
        document.mergePrograms(other);
        QCOMPARE(document.getProgramNames(), QStringList({"A", "B", "C"}));
        // B is now the very object held by the other document, not a copy of it.
        QCOMPARE(document.getProgram(QStringLiteral("B")), std::shared_ptr<VYRIProgram>(pNewB));
    }

    void stylingsAreRestoredFromTheStyleHistory()
    {
        const DeviceDescriptor model(16, 2);
        QTemporaryDir styleDir;
        {
            VYRStyling styling;
            // The style folder is a temporary directory, so save writes there, and the history
            // below names that folder.
            styling.setValue(VYRStyling::StyleFolder, styleDir.path());
            styling.setValue(VYRStyling::BackgroundColour, QColor(1, 2, 3));
            QString error;
            QVERIFY(styling.save(model, FirmwareVersion(1, 0), error));
        }
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, VYRSettings::Organisation,
                            VYRSettings::Application);
            // The history for this model and firmware major 1 lists the saved folder first, then
            // another path. The restored values must come from the first entry.
            store.setValue(VYRSupportedPairs::styleHistoryKey(model, 1),
                           QStringList({styleDir.path(), QStringLiteral("/older")}));
        }
        VYRDocument document;
        // A new document holds the defaults until it is told to restore.
        QVERIFY(!document.getStyling(model, FirmwareVersion(1, 0)).isLoaded());
        document.restoreStylings();
        // Asking with firmware 1.4 still finds what was saved for 1.0, so stylings are found by
        // model and firmware major.
        const VYRStyling& restored = document.getStyling(model, FirmwareVersion(1, 4));
        QVERIFY(restored.isLoaded());
        QCOMPARE(restored.getValue(VYRStyling::StyleFolder).toString(), styleDir.path());
        QCOMPARE(restored.getValue(VYRStyling::BackgroundColour).value<QColor>(), QColor(1, 2, 3));
        // Every supported pair has its own styling; pairs without history keep the defaults.
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
            VYRStyling& styling =
                document.getStyling(pair.descriptor, FirmwareVersion(pair.firmwareMajor, 0));
            if (pair.descriptor != model)
                QVERIFY(!styling.isLoaded());
        }
        // The same descriptor with two firmware majors gets two distinct styling objects.
        QVERIFY(&document.getStyling(DeviceDescriptor(9, 1), FirmwareVersion(1, 0)) !=
                &document.getStyling(DeviceDescriptor(9, 1), FirmwareVersion(2, 0)));

        // A registry's descriptors are built from these stylings, one per supported pair.
        const VYRApplicationRegistry registry(document);
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all())
            QVERIFY(
                registry.hasApplicationDescriptor(pair.descriptor, FirmwareVersion(pair.firmwareMajor, 0)));
        // The registry's descriptor carries the restored background colour, so it reads the
        // document's stylings as they are at construction.
        const auto pDescriptor = registry.getApplicationDescriptor(model, FirmwareVersion(1, 0));
        QCOMPARE(pDescriptor->getStyling().getValue(VYRStyling::BackgroundColour).value<QColor>(),
                 QColor(1, 2, 3));
    }

private:
    // Folder that user-scope QSettings is redirected to for every test of the class. It lives as
    // long as the test object.
    QTemporaryDir m_settingsDir;
};

TARVO_TEST_CLASS(ProgramModelTest)
#include "ProgramModelTest.moc"
