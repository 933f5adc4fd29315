#include "ManualTestBench.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "gui/VYRAutoTestTab.h"
#include "teststation/VYRTestReport.h"
#include "vyr/VYRDevice.h"

#include <QTextEdit>

namespace {
const QString s_station = QLatin1String(ManualTestBench::s_station);
const QString s_dut = QLatin1String(ManualTestBench::s_dut);
const QString s_vyrCS = QStringLiteral("ZVCH016020006");

QString heldIn(const QString& serial, const QString& tab)
{
    return QStringLiteral("%1 is connected in the %2 tab. Disconnect it there first.").arg(serial, tab);
}
} // namespace

// The two test tabs side by side on one bench: a device one of them holds is refused to the
// other with the holder's name, and a selection never moves to another unit by itself.
class TestTabsHoldingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiFixture> m_pFixture;

    static void press(QPushButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }

    // Both of the auto test tab's lists filled.
    static bool waitForLists(VYRAutoTestTab& tab)
    {
        tab.show();
        return QTest::qWaitFor(
            [&tab] { return tab.stationList()->count() > 0 && tab.dutList()->count() > 0; }, 2500);
    }

    static void choose(QComboBox* pCombo, const QString& serial)
    {
        pCombo->setCurrentIndex(pCombo->findData(serial));
    }

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("TestTabsHoldingTest"));
        QVERIFY(m_pFixture->isValid());
    }

    void stationHeldByOneTestTabIsRefusedToTheOther_data()
    {
        QTest::addColumn<bool>("manualHolds");
        QTest::newRow("Manual Test holds, Auto Test asks") << true;
        QTest::newRow("Auto Test holds, Manual Test asks") << false;
    }

    void stationHeldByOneTestTabIsRefusedToTheOther()
    {
        QFETCH(bool, manualHolds);
        ManualTestBench bench;
        VYRAutoTestTab autoTab;
        QVERIFY(waitForLists(autoTab));
        ModalWatcher watcher;
        if (manualHolds) {
            QVERIFY(bench.connectStation());
            press(autoTab.connectButton());
            QCOMPARE(watcher.titles(), QStringList{QStringLiteral("Error connecting")});
            QCOMPARE(watcher.boxes.first().text, heldIn(s_station, QStringLiteral("Manual Test")));
            QVERIFY(!autoTab.station());
            QCOMPARE(autoTab.connectButton()->text(), QStringLiteral("Connect"));
            QVERIFY(bench.pTab->station().isConnected());
        } else {
            press(autoTab.connectButton());
            QVERIFY(autoTab.station());
            QVERIFY(!bench.connectStation());
            QCOMPARE(watcher.titles(), QStringList{QStringLiteral("Connect")});
            QCOMPARE(watcher.boxes.first().text, heldIn(s_station, QStringLiteral("Auto Test")));
            QVERIFY(!bench.pTab->station().isConnected());
            QVERIFY(autoTab.station()->isConnected());
        }

        // Let go by its holder, the station is the other tab's to take.
        if (manualHolds) {
            press(bench.pTab->stationSelector().connectButton());
            press(autoTab.connectButton());
            QVERIFY(autoTab.station());
        } else {
            press(autoTab.connectButton());
            QVERIFY(bench.connectStation());
        }
        QCOMPARE(watcher.boxes.size(), 1);
    }

    // The auto test run does not test a unit the manual test tab holds: it says who holds it
    // and counts no failed unit: its record says ERROR (not judged) and names the unit.
    void dutHeldByManualTestIsNotTestedByAnAutoTestRun()
    {
        ManualTestBench bench;
        VYRAutoTestTab autoTab;
        QVERIFY(waitForLists(autoTab));
        QVERIFY(bench.connectDut());
        press(autoTab.connectButton());
        QVERIFY(autoTab.station());

        choose(autoTab.dutList(), s_dut);
        press(autoTab.testButton());
        QVERIFY(!autoTab.isRunning());
        const QString held = heldIn(s_dut, QStringLiteral("Manual Test"));
        QCOMPARE(autoTab.log()->toPlainText(), held + QStringLiteral("\nOutcome: ERROR - ") + held);
        QVERIFY(autoTab.report().finished);
        QCOMPARE(autoTab.report().outcome, VYRTestOutcome::Error);
        QCOMPARE(autoTab.report().deviceSerial, s_dut);
        QVERIFY(autoTab.reportButton()->isEnabled());
        QVERIFY(autoTab.testButton()->isEnabled());
        QVERIFY(bench.pTab->dut().isConnected());
        QVERIFY(bench.pTab->dut().device()->testLink());
    }

    void pulledDeviceEmptiesTheSelection_data()
    {
        QTest::addColumn<bool>("autoTest");
        QTest::newRow("Auto Test devices under test") << true;
        QTest::newRow("Manual Test devices") << false;
    }

    // The chosen unit leaves: the selection stays empty while other units are listed, and
    // returns with the unit.
    void pulledDeviceEmptiesTheSelection()
    {
        QFETCH(bool, autoTest);
        ManualTestBench bench;
        VYRAutoTestTab autoTab;
        QVERIFY(waitForLists(autoTab));
        QComboBox* pList = autoTest ? autoTab.dutList() : bench.pTab->dutSelector().combo();
        QVERIFY(QTest::qWaitFor([pList] { return pList->count() == 2; }, 2500));
        // The unit listed second, so that the first would be at hand to move to.
        QCOMPARE(pList->itemData(0).toString(), s_vyrCS);
        choose(pList, s_dut);
        if (autoTest) {
            press(autoTab.connectButton());
            QVERIFY(autoTab.testButton()->isEnabled());
        }

        bench.pBus->chip(s_dut)->setPlugged(false);
        QTRY_COMPARE_WITH_TIMEOUT(pList->count(), 1, 2500);
        QCOMPARE(pList->currentIndex(), -1);
        QCOMPARE(pList->currentText(), QString());
        ModalWatcher watcher;
        if (autoTest) {
            QVERIFY(!autoTab.testButton()->isEnabled());
            autoTab.onVYRTestClicked();
            QVERIFY(!autoTab.isRunning());
            QVERIFY(autoTab.log()->toPlainText().isEmpty());
        } else {
            press(bench.pTab->dutSelector().connectButton());
            QVERIFY(!bench.pTab->dut().isConnected());
        }
        QVERIFY(watcher.boxes.isEmpty());

        bench.pBus->chip(s_dut)->setPlugged(true);
        QTRY_COMPARE_WITH_TIMEOUT(pList->count(), 2, 2500);
        QCOMPARE(pList->currentData().toString(), s_dut);
    }
};

TARVO_TEST_CLASS(TestTabsHoldingTest)
#include "TestTabsHoldingTest.moc"
