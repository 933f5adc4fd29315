#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "gui/Plot.h"
#include "gui/VYRAutoTestTab.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

const QString s_station = QStringLiteral("ZVBH067010001");
const QString s_vyrCS = QStringLiteral("ZVCH016020006");
// Slow enough that the stream waits of a run stay well above the threads' wake-up latency.
const int s_speedUp = 5;
const int s_runTimeoutMs = 90000;

QString lastLine(const VYRAutoTestTab& tab)
{
    return tab.log()->toPlainText().split(QLatin1Char('\n')).last();
}

} // namespace

// The auto test tab on the sped-up default bench, driven through its buttons.
class AutoTestTabBenchTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;
    std::shared_ptr<USBVirtualBus> m_pBus;
    QTemporaryDir m_files;

    void press(QPushButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }

    // The tab with its lists filled and the station connected through its button.
    bool connectStation(VYRAutoTestTab& tab)
    {
        tab.show();
        if (!QTest::qWaitFor([&tab] { return tab.stationList()->count() > 0 && tab.dutList()->count() > 0; },
                             2500))
            return false;
        press(tab.connectButton());
        return tab.station() != nullptr;
    }

    void startTest(VYRAutoTestTab& tab, const QString& serial)
    {
        tab.dutList()->setCurrentIndex(tab.dutList()->findData(serial));
        press(tab.testButton());
    }

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("AutoTestTabBenchTest"));
        QVERIFY(m_pFixture->isValid());
        QVERIFY(m_files.isValid());
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }

    void init()
    {
        m_pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(m_pBus);
        Idler::setTestSpeedUp(s_speedUp);
        EmulatedClock::setTestSpeedUp(s_speedUp);
    }

    void cleanup()
    {
        USBFtdiIDriver::setCurrent(nullptr);
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
    }

    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    void passedRunIsGreenFillsThePlotsAndSavesItsReport()
    {
        VYRAutoTestTab tab;
        QVERIFY(connectStation(tab));
        QCOMPARE(tab.connectButton()->text(), QStringLiteral("Disconnect"));
        QCOMPARE(tab.stationList()->currentText(),
                 s_station + QStringLiteral(" \u2014 VYR Test Station (Connected)"));
        QVERIFY(!tab.reportButton()->isEnabled());

        ModalWatcher watcher;
        startTest(tab, s_vyrCS);
        QVERIFY(tab.isRunning());
        QVERIFY(!tab.testButton()->isEnabled());
        // The station stays while the run uses it.
        press(tab.connectButton());
        QTRY_COMPARE(watcher.boxes.size(), 1);
        QCOMPARE(watcher.boxes.first().title, QStringLiteral("Disconnect"));
        QCOMPARE(watcher.boxes.first().text, QStringLiteral("Test station is busy with a test run!"));
        QVERIFY(tab.station());

        QTRY_VERIFY_WITH_TIMEOUT(tab.report().finished, s_runTimeoutMs);
        QVERIFY2(lastLine(tab).startsWith(QLatin1String("Testing completed [")) &&
                     lastLine(tab).endsWith(QLatin1String("]: OK")),
                 qPrintable(lastLine(tab)));
        QVERIFY(tab.warningTexts().isEmpty());
        QVERIFY(tab.testButton()->isEnabled());
        // List B measures CH2 only: its CH1 plots stay empty.
        QVERIFY(!tab.plots().at(VYRTestRun::ContinuityCurrent)->series(0)->isEmpty());
        QVERIFY(!tab.plots().at(VYRTestRun::CurrentRipple)->series(0)->isEmpty());
        QVERIFY(!tab.plots().at(VYRTestRun::CH2UnipolarMax)->series(0)->isEmpty());
        QVERIFY(tab.plots().at(VYRTestRun::CH1UnipolarMax)->series(0)->isEmpty());

        const QString path = m_files.filePath(QStringLiteral("report"));
        watcher.chooseFile(path);
        QVERIFY(tab.reportButton()->isEnabled());
        press(tab.reportButton());
        QCOMPARE(watcher.pendingHandlers(), 0);
        QFile file(path + QStringLiteral(".html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (const QString& expected : {s_vyrCS, QStringLiteral("VYR-C-S"), QStringLiteral("1.1"), s_station,
                                        QStringLiteral("PASSED"), QStringLiteral("Testing completed [")})
            QVERIFY2(html.contains(expected), qPrintable(expected));
        // The plots with data, embedded: nine for list B.
        QCOMPARE(html.count(QStringLiteral("src=\"data:image/png;base64,")), 9);
    }

    void stationPulledOutMidRunEndsItAndTheTabRecovers()
    {
        VYRAutoTestTab tab;
        QVERIFY(connectStation(tab));
        startTest(tab, s_vyrCS);
        QTRY_VERIFY_WITH_TIMEOUT(tab.log()->toPlainText().contains(QLatin1String("Continuity test")), 20000);
        m_pBus->chip(s_station)->setPlugged(false);
        QTRY_VERIFY_WITH_TIMEOUT(tab.report().finished, 20000);
        QVERIFY2(lastLine(tab).startsWith(QLatin1String("Testing completed [")) &&
                     lastLine(tab).contains(QLatin1String("] : ")),
                 qPrintable(lastLine(tab)));
        QVERIFY(!tab.report().passed());

        // The tab lets the lost station go and connects it again once it is back.
        QTRY_COMPARE_WITH_TIMEOUT(tab.connectButton()->text(), QStringLiteral("Connect"), 2500);
        QVERIFY(!tab.station());
        m_pBus->chip(s_station)->setPlugged(true);
        QTRY_VERIFY_WITH_TIMEOUT(tab.stationList()->count() == 1, 2500);
        press(tab.connectButton());
        QVERIFY(tab.station());
        QVERIFY(tab.testButton()->isEnabled());
    }
};

TARVO_TEST_CLASS(AutoTestTabBenchTest)
#include "AutoTestTabBenchTest.moc"
