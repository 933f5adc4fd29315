#include "GuiFixture.h"
#include "LineBench.h"
#include "MainWindowTabs.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "gui/Plot.h"
#include "gui/VYRAutoTestSlot.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRVerdictBanner.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Two runs at once at this speed-up stay well inside their stream deadlines; four would not
// on a loaded machine.
const int s_speedUp = 3;
const int s_runTimeoutMs = 120000;

QString stationAt(int i)
{
    return LineBench::pairs().at(i).first;
}

QString unitAt(int i)
{
    return LineBench::pairs().at(i).second;
}

template <class T> std::shared_ptr<T> handlerOf(const USBVirtualBus& bus, const QString& serial)
{
    const auto pChip = bus.chip(serial);
    return pChip ? std::dynamic_pointer_cast<T>(
                       pChip->interface(EmulatedDeviceModels::commandInterface(*pChip))->handler())
                 : nullptr;
}

} // namespace

// The Auto Test tab on the line bench (four stations, each with its unit): one slot per
// station, units scanned into the slots' fields, runs side by side.
class AutoTestSlotsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;
    std::shared_ptr<USBVirtualBus> m_pBus;

    void press(QAbstractButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }

    // Every station of the line connected through "Connect all".
    bool connectAll(VYRAutoTestTab& tab)
    {
        tab.show();
        if (!QTest::qWaitFor(
                [&tab] { return tab.stationList()->count() == 4 && tab.dutList()->count() == 4; }, 5000))
            return false;
        press(tab.connectAllButton());
        return tab.testSlots().size() == 4;
    }

    // The scanner types the serial number, then Enter.
    static void scan(VYRAutoTestSlot* pSlot, const QString& serial)
    {
        pSlot->serialEdit()->setFocus();
        pSlot->serialEdit()->selectAll();
        QTest::keyClicks(pSlot->serialEdit(), serial);
        QTest::keyClick(pSlot->serialEdit(), Qt::Key_Return);
    }

    // The unit is out of its test mode and its station's supply is off.
    bool leftSafe(int i) const
    {
        const auto pUnit = handlerOf<EmulatedVYRDevice>(*m_pBus, unitAt(i));
        const auto pStation = handlerOf<EmulatedTestStation>(*m_pBus, stationAt(i));
        return pUnit && pStation && !pUnit->firmware().testMode().isActive() &&
               !pStation->switches().supplyOn;
    }

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("AutoTestSlotsTest"));
        QVERIFY(m_pFixture->isValid());
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }

    void init()
    {
        VirtualBench bench;
        QString error;
        QVERIFY2(LineBench::load(bench, &error), qPrintable(error));
        m_pBus = bench.createBus();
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

    // "Connect" fills the slot that stands in, "Connect all" adds one per station, and a
    // disconnected station's slot goes; the list marks every connected station.
    void connectingStationsAddsSlotsAndDisconnectingRemovesThem()
    {
        VYRAutoTestTab tab;
        tab.show();
        QVERIFY(QTest::qWaitFor([&tab] { return tab.stationList()->count() == 4; }, 5000));
        QCOMPARE(tab.testSlots().size(), 1);
        QCOMPARE(tab.selectedSlot()->stationLabel()->text(), QStringLiteral("No test station"));
        press(tab.connectButton());
        QCOMPARE(tab.testSlots().size(), 1);
        QCOMPARE(tab.selectedSlot()->stationLabel()->text(), stationAt(0));

        press(tab.connectAllButton());
        QCOMPARE(tab.testSlots().size(), 4);
        QVERIFY(!tab.connectAllButton()->isEnabled());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tab.testSlots().at(i)->stationSerial(), stationAt(i));
            QVERIFY(tab.stationList()->itemText(i).endsWith(QLatin1String("(Connected)")));
        }

        // A click on a slot selects it, and the station list follows.
        VYRAutoTestSlot* pThird = tab.testSlots().at(2);
        QTest::mouseClick(pThird->stationLabel(), Qt::LeftButton);
        QCOMPARE(tab.selectedSlot(), pThird);
        QCOMPARE(tab.stationList()->currentData().toString(), stationAt(2));
        QCOMPARE(tab.log(), pThird->log());
        QCOMPARE(tab.connectButton()->text(), QStringLiteral("Disconnect"));
        press(tab.connectButton());
        QCOMPARE(tab.testSlots().size(), 3);
        QVERIFY(!tab.slotOf(stationAt(2)));
        QCOMPARE(tab.selectedSlot(), tab.testSlots().first());
        QVERIFY(tab.connectAllButton()->isEnabled());
    }

    // Four slots fit beside the side tab list at the window's smallest size.
    void fourSlotsFitTheSmallestWindow()
    {
        VYRMainWindow window(true);
        window.show();
        VYRAutoTestTab* pTab = MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test"));
        QVERIFY(pTab);
        QVERIFY(connectAll(*pTab));
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), QSize(850, 600));
        QVERIFY2(pTab->minimumSizeHint().width() <= pTab->width() &&
                     pTab->minimumSizeHint().height() <= pTab->height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(pTab->minimumSizeHint().width())
                                .arg(pTab->minimumSizeHint().height())
                                .arg(pTab->width())
                                .arg(pTab->height())));
        for (const VYRAutoTestSlot* pSlot : pTab->testSlots())
            QVERIFY(pSlot->width() >= pSlot->minimumSizeHint().width());
    }

    // Two units scanned into two slots run side by side; each slot shows its own verdict,
    // progress, log and plots, and each record names its own station and unit.
    void twoScannedSlotsRunAtOnceEachWithItsOwnRecord()
    {
        VYRAutoTestTab tab;
        QVERIFY(connectAll(tab));
        VYRAutoTestSlot* pFirst = tab.testSlots().at(0);
        VYRAutoTestSlot* pSecond = tab.testSlots().at(1);
        scan(pFirst, unitAt(0));
        QVERIFY(pFirst->isRunning());
        QCOMPARE(tab.selectedSlot(), pFirst);
        scan(pSecond, unitAt(1));
        QVERIFY(pSecond->isRunning());
        QCOMPARE(tab.selectedSlot(), pSecond);
        QVERIFY(pFirst->isRunning());
        QCOMPARE(pSecond->banner()->verdictLabel()->text(), QStringLiteral("TESTING"));
        QVERIFY(!tab.testSlots().at(2)->isRunning());

        QTRY_VERIFY_WITH_TIMEOUT(pFirst->report().finished && pSecond->report().finished, s_runTimeoutMs);
        const int totals[] = {131, 89};
        for (int i = 0; i < 2; ++i) {
            VYRAutoTestSlot* pSlot = tab.testSlots().at(i);
            const VYRTestReport& record = pSlot->report();
            QVERIFY2(record.passed(), qPrintable(pSlot->log()->toPlainText().right(300)));
            QCOMPARE(record.stationSerial, stationAt(i));
            QCOMPARE(record.deviceSerial, unitAt(i));
            QCOMPARE(pSlot->banner()->verdictLabel()->text(), QStringLiteral("PASS"));
            QCOMPARE(pSlot->banner()->colour(), QStringLiteral("#1e8c3a"));
            QVERIFY2(
                pSlot->progressLabel()->text().startsWith(QStringLiteral("Check %1 of %1, ").arg(totals[i])),
                qPrintable(pSlot->progressLabel()->text()));
            QVERIFY(pSlot->log()->toPlainText().endsWith(QLatin1String("Outcome: PASS")));
        }
        // The VYR-C-S measures CH2 only: its slot's CH1 plot stays empty, the VYR-D's fills.
        QVERIFY(!pFirst->plots().at(VYRTestRun::CH1UnipolarMax)->series(0)->isEmpty());
        QVERIFY(pSecond->plots().at(VYRTestRun::CH1UnipolarMax)->series(0)->isEmpty());
        QCOMPARE(tab.report().deviceSerial, unitAt(1));
        QVERIFY(tab.reportButton()->isEnabled());
        // The slot out of sight drew its plots once it was chosen: fitted to its own data.
        QTest::mouseClick(pFirst->stationLabel(), Qt::LeftButton);
        QCOMPARE(tab.plots(), pFirst->plots());
        Plot* pPlot = pFirst->plots().at(VYRTestRun::CH1UnipolarMax);
        QCOMPARE(pPlot->widget()->xAxis->range().upper, pPlot->series(0)->reportData().last().x());
    }

    void refusedSerialsSayWhy_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("inOtherSlot");
        QTest::addColumn<QString>("message");
        QTest::newRow("not attached")
            << "ZVDH051029999" << false
            << "ZVDH051029999 is not attached: plug the unit in, then scan it again.";
        QTest::newRow("model without a test")
            << "ZVDH051010007" << false
            << "ZVDH051010007 is a VYR-D HW1: there is no production test for this model.";
        QTest::newRow("no serial number")
            << "HELLO" << false << "HELLO is not the serial number of a unit with a production test.";
        QTest::newRow("in another slot")
            << unitAt(0) << true
            << unitAt(0) + " is already being tested at test station " + stationAt(0) + ".";
    }

    void refusedSerialsSayWhy()
    {
        QFETCH(QString, serial);
        QFETCH(bool, inOtherSlot);
        QFETCH(QString, message);
        VYRAutoTestTab tab;
        QVERIFY(connectAll(tab));
        VYRAutoTestSlot* pSlot = tab.testSlots().at(3);
        if (inOtherSlot) {
            scan(tab.testSlots().at(0), unitAt(0));
            QVERIFY(tab.testSlots().at(0)->isRunning());
        }
        scan(pSlot, serial);
        QCOMPARE(pSlot->messageLabel()->text(), message);
        QVERIFY(!pSlot->messageLabel()->isHidden());
        QVERIFY(!pSlot->isRunning());
        QVERIFY(pSlot->log()->toPlainText().isEmpty());
        QVERIFY(!pSlot->report().finished);
        // The unit of the slot's own fixture is taken next, and the message goes.
        scan(pSlot, unitAt(3));
        QVERIFY(pSlot->isRunning());
        QVERIFY(pSlot->messageLabel()->isHidden());
        tab.stopAndWait();
    }

    // Stop on a slot mid-run: that run alone ends ABORTED and leaves its unit and station safe;
    // the run beside it goes on.
    void slotStopEndsItsRunCleanly()
    {
        VYRAutoTestTab tab;
        QVERIFY(connectAll(tab));
        VYRAutoTestSlot* pStopped = tab.testSlots().at(2);
        VYRAutoTestSlot* pOther = tab.testSlots().at(0);
        scan(pOther, unitAt(0));
        scan(pStopped, unitAt(2));
        QTRY_VERIFY_WITH_TIMEOUT(pStopped->log()->toPlainText().contains(QLatin1String("Continuity test")),
                                 30000);
        press(pStopped->stopButton());
        QVERIFY(!pStopped->stopButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(pStopped->report().finished, 30000);
        QCOMPARE(pStopped->report().outcome, VYRTestOutcome::Aborted);
        QCOMPARE(pStopped->banner()->verdictLabel()->text(), QStringLiteral("ABORTED"));
        QCOMPARE(pStopped->banner()->colour(), QStringLiteral("#7a7a7a"));
        QCOMPARE(
            pStopped->banner()->detailLabel()->text(),
            QStringLiteral("After check %1: Stopped by the operator").arg(pStopped->report().checkCount()));
        QVERIFY(leftSafe(2));
        QVERIFY(pOther->isRunning());
        tab.stopAndWait();
    }

    // Closing the window while two slots run asks once; "Yes" stops both cleanly before it
    // goes.
    void closingWithTwoRunsStopsBothOnYes()
    {
        VYRMainWindow window(true);
        VYRAutoTestTab* pTab = MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test"));
        QVERIFY(pTab);
        QVERIFY(connectAll(*pTab));
        for (int i : {0, 1})
            scan(pTab->testSlots().at(i), unitAt(i));
        QTRY_VERIFY_WITH_TIMEOUT(
            pTab->testSlots().at(1)->log()->toPlainText().contains(QLatin1String("Supply tests")), 30000);

        QStringList questions;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox)
                return;
            questions << pBox->text();
            pBox->button(QMessageBox::Yes)->click();
        });
        answer.start(10);
        window.close();
        answer.stop();
        QCOMPARE(questions, QStringList{QStringLiteral("Stop the running tests and quit?")});
        QVERIFY(!window.isVisible());
        QVERIFY(!pTab->isRunning());
        QCoreApplication::sendPostedEvents();
        for (int i : {0, 1}) {
            QCOMPARE(pTab->testSlots().at(i)->report().outcome, VYRTestOutcome::Aborted);
            QVERIFY(leftSafe(i));
        }
    }
};

TARVO_TEST_CLASS(AutoTestSlotsTest)
#include "AutoTestSlotsTest.moc"
