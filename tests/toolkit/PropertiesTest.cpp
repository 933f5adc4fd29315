/*
 * Tests the Properties template through FixtureSet and RecordingObserver: stored values, observer
 * notification, copying and assignment, destruction, and streaming. The hook records each change
 * as a key and reason pair, and the expected lists show setValue giving reason 0, assignment
 * reason 1 and load reason 2. The load tests require that a refused stream throws before anything
 * changes, leaving values, hooks and observers untouched.
 */
#include "PropertiesFixture.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QTest>
#include <memory>

class PropertiesTest : public QObject
{
    Q_OBJECT
private slots:
    void unsetKeyIsInvalid()
    {
        FixtureSet set;
        QVERIFY(!set.getValue(FixtureSet::Count).isValid());
    }

    void settingEqualValueStillNotifies()
    {
        RecordingObserver observer;
        FixtureSet set;
        set.addObserver(&observer);
        // Registered once only, so each setValue reaches it once and two calls give two changes,
        // not four.
        set.addObserver(&observer); // a second add has no effect
        set.setValue(FixtureSet::Count, 5);
        // Storing the same 5 again still notifies the observer and calls the hook.
        set.setValue(FixtureSet::Count, 5);
        QCOMPARE(observer.changes.size(), 2);
        QCOMPARE(observer.changes.at(1), qMakePair(int(FixtureSet::Count), QVariant(5)));
        QCOMPARE(set.hookCalls, (QList<QPair<int, int>>{{FixtureSet::Count, 0}, {FixtureSet::Count, 0}}));
        set.removeObserver(&observer);
        set.setValue(FixtureSet::Count, 6);
        QCOMPARE(observer.changes.size(), 2);
    }

    void assignmentReportsUnionOfKeys()
    {
        RecordingObserver sourceObserver;
        RecordingObserver observer;
        FixtureSet target;
        target.setValue(FixtureSet::Name, "old");
        target.setValue(FixtureSet::Count, 1);
        FixtureSet source;
        source.setValue(FixtureSet::Count, 2);
        source.setValue(FixtureSet::Colour, "red");
        source.addObserver(&sourceObserver);

        target.addObserver(&observer);
        target.hookCalls.clear();
        // Target holds Name and Count, source holds Count and Colour; the union Name, Count,
        // Colour is reported in key order 0, 1, 7, with Name reported invalid since the source
        // lacks it.
        target = source;

        QCOMPARE(target.values(), source.values());
        QCOMPARE(observer.changes.size(), 3);
        QCOMPARE(observer.changes.at(0).first, int(FixtureSet::Name));
        QVERIFY(!observer.changes.at(0).second.isValid()); // only the old map had it
        QCOMPARE(observer.changes.at(1), qMakePair(int(FixtureSet::Count), QVariant(2)));
        QCOMPARE(observer.changes.at(2), qMakePair(int(FixtureSet::Colour), QVariant("red")));
        QCOMPARE(
            target.hookCalls,
            (QList<QPair<int, int>>{{FixtureSet::Name, 1}, {FixtureSet::Count, 1}, {FixtureSet::Colour, 1}}));
        // Observers are not carried over: a change to the target is not heard by the source's.
        target.setValue(FixtureSet::Count, 3);
        QVERIFY(sourceObserver.changes.isEmpty());
    }

    void copyDoesNotTakeObservers()
    {
        RecordingObserver observer;
        FixtureSet original;
        original.setValue(FixtureSet::Count, 4);
        original.addObserver(&observer);
        {
            // The copy takes the values but not the observer, so neither its change nor its
            // destruction reaches it.
            FixtureSet copy(original);
            QCOMPARE(copy.getValue(FixtureSet::Count), QVariant(4));
            copy.setValue(FixtureSet::Count, 5);
        }
        QVERIFY(observer.changes.isEmpty());
        QVERIFY(observer.destroyed.isEmpty());
    }

    void saveLoadRoundTrip()
    {
        RecordingObserver observer;
        FixtureSet saved;
        // A non-ASCII name checks that text survives the round trip unchanged.
        saved.setValue(FixtureSet::Name, QStringLiteral("Zähler"));
        saved.setValue(FixtureSet::Count, 42);
        saved.setValue(FixtureSet::Enabled, true);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            saved.save(out);
        }
        // Version word first, then the standard map form (count, pairs from the last key).
        QDataStream header(bytes);
        qint32 version = 0;
        quint32 count = 0;
        qint32 firstKey = -1;
        header >> version >> count >> firstKey;
        QCOMPARE(version, 1);
        QCOMPARE(count, 3u);
        // The map is written from its highest key, so Enabled (2) precedes Count and Name.
        QCOMPARE(firstKey, int(FixtureSet::Enabled));

        FixtureSet loaded;
        loaded.setValue(FixtureSet::Colour, "blue"); // replaced by the stream's map
        loaded.hookCalls.clear();
        loaded.addObserver(&observer);
        QDataStream in(bytes);
        loaded.load(in);
        QCOMPARE(loaded.values(), saved.values());
        // Only the three stream keys reach the hook, with reason 2; Colour, dropped by the load,
        // is not reported, and the observer likewise sees three changes.
        QCOMPARE(loaded.hookCalls,
                 (QList<QPair<int, int>>{
                     {FixtureSet::Name, 2}, {FixtureSet::Count, 2}, {FixtureSet::Enabled, 2}}));
        QCOMPARE(observer.changes.size(), 3);
    }

    void loadRefusesBadStreams_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("versionError");

        FixtureSet source;
        source.setValue(FixtureSet::Name, "abc");
        source.setValue(FixtureSet::Count, 7);
        QByteArray good;
        {
            QDataStream out(&good, QIODevice::WriteOnly);
            source.save(out);
        }
        QByteArray version2 = good;
        // QDataStream writes qint32 big-endian by default, so byte 3 is the version word's low
        // byte, and 1 becomes 2.
        version2[3] = 2;
        QTest::newRow("version 2") << version2 << true;
        // With no bytes the version reads as 0 and is refused.
        QTest::newRow("empty") << QByteArray() << true;
        // Cutting three bytes leaves the last value incomplete.
        QTest::newRow("truncated map") << good.left(good.size() - 3) << false;
        // Eight bytes hold only the version word and the count of 2, with no pairs after them.
        QTest::newRow("count beyond data") << good.left(8) << false;
    }

    void loadRefusesBadStreams()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, versionError);
        RecordingObserver observer;
        FixtureSet set;
        set.setValue(FixtureSet::Colour, "kept");
        set.hookCalls.clear();
        set.addObserver(&observer);
        QDataStream in(bytes);
        bool versionThrown = false;
        bool contentsThrown = false;
        try {
            set.load(in);
        } catch (const StreamableVersionException& e) {
            versionThrown = true;
            QCOMPARE(e.version(), bytes.isEmpty() ? 0 : 2);
            QVERIFY(e.sourceFile().endsWith(QStringLiteral("Properties.h")));
        } catch (const StreamableUnexpectedContentsException& e) {
            contentsThrown = true;
            QVERIFY(!e.text().isEmpty());
        }
        QCOMPARE(versionThrown, versionError);
        QCOMPARE(contentsThrown, !versionError);
        // A refused stream must leave the old map as it was and reach neither observers nor the
        // hook.
        QCOMPARE(set.values(), (FixtureSet::ValueMap{{FixtureSet::Colour, "kept"}}));
        QVERIFY(observer.changes.isEmpty());
        QVERIFY(set.hookCalls.isEmpty());
    }

    void repeatedKeyInStreamReportedOnce()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // Version 1, count 2, then key 1, which is Count, twice, with 10 and then 20.
            out << qint32(1) << quint32(2) << qint32(1) << QVariant(10) << qint32(1) << QVariant(20);
        }
        FixtureSet set;
        QDataStream in(bytes);
        set.load(in);
        QCOMPARE(set.values().size(), 1);
        // The later pair wins, and the key reaches the hook only once.
        QCOMPARE(set.getValue(FixtureSet::Count), QVariant(20));
        QCOMPARE(set.hookCalls, (QList<QPair<int, int>>{{FixtureSet::Count, 2}}));
    }

    void destructionTellsObservers()
    {
        auto set = std::make_unique<FixtureSet>();
        Properties<FixtureTraits>* base = set.get();
        RecordingObserver first;
        RecordingObserver second;
        set->addObserver(&first);
        set->addObserver(&second);
        set.reset();
        // Each observer hears once, with the base-class pointer of the destroyed set.
        QCOMPARE(first.destroyed, (QList<Properties<FixtureTraits>*>{base}));
        QCOMPARE(second.destroyed, (QList<Properties<FixtureTraits>*>{base}));
    }

    void observerRemovedDuringNotificationIsSkipped()
    {
        // The first observer notified drops the other one; the dropped one must not be called.
        struct Dropper : RecordingObserver
        {
            FixtureSet* set = nullptr;
            RecordingObserver* victim = nullptr;
            void valueChanged(int key, const QVariant& value) override
            {
                RecordingObserver::valueChanged(key, value);
                set->removeObserver(victim);
            }
        };
        Dropper a;
        Dropper b;
        FixtureSet set;
        a.set = b.set = &set;
        a.victim = &b;
        b.victim = &a;
        set.addObserver(&a);
        set.addObserver(&b);
        set.setValue(FixtureSet::Name, "x");
        // Whichever of the two is notified first removes the other, so exactly one records the
        // change; which one is not checked.
        QCOMPARE(a.changes.size() + b.changes.size(), 1);
    }

    void rejectionReachesObservers()
    {
        RecordingObserver observer;
        FixtureSet set;
        set.addObserver(&observer);
        set.rejectValue(FixtureSet::Count, "too large");
        // The rejection reaches observers with its key and message, and stores nothing.
        QCOMPARE(observer.rejections, (QList<QPair<int, QString>>{{FixtureSet::Count, "too large"}}));
    }
};

TARVO_TEST_CLASS(PropertiesTest)
#include "PropertiesTest.moc"
