/*
 * Drives the manual test tab of VYRMainWindow through ManualTestBench, which connects the device
 * named by ManualTestBench::s_dut and exposes the tab, its status text and button presses. The
 * tests check that only super-user windows get the tab, and what the device selector lists and how
 * disconnecting resets it. They also check that the instruction widgets decide what the device
 * reports after play and stop. The GuiFixture is built once in initTestCase and must be valid
 * before any test runs.
 */
#include "GuiFixture.h"
#include "MainWindowTabs.h"
#include "ManualTestBench.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRMainWindow.h"

#include <QCheckBox>
#include <QTabWidget>

namespace {
// Used as item data to find the device in the selector combo after disconnecting.
const QString s_vyrD2 = QString::fromLatin1(ManualTestBench::s_dut);
} // namespace

class ManualTestTabTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("ManualTestTabTest"));
        QVERIFY(m_pFixture->isValid());
    }

    // The tab is for engineers: only a super-user window has it, before the automatic test.
    void onlyTheSuperUserWindowHasTheTab()
    {
        // Builds both window kinds in turn; the tab must exist exactly when superUser is true.
        for (bool superUser : {false, true}) {
            VYRMainWindow window(superUser);
            QStringList titles;
            for (int i = 0; i < window.tabs()->count(); ++i)
                titles << window.tabs()->tabText(i);
            const int index = titles.indexOf("Manual Test");
            QCOMPARE(index >= 0, superUser);
            if (superUser) {
                QVERIFY(MainWindowTabs::click<VYRManualTestTab>(window, QStringLiteral("Manual Test")));
                // Auto Test is optional, but when present it must directly follow Manual Test.
                QVERIFY(!titles.contains("Auto Test") || titles.indexOf("Auto Test") == index + 1);
            }
        }
    }

    // Only the two test-mode models are offered; the connected one is marked.
    void dutListOffersTestModeDevicesAndMarksTheConnectedOne()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectDut());
        QStringList entries;
        for (int i = 0; i < bench.pTab->dutSelector().combo()->count(); ++i)
            entries << bench.pTab->dutSelector().combo()->itemText(i);
        // Sorted so the check does not depend on the combo's order.
        entries.sort();
        QCOMPARE(entries,
                 QStringList({"ZVCH016020006 \u2014 VYR-C-S", "ZVDH051020008 \u2014 VYR-D HW2 (Connected)"}));
        QVERIFY(bench.dutStatus().startsWith("Test state:\tIdle\n"));
        QVERIFY2(bench.dutStatus().contains("Backlight:\tDim\n"), qPrintable(bench.dutStatus()));

        // Pressing the connect button while connected disconnects: the label returns to Connect,
        // the device stays listed and Play is disabled.
        bench.press(bench.pTab->dutSelector().connectButton());
        QCOMPARE(bench.pTab->dutSelector().connectButton()->text(), QStringLiteral("Connect"));
        QVERIFY(!bench.pTab->dut().isConnected());
        QVERIFY(bench.pTab->dutSelector().combo()->findData(s_vyrD2) >= 0);
        QVERIFY(!bench.pTab->dutControls().playButton()->isEnabled());
    }

    // The instruction typed into the widgets is what the device plays.
    void playedProgramFollowsTheInstructionWidgets()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectDut());
        VYRDutControls& controls = bench.pTab->dutControls();
        ManualTestBench::typeInto(controls.frequency(), "1000");
        QCOMPARE(bench.pTab->instruction().getValue(VYRTestInstruction::Frequency).toInt(), 1000);
        controls.outputMode()->setCurrentIndex(0);
        // Clicks six pixels from the left edge at mid-height, where the check indicator is drawn
        // in a left-to-right layout, rather than on the text.
        QTest::mouseClick(controls.bipolar(), Qt::LeftButton, {},
                          QPoint(6, controls.bipolar()->height() / 2));
        QCOMPARE(bench.pTab->instruction().getValue(VYRTestInstruction::Bipolar).toBool(), true);

        bench.press(controls.playButton());
        // Called directly so the status text reflects the new state before it is read.
        bench.pTab->onCheckDevices();
        QVERIFY2(bench.dutStatus().contains("Test state:\tRunning program\n"), qPrintable(bench.dutStatus()));
        QVERIFY(bench.dutStatus().contains("Target output [Hz]\t1000\n"));
        QVERIFY(bench.dutStatus().contains("Output flags:\t--B\n"));

        // Bright is set while the program plays; the check after stop shows the backlight setting
        // outlives stopping.
        bench.press(controls.brightButton());
        bench.press(controls.stopButton());
        bench.pTab->onCheckDevices();
        QVERIFY(bench.dutStatus().contains("Test state:\tIdle\n"));
        QVERIFY(bench.dutStatus().contains("Backlight:\tBright\n"));
    }
};

TARVO_TEST_CLASS(ManualTestTabTest)
#include "ManualTestTabTest.moc"
