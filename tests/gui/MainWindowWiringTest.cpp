#include "GuiFixture.h"
#include "MainWindowTabs.h"
#include "TestRegistry.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRBatchTab.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRManualTestTab.h"
#include "gui/VYRResultsTab.h"
#include "usb/USBVirtualBus.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

class MainWindowWiringTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("MainWindowWiringTest"));
        QVERIFY(m_pFixture->isValid());
    }

    // The test runs without "--super-user": the programs tab is the only one, on the window's
    // own document.
    void programsTabShowsTheWindowsDocument()
    {
        VYRMainWindow window;
        QCOMPARE(window.tabs()->count(), 1);
        QCOMPARE(window.tabs()->tabText(0), QStringLiteral("Programs"));
        QCOMPARE(window.tabs()->widget(0), static_cast<QWidget*>(window.tableTab()));
        QCOMPARE(window.centralWidget(), static_cast<QWidget*>(window.tabs()));
        QCOMPARE(window.tableTab()->table()->rowCount(), 0);
        window.document().addProgram(GuiFixture::program("P", 1));
        window.tableTab()->refreshTable();
        QCOMPARE(window.tableTab()->table()->rowCount(), 1);
    }

    // The production test comes last of the tabs that work on devices, its stored runs after it.
    void superUserEndsWithTheAutoTestAndResultsTabs()
    {
        VYRMainWindow window(true);
        const int last = window.tabs()->count() - 1;
        QVERIFY(last > 1);
        QCOMPARE(window.tabs()->tabText(last - 1), QStringLiteral("Auto Test"));
        QCOMPARE(window.tabs()->tabText(last), QStringLiteral("Results"));
        QVERIFY(MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test")));
        QVERIFY(MainWindowTabs::click<VYRResultsTab>(window, QStringLiteral("Results")));
    }

    // The batch and test tabs are built when first shown, one by one: the start builds none,
    // watches no device; a built one works as it would have from the start.
    void superUserTabsAreBuiltWhenFirstShown()
    {
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(pBus);
        VYRMainWindow window(true);
        window.show();
        QVERIFY(!window.findChild<VYRBatchTab*>());
        QVERIFY(!window.findChild<VYRManualTestTab*>());
        QVERIFY(!window.findChild<VYRAutoTestTab*>());

        VYRAutoTestTab* pAuto = MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test"));
        QVERIFY(pAuto);
        QVERIFY(!window.findChild<VYRBatchTab*>());
        QVERIFY(!window.findChild<VYRManualTestTab*>());
        QVERIFY(QTest::qWaitFor([pAuto] { return pAuto->stationList()->count() > 0; }, 2500));
        QVERIFY(pAuto->stationList()->findData(QStringLiteral("ZVBH067010001")) >= 0);

        VYRManualTestTab* pManual =
            MainWindowTabs::click<VYRManualTestTab>(window, QStringLiteral("Manual Test"));
        QVERIFY(pManual);
        QComboBox* pStations = pManual->stationSelector().combo();
        QVERIFY(QTest::qWaitFor([pStations] { return pStations->findText("ZVBH067010001") >= 0; }, 2500));
        QVERIFY(MainWindowTabs::click<VYRBatchTab>(window, QStringLiteral("Batch")));
        // Shown again, a tab keeps the page it built.
        QCOMPARE(MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test")), pAuto);
        QCOMPARE(window.findChildren<VYRAutoTestTab*>().size(), 1);
        USBFtdiIDriver::setCurrent(nullptr);
    }

    // What a transfer did stays in the status bar until the next transfer; a failed one clears it.
    void transferMessagesShowInTheStatusBar()
    {
        VYRMainWindow window;
        emit window.tableTab()->statusMessage(QStringLiteral("1920 programs written to ZVBH016010005"));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("1920 programs written to ZVBH016010005"));
        emit window.tableTab()->statusMessage(QString());
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
    }
};

TARVO_TEST_CLASS(MainWindowWiringTest)
#include "MainWindowWiringTest.moc"
