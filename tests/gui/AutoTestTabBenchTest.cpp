#include "GuiFixture.h"
#include "MainWindowTabs.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "gui/Plot.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRMainWindow.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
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

// The completion line, above the outcome line that ends a run's log.
QString completionLine(const VYRAutoTestTab& tab)
{
    const QStringList lines = tab.log()->toPlainText().split(QLatin1Char('\n'));
    return lines.value(lines.size() - 2);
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
        // In a window with a status bar, where the saved report is confirmed.
        QMainWindow window;
        auto* pTab = new VYRAutoTestTab;
        window.setCentralWidget(pTab);
        VYRAutoTestTab& tab = *pTab;
        QVERIFY(connectStation(tab));
        QCOMPARE(tab.connectButton()->text(), QStringLiteral("Disconnect"));
        QCOMPARE(tab.stationList()->currentText(),
                 s_station + QStringLiteral(" \u2014 VYR Test Station (Connected)"));
        QVERIFY(!tab.reportButton()->isEnabled());

        ModalWatcher watcher;
        startTest(tab, s_vyrCS);
        QVERIFY(tab.isRunning());
        QVERIFY(!tab.testButton()->isEnabled());
        // The station stays while the run uses it: "Disconnect" is off, "Stop" on.
        QVERIFY(!tab.connectButton()->isEnabled());
        QVERIFY(tab.stopButton()->isEnabled());
        press(tab.connectButton());
        QVERIFY(tab.station());

        QTRY_VERIFY_WITH_TIMEOUT(tab.report().finished, s_runTimeoutMs);
        QVERIFY2(completionLine(tab).startsWith(QLatin1String("Testing completed [")) &&
                     completionLine(tab).endsWith(QLatin1String("]: OK")),
                 qPrintable(completionLine(tab)));
        QCOMPARE(lastLine(tab), QStringLiteral("Outcome: PASS"));
        QVERIFY(tab.connectButton()->isEnabled());
        QVERIFY(!tab.stopButton()->isEnabled());
        // The tab shows the run's own record: its measurements and waveforms as data.
        QCOMPARE(tab.report().deviceSerial, s_vyrCS);
        QVERIFY(!tab.report().check(1)->measurements.isEmpty());
        QCOMPARE(tab.report().waveforms.size(), 9);
        QVERIFY(tab.warningTexts().isEmpty());
        QVERIFY(tab.testButton()->isEnabled());
        // List B measures CH2 only: its CH1 plots stay empty.
        QVERIFY(!tab.plots().at(VYRTestRun::ContinuityCurrent)->series(0)->isEmpty());
        QVERIFY(!tab.plots().at(VYRTestRun::CurrentRipple)->series(0)->isEmpty());
        QVERIFY(!tab.plots().at(VYRTestRun::CH2UnipolarMax)->series(0)->isEmpty());
        QVERIFY(tab.plots().at(VYRTestRun::CH1UnipolarMax)->series(0)->isEmpty());

        const QString path = m_files.filePath(QStringLiteral("report"));
        QString suggested;
        watcher.chooseFile(path, &suggested);
        QVERIFY(tab.reportButton()->isEnabled());
        press(tab.reportButton());
        QCOMPARE(watcher.pendingHandlers(), 0);
        // The dialog proposed the unit, the day and the outcome; the status bar says where it went.
        QCOMPARE(QFileInfo(suggested).fileName(),
                 QStringLiteral("%1-%2-PASS.html")
                     .arg(s_vyrCS, tab.report().started.toLocalTime().date().toString(Qt::ISODate)));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(path + QStringLiteral(".html"))));
        QFile file(path + QStringLiteral(".html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (const QString& expected :
             {s_vyrCS, QStringLiteral("VYR-C-S"), QStringLiteral("1.1"), s_station, QStringLiteral("PASSED"),
              QStringLiteral("Testing completed ["), VYRTestReport::dateText(tab.report().started)})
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
        QVERIFY2(completionLine(tab).startsWith(QLatin1String("Testing completed [")) &&
                     completionLine(tab).contains(QLatin1String("] : ")),
                 qPrintable(completionLine(tab)));
        QVERIFY(!tab.report().passed());
        // The station's fault, not the unit's.
        QCOMPARE(tab.report().outcome, VYRTestOutcome::Error);

        // The tab lets the lost station go and connects it again once it is back.
        QTRY_COMPARE_WITH_TIMEOUT(tab.connectButton()->text(), QStringLiteral("Connect"), 2500);
        QVERIFY(!tab.station());
        m_pBus->chip(s_station)->setPlugged(true);
        QTRY_VERIFY_WITH_TIMEOUT(tab.stationList()->count() == 1, 2500);
        press(tab.connectButton());
        QVERIFY(tab.station());
        QVERIFY(tab.testButton()->isEnabled());
    }

    // Stop mid-run: the run ends at its next step, makes the unit safe and records ABORTED.
    void stopEndsTheRunCleanly()
    {
        VYRAutoTestTab tab;
        QVERIFY(connectStation(tab));
        QVERIFY(!tab.stopButton()->isEnabled());
        startTest(tab, s_vyrCS);
        QTRY_VERIFY_WITH_TIMEOUT(tab.log()->toPlainText().contains(QLatin1String("Continuity test")), 20000);
        press(tab.stopButton());
        QVERIFY(!tab.stopButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(tab.report().finished, 20000);
        const VYRTestReport& report = tab.report();
        QCOMPARE(report.outcome, VYRTestOutcome::Aborted);
        QCOMPARE(report.failureCheck, report.checkCount());
        QCOMPARE(report.entries.at(report.entries.size() - 2).text, QStringLiteral("Leave test mode"));
        QCOMPARE(report.entries.last().text, QStringLiteral("Disable supply"));
        QVERIFY(report.entries.last().result.isOk());
        QCOMPARE(lastLine(tab), QStringLiteral("Outcome: ABORTED - Stopped by the operator"));
        QVERIFY(tab.testButton()->isEnabled());
        QVERIFY(tab.connectButton()->isEnabled());
    }

    // An erased calibration record would blame the unit for the station: the run ends ERROR
    // before the unit is judged and says where to calibrate.
    void uncalibratedStationEndsTheRunBeforeTheUnit()
    {
        VYRAutoTestTab tab;
        QVERIFY(connectStation(tab));
        const QByteArray erased(VYRTestStationCalibration::RecordSize, char(0xFF));
        QVERIFY(tab.station()->writeCalibration(VYRTestStationCalibration::fromData(erased)).isOk());
        // Connected again, the station's record is read anew.
        press(tab.connectButton());
        QVERIFY(!tab.station());
        press(tab.connectButton());
        QVERIFY(tab.station());
        startTest(tab, s_vyrCS);
        QTRY_VERIFY_WITH_TIMEOUT(tab.report().finished, 20000);
        QCOMPARE(tab.report().outcome, VYRTestOutcome::Error);
        QCOMPARE(tab.report().checkCount(), 0);
        QCOMPARE(tab.report().deviceSerial, s_vyrCS);
        QVERIFY2(lastLine(tab).contains(QLatin1String("calibrate it in the Manual Test tab")),
                 qPrintable(lastLine(tab)));
    }

    void closingDuringARunAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps it running") << false;
        QTest::newRow("Yes stops it cleanly, then quits") << true;
    }

    void closingDuringARunAsks()
    {
        QFETCH(bool, yes);
        VYRMainWindow window(true);
        VYRAutoTestTab* pTab = MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test"));
        QVERIFY(pTab);
        QVERIFY(connectStation(*pTab));
        startTest(*pTab, s_vyrCS);
        QTRY_VERIFY_WITH_TIMEOUT(pTab->log()->toPlainText().contains(QLatin1String("Supply tests")), 20000);

        QString question;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox)
                return;
            question = pBox->text();
            pBox->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        answer.start(10);
        window.close();
        answer.stop();
        QCOMPARE(question, QStringLiteral("Stop the running tests and quit?"));
        QCOMPARE(window.isVisible(), !yes);
        if (!yes) {
            QVERIFY(pTab->isRunning());
            pTab->stopAndWait();
            return;
        }
        // Stopped and cleaned up before the window went.
        QVERIFY(!pTab->isRunning());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(pTab->report().outcome, VYRTestOutcome::Aborted);
        QCOMPARE(pTab->report().entries.last().text, QStringLiteral("Disable supply"));
    }
};

TARVO_TEST_CLASS(AutoTestTabBenchTest)
#include "AutoTestTabBenchTest.moc"
