/*
 * Tests the main window. It covers super-user detection from the arguments and the one session the
 * window holds, with a registry covering every supported pair. It also checks the title, size and
 * status picture, and that the size holds with both English and German texts. Settings go to a
 * temporary folder first.
 */
#include "TestRegistry.h"
#include "gui/VYRMainWindow.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRSession.h"

#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

class MainWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private Q_SLOTS:
    // The window builds a document, which reads the settings store: keep it off the user's.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }

    void superUserMatchesOneWholeArgumentExactly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("superUser");
        // The rows show that the match is case-sensitive, needs both dashes and the whole
        // argument, and may stand anywhere after the program name.
        QTest::newRow("exact") << QStringList{"tool", "--super-user"} << true;
        QTest::newRow("among others") << QStringList{"tool", "--simulate", "--super-user"} << true;
        QTest::newRow("other capitals") << QStringList{"tool", "--Super-User"} << false;
        QTest::newRow("one dash") << QStringList{"tool", "-super-user"} << false;
        QTest::newRow("longer argument") << QStringList{"tool", "--super-users"} << false;
        QTest::newRow("absent") << QStringList{"tool"} << false;
    }

    void superUserMatchesOneWholeArgumentExactly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, superUser);
        QCOMPARE(VYRMainWindow::isSuperUser(arguments), superUser);
    }

    void sessionIsBuiltOnceForTheWholeWindow_data()
    {
        QTest::addColumn<bool>("superUser");
        QTest::newRow("plain") << false;
        QTest::newRow("super user") << true;
    }

    // The window builds the registry once from its document, for every supported pair, and
    // hands the session to its tabs; the tab lists VYR-E only in super-user mode.
    void sessionIsBuiltOnceForTheWholeWindow()
    {
        QFETCH(bool, superUser);
        VYRMainWindow window(superUser);
        const std::shared_ptr<VYRSession> session = window.session();
        QVERIFY(session);
        QCOMPARE(session->isSuperUser(), superUser);
        QVERIFY(session->registry());
        // Every supported pair must have a descriptor at its firmware major version with minor 0.
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all())
            QVERIFY(session->registry()->hasApplicationDescriptor(pair.descriptor,
                                                                  FirmwareVersion(pair.firmwareMajor, 0)));
        // The first serial is accepted only in super-user mode, the second in both modes.
        QCOMPARE(session->accepts(QStringLiteral("ZVAH070010009")), superUser);
        QVERIFY(session->accepts(QStringLiteral("ZVCH016020006")));
    }

    // Started by the test executable, whose arguments hold no "--super-user".
    void plainStartIsNoSuperUser()
    {
        // The default constructor takes the arguments of the running test executable.
        VYRMainWindow window;
        QVERIFY(!window.session()->isSuperUser());
    }

    void windowHasTitleSizeAndStatusPicture()
    {
        VYRMainWindow window;
        // Checks the exact title and the starting size of 850 by 600.
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvo Programmer 7.3"));
        QCOMPARE(window.size(), QSize(850, 600));
        const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
        // At least one label in the status bar must show a picture.
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return !l->pixmap(Qt::ReturnByValue).isNull(); }));
    }

    // Shown, the window keeps its size in either language: the content fits into it.
    void windowOpensAtItsSizeInEachLanguage_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }

    void windowOpensAtItsSizeInEachLanguage()
    {
        QFETCH(bool, german);
        QTranslator translator;
        if (german) {
            // The catalogue is compiled next to the programs.
            QVERIFY(translator.load(QStringLiteral("vyr_de"),
                                    QCoreApplication::applicationDirPath() + "/../bin"));
            QCoreApplication::installTranslator(&translator);
        }
        VYRMainWindow window;
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        // Removed before QVERIFY so that a failed wait cannot return with the local translator
        // still installed.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(exposed);
        QCOMPARE(window.size(), QSize(850, 600));
        // A minimum size hint within 850 by 600 means the content fits, so showing the window did
        // not force it larger.
        QVERIFY(window.minimumSizeHint().width() <= 850);
        QVERIFY(window.minimumSizeHint().height() <= 600);
    }
};

TARVO_TEST_CLASS(MainWindowTest)
#include "MainWindowTest.moc"
