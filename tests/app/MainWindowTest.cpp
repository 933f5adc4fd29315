#include "TestRegistry.h"
#include "gui/VYRMainWindow.h"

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

    void windowHasTitleSizeAndStatusPicture()
    {
        VYRMainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvo Programmer 7.3"));
        QCOMPARE(window.size(), QSize(850, 600));
        const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return !l->pixmap(Qt::ReturnByValue).isNull(); }));
    }

    // Shown, the window keeps its size unless its content needs more, and then takes no more
    // than that. In English the content fits; the German button texts are wider.
    void windowOpensAtItsSizeInEachLanguage_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<bool>("fits");
        QTest::newRow("English") << false << true;
        QTest::newRow("German") << true << false;
    }

    void windowOpensAtItsSizeInEachLanguage()
    {
        QFETCH(bool, german);
        QFETCH(bool, fits);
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
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(exposed);
        const QSize wanted(850, 600);
        QCOMPARE(window.size(), wanted.expandedTo(window.minimumSizeHint()));
        QCOMPARE(window.size() == wanted, fits);
        QCOMPARE(window.height(), 600);
    }
};

TARVO_TEST_CLASS(MainWindowTest)
#include "MainWindowTest.moc"
