#include "TestRegistry.h"
#include "app/support/LanguageCatalogues.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBench.h"
#include "gui/Plot.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRLazyTab.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRSideTabStyle.h"
#include "styling/VYRSettings.h"
#include "usb/USBVirtualBus.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The build folder: the test executables lie in its tests folder.
QString buildFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

// The German catalogues as the start-up installs them, from the build folder and Qt's folder.
std::unique_ptr<LanguageCatalogues> german(bool on)
{
    auto pCatalogues = std::make_unique<LanguageCatalogues>();
    if (on)
        pCatalogues->installGerman(buildFolder() + QStringLiteral("/bin"),
                                   QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    return pCatalogues;
}

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(VYRSettings::Organisation),
                     QLatin1String(VYRSettings::Application));
}
} // namespace

// The window as an operator meets it at the smallest size it is made for, in either language.
class WindowLayoutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }

    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    void cleanup() { store().clear(); }

    void everyTabIsOneClickAwayAt850x600_data()
    {
        QTest::addColumn<bool>("inGerman");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }

    // With every super-user tab, each title shows whole inside the bar, no scrolling, no tab over
    // another, and one click on it shows its page.
    void everyTabIsOneClickAwayAt850x600()
    {
        QFETCH(bool, inGerman);
        const auto catalogues = german(inGerman);
        VYRMainWindow window(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(850, 600));
        QTabBar* pBar = window.tabs()->tabBar();
        // Programs, Batch, nine model tabs, Manual Test, Auto Test and Results.
        QCOMPARE(window.tabs()->count(), 14);
        QCOMPARE(window.tabs()->tabText(0),
                 inGerman ? QStringLiteral("Programme") : QStringLiteral("Programs"));
        QRect previous;
        for (int i = 0; i < pBar->count(); ++i) {
            const QRect rect = pBar->tabRect(i);
            QVERIFY2(pBar->rect().contains(rect), qPrintable(pBar->tabText(i)));
            QVERIFY(!rect.intersects(previous));
            // The label is drawn inside the tab's margins: the whole title needs that room too.
            QVERIFY2(rect.width() >= pBar->fontMetrics().horizontalAdvance(pBar->tabText(i)) +
                                         2 * VYRSideTabStyle::TextMargin,
                     qPrintable(pBar->tabText(i)));
            previous = rect;
        }
        // From the last tab back to the first, so that every click changes the page.
        for (int i = pBar->count() - 1; i >= 0; --i) {
            QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(i).center());
            QCOMPARE(window.tabs()->currentIndex(), i);
            QWidget* pPage = window.tabs()->currentWidget();
            QVERIFY(pPage->isVisible());
            // Nothing on the page is squeezed below what it needs to be read.
            QVERIFY2(pPage->minimumSizeHint().width() <= pPage->width() &&
                         pPage->minimumSizeHint().height() <= pPage->height(),
                     qPrintable(pBar->tabText(i)));
        }
        QCOMPARE(window.size(), QSize(850, 600));
    }

    // Closed at one size and place, the window opens at them next time.
    void windowKeepsItsSizeAndPlace()
    {
        {
            VYRMainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(QRect(QPoint(70, 50), QSize(1000, 720)));
            QTRY_COMPARE(window.size(), QSize(1000, 720));
            QVERIFY(window.close());
        }
        VYRMainWindow next;
        QCOMPARE(next.size(), QSize(1000, 720));
        QCOMPARE(next.geometry().topLeft(), QPoint(70, 50));
    }

    // What the store holds for the window cannot always be used: the window's own size then.
    void unusableStoredGeometryGivesTheDefaultSize()
    {
        store().setValue(QStringLiteral("window/geometry"), QByteArray("not a geometry"));
        VYRMainWindow window;
        QCOMPARE(window.size(), QSize(850, 600));
    }

    // German throughout: the Auto Test tab's own texts and plot titles, and Qt's standard buttons.
    void germanReachesTheAutoTestTabAndQtsButtons()
    {
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(pBus);
        const auto catalogues = german(true);
        {
            VYRAutoTestTab tab;
            tab.show();
            QCOMPARE(tab.connectButton()->text(), QStringLiteral("Verbinden"));
            QStringList labels;
            for (const QLabel* pLabel : tab.findChildren<QLabel*>())
                labels << pLabel->text();
            QVERIFY2(labels.contains(QStringLiteral("Teststationen")), qPrintable(labels.join('|')));
            QVERIFY(labels.contains(QStringLiteral("VYR-Geräte")));
            QCOMPARE(tab.plots().first()->title(), QStringLiteral("Durchgangsstrom"));
        }
        USBFtdiIDriver::setCurrent(nullptr);
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    // The Auto Test tab's buttons stay where the operator found them when the station connects
    // and its list entry grows by "(Connected)".
    void connectingTheStationMovesNothing()
    {
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(pBus);
        {
            VYRAutoTestTab tab;
            tab.resize(800, 500);
            tab.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tab));
            QVERIFY(QTest::qWaitFor([&tab] { return tab.stationList()->count() > 0; }, 3000));
            const QRect list = tab.stationList()->geometry();
            const QRect test = tab.testButton()->geometry();
            const QRect connect = tab.connectButton()->geometry();
            QTest::mousePress(tab.connectButton(), Qt::LeftButton);
            QVERIFY(tab.station());
            QVERIFY(tab.stationList()->currentText().contains(QStringLiteral("(Connected)")));
            QCoreApplication::processEvents();
            QCOMPARE(tab.stationList()->geometry(), list);
            QCOMPARE(tab.testButton()->geometry(), test);
            QCOMPARE(tab.connectButton()->geometry(), connect);
            QTest::mousePress(tab.connectButton(), Qt::LeftButton);
        }
        USBFtdiIDriver::setCurrent(nullptr);
    }

    // An installed copy started from another folder finds its own catalogue and Qt's: cmake
    // --install into a fresh prefix, German chosen in the settings, the program started there.
    void installedCopyStartsInGerman()
    {
        QTemporaryDir prefix;
        QTemporaryDir home;
        QTemporaryDir elsewhere;
        QProcess install;
        install.start(QStringLiteral("cmake"), {"--install", buildFolder(), "--prefix", prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

        QVERIFY(QDir().mkpath(home.filePath("config/Castorel")));
        QFile settings(home.filePath("config/Castorel/LumenProgrammer.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nVYR_UI_Language=2\n");
        settings.close();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(elsewhere.path());
        program.start(prefix.filePath("bin/tarvo-programmer"), {"--simulate"});
        QVERIFY(program.waitForStarted());
        QFile log(home.filePath("data/tarvo-programmer/logs/tarvo-programmer.log"));
        const auto logText = [&log] {
            if (!log.open(QIODevice::ReadOnly))
                return QString();
            const QString text = QString::fromUtf8(log.readAll());
            log.close();
            return text;
        };
        const bool shown = QTest::qWaitFor([&] { return logText().contains("texts: "); }, 30000);
        program.kill();
        program.waitForFinished();
        QVERIFY2(shown, qPrintable(logText()));
        const QString text = logText();
        QVERIFY2(text.contains(QStringLiteral("German catalogue loaded from %1")
                                   .arg(QDir(prefix.path()).filePath("share/tarvo-programmer/translations"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("texts: Programme, Abbrechen")), qPrintable(text));
    }
};

TARVO_TEST_CLASS(WindowLayoutTest)
#include "WindowLayoutTest.moc"
