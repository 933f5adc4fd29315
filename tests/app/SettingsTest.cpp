/*
 * Tests the settings object against a redirected store that is cleared before each test. It covers
 * the form of the history keys, how histories are capped and reordered, which keys reach the
 * store, language read-back, and how the language dialog maps stored numbers to items.
 */
#include "TestRegistry.h"
#include "gui/VYRLanguageDialog.h"
#include "styling/VYRSettings.h"
#include "styling/VYRSupportedPairs.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Points the native settings store at a temporary folder so tests never touch the user's store.
class SettingsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Opens the organisation and application that VYRSettings uses, so the tests see what it
    // wrote.
    static QSettings store()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, VYRSettings::Organisation,
                         VYRSettings::Application);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }

    // Clearing before each test keeps one test's writes from reaching the next.
    void init() { store().clear(); }

    void historyKeysFollowTheSupportedPairs()
    {
        QCOMPARE(VYRSupportedPairs::all().count(), 13);
        // The descriptor pair becomes four, then two, zero-padded digits, followed by the firmware
        // major: {9, 1} and 1 give 000901_1.
        QCOMPARE(VYRSupportedPairs::styleHistoryKey({9, 1}, 1), QStringLiteral("StyleHist_000901_1"));
        QCOMPARE(VYRSupportedPairs::styleHistoryKey({51, 2}, 1), QStringLiteral("StyleHist_005102_1"));
    }

    void fullHistoryDropsTheOldestForANewText()
    {
        const QString key = VYRSupportedPairs::styleHistoryKey({16, 1}, 2);
        VYRSettings settings;
        // Adds "0" to "19" newest first; "new" then pushes out "0", leaving "new" first and "1"
        // last among 20.
        for (int i = 0; i < 20; ++i)
            settings.addHistory(key, QString::number(i));
        settings.addHistory(key, QStringLiteral("new"));

        const QStringList history = settings.getHistory(key);
        QCOMPARE(history.count(), 20);
        QCOMPARE(history.first(), QStringLiteral("new"));
        QCOMPARE(history.last(), QStringLiteral("1"));
        QVERIFY(!history.contains(QStringLiteral("0")));
    }

    void presentTextMovesToTheFrontWithoutGrowing()
    {
        const QString key = VYRSupportedPairs::styleHistoryKey({9, 3}, 3);
        VYRSettings settings;
        for (const char* text : {"a", "b", "c"})
            settings.addHistory(key, QString::fromLatin1(text));
        // The list reads c, b, a at this point; "a" moves to the front instead of being added
        // twice.
        settings.addHistory(key, QStringLiteral("a"));
        QCOMPARE(settings.getHistory(key), QStringList({"a", "c", "b"}));
    }

    void saveWritesEveryHistoryKeyAndLoadReadsItBack()
    {
        const QString key = VYRSupportedPairs::styleHistoryKey({32, 1}, 1);
        {
            VYRSettings settings;
            settings.addHistory(key, QStringLiteral("/styles/b"));
        }
        QSettings s = store();
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all())
            QVERIFY2(s.contains(VYRSupportedPairs::styleHistoryKey(pair.descriptor, pair.firmwareMajor)),
                     "an empty history is written too");
        QVERIFY(s.contains(QStringLiteral("VYR_UI_Language")));

        VYRSettings reloaded;
        QCOMPARE(reloaded.getHistory(key), QStringList({"/styles/b"}));
        // A key never added reads as an empty list.
        QVERIFY(reloaded.getHistory(QStringLiteral("unknown key")).isEmpty());
    }

    void keysOutsideTheSupportedPairsAreNotSaved()
    {
        {
            VYRSettings settings;
            // A history key for a pair outside the supported list must not reach the store.
            settings.addHistory(QStringLiteral("StyleHist_009999_1"), QStringLiteral("x"));
        }
        QVERIFY(!store().contains(QStringLiteral("StyleHist_009999_1")));
    }

    void nothingIsWrittenAtExit()
    {
        {
            VYRSettings settings;
            settings.setLanguage(VYRSettings::German);
        }
        // setLanguage alone leaves the store empty, so a new object reads language 0 again.
        QVERIFY(store().allKeys().isEmpty());
        QCOMPARE(VYRSettings().getLanguage(), 0);
    }

    void languageThatDoesNotConvertReadsAsLocale()
    {
        // A stored text that is not a number reads as 0, the locale choice.
        store().setValue(QStringLiteral("VYR_UI_Language"), QStringLiteral("German"));
        QCOMPARE(VYRSettings().getLanguage(), 0);
    }

    void languageDialogChoices_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("currentItem");
        QTest::addColumn<bool>("changed");
        // Columns are the stored number, the item chosen, the item shown for the stored number,
        // and whether apply wrote. An unknown 7 shows item 0, and choosing Locale still differs
        // from 7.
        QTest::newRow("locale to German") << 0 << "Deutsch" << 0 << true;
        QTest::newRow("German to English") << 2 << "English" << 2 << true;
        QTest::newRow("same language writes nothing") << 1 << "English" << 1 << false;
        QTest::newRow("unknown number shows Locale") << 7 << "Locale" << 0 << true;
    }

    void languageDialogChoices()
    {
        QFETCH(int, stored);
        QFETCH(QString, chosen);
        QFETCH(int, currentItem);
        QFETCH(bool, changed);

        VYRSettings settings;
        settings.setLanguage(stored);
        QCOMPARE(VYRLanguageDialog::currentItem(stored), currentItem);
        QCOMPARE(VYRLanguageDialog::apply(settings, VYRLanguageDialog::languageForItem(chosen)), changed);
        // The key exists only if apply wrote it, since init cleared the store and setLanguage
        // writes nothing.
        QCOMPARE(store().contains(QStringLiteral("VYR_UI_Language")), changed);
        if (changed)
            QCOMPARE(VYRSettings().getLanguage(), VYRLanguageDialog::languageForItem(chosen));
    }
};

TARVO_TEST_CLASS(SettingsTest)
#include "SettingsTest.moc"
