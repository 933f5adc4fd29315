/*
 * Drives the main window the way an operator does and checks its wiring: which tabs a plain or
 * super-user start builds, that the batch, model and test tabs get their pages only on first show,
 * the question on closing with unsaved programs, the status-bar connection picture and transfer
 * messages, and the rule that the wheel changes only a focused setting. Each test builds its own
 * window. Tests that need devices make a virtual bus current before the window exists and set it
 * back to null at the end, so later tests start with none. initTestCase must run first, because
 * its fixture sends the settings and results store into temporary folders for the whole class.
 */
#include "GuiFixture.h"
#include "MainWindowTabs.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRBatchTab.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRManualTestTab.h"
#include "gui/VYRResultsTab.h"
#include "gui/VYRTableTab.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "gui/VYRUiTab.h"
#include "usb/USBVirtualBus.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

class MainWindowWiringTest : public QObject
{
    Q_OBJECT
private:
    // Held for the whole class, so the temporary folders and the settings that point into them
    // outlive every test.
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        // The name becomes the application part of the settings identity, which keeps this class's
        // settings apart from other test classes' settings.
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("MainWindowWiringTest"));
        // A failure in initTestCase stops every test in the class, so no widget can reach the real
        // settings if a temporary folder could not be made.
        QVERIFY(m_pFixture->isValid());
    }

    // The test runs without "--super-user": the programs tab is the only one, on the window's
    // own document.
    void programsTabShowsTheWindowsDocument()
    {
        // Built without the super-user flag, unlike the window(true) starts below.
        VYRMainWindow window;
        QCOMPARE(window.tabs()->count(), 1);
        QCOMPARE(window.tabs()->tabText(0), QStringLiteral("Programs"));
        // The programs tab is the table tab itself, not a page wrapped around it, and the tab
        // widget is the whole central area.
        QCOMPARE(window.tabs()->widget(0), static_cast<QWidget*>(window.tableTab()));
        QCOMPARE(window.centralWidget(), static_cast<QWidget*>(window.tabs()));
        QCOMPARE(window.tableTab()->table()->rowCount(), 0);
        // refreshTable runs before the rows are counted, so the test checks that the table reads
        // the window's own document, going from 0 rows to 1.
        window.document().addProgram(GuiFixture::program("P", 1));
        window.tableTab()->refreshTable();
        QCOMPARE(window.tableTab()->table()->rowCount(), 1);
    }

    // The production test comes last of the tabs that work on devices, its stored runs after it.
    void superUserEndsWithTheAutoTestAndResultsTabs()
    {
        VYRMainWindow window(true);
        // last > 1 means there are at least three tabs, so last - 1 can never be the Programs tab
        // at index 0.
        const int last = window.tabs()->count() - 1;
        QVERIFY(last > 1);
        QCOMPARE(window.tabs()->tabText(last - 1), QStringLiteral("Auto Test"));
        QCOMPARE(window.tabs()->tabText(last), QStringLiteral("Results"));
        // click returns null unless the tab fits on the bar, becomes current and shows a visible
        // page of the asked type, so each check proves that the tab opens onto its page.
        QVERIFY(MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test")));
        QVERIFY(MainWindowTabs::click<VYRResultsTab>(window, QStringLiteral("Results")));
    }

    // The batch, model and test tabs are built when first shown, one by one: the start builds
    // none, watches no device; a built one works as it would have from the start.
    void superUserTabsAreBuiltWhenFirstShown()
    {
        // The bus must be current before the window is built. The default bench holds the station
        // ZVBH067010001 that the Auto Test list later waits for.
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(pBus);
        VYRMainWindow window(true);
        window.show();
        // Showing the window shows only the first tab, so none of the tabs that build their pages
        // on show has a page yet.
        QVERIFY(!window.findChild<VYRBatchTab*>());
        QVERIFY(!window.findChild<VYRManualTestTab*>());
        QVERIFY(!window.findChild<VYRAutoTestTab*>());
        // A model tab holds its layout alone until it is shown.
        for (VYRUiTab* pTab : window.uiTabs())
            QVERIFY2(pTab->children().size() == 1,
                     qPrintable(window.tabs()->tabText(window.tabs()->indexOf(pTab))));
        // Clicking VYR-B builds its page, and its configure button, version list and configuration
        // widget are then on screen.
        VYRUiTab* pVyrB = MainWindowTabs::click<VYRUiTab>(window, QStringLiteral("VYR-B"));
        QVERIFY(pVyrB);
        QVERIFY(pVyrB->configureButton()->isVisible());
        QVERIFY(pVyrB->versionCombo()->isVisible());
        QVERIFY(pVyrB->currentConfigurationWidget()->isVisible());
        // A model tab that has not been clicked still holds only its layout after VYR-B was built,
        // so building one model tab builds no other.
        QCOMPARE(window.uiTabs().at(4)->children().size(), 1);

        VYRAutoTestTab* pAuto = MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test"));
        QVERIFY(pAuto);
        // Building Auto Test builds neither the Batch page nor the Manual Test page.
        QVERIFY(!window.findChild<VYRBatchTab*>());
        QVERIFY(!window.findChild<VYRManualTestTab*>());
        // The station list fills some time after the page exists, so the test polls for up to 2.5
        // s before it looks for the bench's station.
        QVERIFY(QTest::qWaitFor([pAuto] { return pAuto->stationList()->count() > 0; }, 2500));
        QVERIFY(pAuto->stationList()->findData(QStringLiteral("ZVBH067010001")) >= 0);

        VYRManualTestTab* pManual =
            MainWindowTabs::click<VYRManualTestTab>(window, QStringLiteral("Manual Test"));
        QVERIFY(pManual);
        QComboBox* pStations = pManual->stationSelector().combo();
        // The Manual Test station combo also fills only after its page is built, and it lists the
        // same station.
        QVERIFY(QTest::qWaitFor([pStations] { return pStations->findData("ZVBH067010001") >= 0; }, 2500));
        QVERIFY(MainWindowTabs::click<VYRBatchTab>(window, QStringLiteral("Batch")));
        // Shown again, a tab keeps the page it built.
        QCOMPARE(MainWindowTabs::click<VYRAutoTestTab>(window, QStringLiteral("Auto Test")), pAuto);
        // A second click on Auto Test gives back the same page, and findChildren still counts only
        // one, so showing a tab again does not build a second page.
        QCOMPARE(window.findChildren<VYRAutoTestTab*>().size(), 1);
        USBFtdiIDriver::setCurrent(nullptr);
    }

    // Closing with unsaved programs asks; Cancel keeps the window, OK closes it. A list as it
    // was loaded closes without a word.
    void quittingWithUnsavedProgramsAsks_data()
    {
        // Each row gives three things: whether a program is deleted before closing, which button
        // answers the question, and whether close() then succeeds. With nothing changed no
        // question comes, so the OK column does not matter.
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("closed");
        QTest::newRow("unsaved, Cancel") << true << false << false;
        QTest::newRow("unsaved, OK") << true << true << true;
        QTest::newRow("as loaded") << false << false << true;
    }

    void quittingWithUnsavedProgramsAsks()
    {
        QFETCH(bool, unsaved);
        QFETCH(bool, ok);
        QFETCH(bool, closed);
        VYRMainWindow window;
        window.show();
        // Boxes shown while the list loads are set aside in boxesBefore below, so only a question
        // raised by close() is counted.
        ModalWatcher watcher;
        // The fourth list button loads the list that the window is later closed over.
        QTest::mousePress(window.tableTab()->listButtons().at(3), Qt::LeftButton);
        if (unsaved) {
            // Selecting program 0 and deleting it leaves the document with changes that are not
            // saved.
            window.tableTab()->showProgramInfo(0);
            QTest::mousePress(window.tableTab()->deleteButton(), Qt::LeftButton);
        }
        const int boxesBefore = watcher.boxes.size();
        // The answer is set up before close(), since the question box is modal and close() waits
        // in it until it is answered.
        watcher.answerQuestions(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        // close() returns false when Cancel keeps the window and true otherwise. The last check
        // confirms that the window's visibility agrees with this.
        QCOMPARE(window.close(), closed);
        QCOMPARE(watcher.boxes.size() - boxesBefore, unsaved ? 1 : 0);
        if (unsaved)
            QVERIFY(watcher.boxes.last().text.contains("784 programs with changes that are not saved"));
        QCOMPARE(window.isVisible(), !closed);
    }

    // The status-bar picture follows the programs tab's connection; the model tabs a connected
    // device locks say why.
    void connectionShowsInTheStatusBarAndLockedTabsSayWhy()
    {
        // Installed before the window exists and set back to null at the end, the same as the bus.
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
        VirtualBench bench = VirtualBench::defaultBench();
        QList<VirtualBenchEntry> kept;
        // Only entries with the serial ZVBH016010005 stay on the bench, so that is the device the
        // programs tab finds and connects.
        for (const VirtualBenchEntry& entry : bench.entries()) {
            if (entry.serial == QLatin1String("ZVBH016010005"))
                kept << entry;
        }
        bench.setEntries(kept);
        USBFtdiIDriver::setCurrent(bench.createBus());
        {
            // The window lives in its own block so it is destroyed before the bus and the service
            // are cleared below.
            VYRMainWindow window(true);
            window.show();
            // QPixmap has no equality operator, so both pictures are turned into QImage, which
            // compares size, format and pixels.
            const auto shows = [&window](const char* picture) {
                return window.connectionPicture()->pixmap(Qt::ReturnByValue).toImage() ==
                       QPixmap(QString::fromLatin1(picture)).toImage();
            };
            QVERIFY(shows(":/disconnect.png"));
            VYRTableTab* pTab = window.tableTab();
            // The tab's device list fills later, so the test waits for up to 2.5 s before pressing
            // Connect.
            QVERIFY(QTest::qWaitFor([pTab] { return !pTab->devices().isEmpty(); }, 2500));
            // One press connects. Pressing the same button again further down disconnects.
            QTest::mousePress(pTab->connectButton(), Qt::LeftButton);
            QVERIFY(pTab->device());
            QVERIFY(shows(":/connect.png"));
            // The first model tab's position on the bar, whose tab tooltip carries the reason it
            // is locked while the device is held.
            const int vyrA = window.tabs()->indexOf(window.uiTabs().first());
            QVERIFY(!window.uiTabs().first()->isEnabled());
            QVERIFY2(
                window.tabs()->tabToolTip(vyrA).contains("Locked while the Programs tab holds ZVBH016010005"),
                qPrintable(window.tabs()->tabToolTip(vyrA)));
            // A locked tab first shown now is built greyed, and still says why.
            VYRUiTab* pLocked = MainWindowTabs::click<VYRUiTab>(window, window.tabs()->tabText(vyrA));
            QVERIFY(pLocked);
            QVERIFY(pLocked->configureButton()->isVisible());
            // A page built while the tab is locked comes up greyed: the button is shown but cannot
            // be pressed.
            QVERIFY(!pLocked->configureButton()->isEnabled());
            QVERIFY(!pLocked->currentConfigurationWidget()->isEnabled());
            QVERIFY(pLocked->toolTip().contains("Locked while the Programs tab holds ZVBH016010005"));
            QVERIFY(window.tabs()->tabToolTip(vyrA).contains(
                "Locked while the Programs tab holds ZVBH016010005"));
            // Disconnecting brings back the disconnect picture and leaves the tab tooltip empty,
            // not just without the lock text.
            QTest::mousePress(pTab->connectButton(), Qt::LeftButton);
            QVERIFY(shows(":/disconnect.png"));
            QVERIFY(window.tabs()->tabToolTip(vyrA).isEmpty());
        }
        USBFtdiIDriver::setCurrent(nullptr);
        DeviceIBootloaderService::setConcreteService(nullptr);
    }

    // What a transfer did stays in the status bar until the next transfer; a failed one clears it.
    void transferMessagesShowInTheStatusBar()
    {
        VYRMainWindow window;
        // The signal is emitted by hand, as if the table tab had finished a transfer, and the
        // window shows its text in the status bar.
        emit window.tableTab()->statusMessage(QStringLiteral("1920 programs written to ZVBH016010005"));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("1920 programs written to ZVBH016010005"));
        // An empty message stands for the failed transfer and clears what was shown.
        emit window.tableTab()->statusMessage(QString());
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
    }

    void wheelChangesOnlyAFocusedSetting_data()
    {
        // Each row names the setting by its label, and the test maps that name to the combo box or
        // the spin box.
        QTest::addColumn<QString>("setting");
        QTest::newRow("combo box") << "Output mode";
        QTest::newRow("spin box") << "Duration [s]";
    }

    // Scrolling the Manual Test column over a setting leaves it alone; once the operator has
    // put the focus into it, the wheel changes it. Its page is built when shown, so the rule
    // holds for whatever a tab builds.
    void wheelChangesOnlyAFocusedSetting()
    {
        QFETCH(QString, setting);
        const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
        USBFtdiIDriver::setCurrent(pBus);
        // A super-user start on the default bench, so a Manual Test tab exists and its page, with
        // the device controls, is built by the click.
        VYRMainWindow window(true);
        VYRManualTestTab* pTab =
            MainWindowTabs::click<VYRManualTestTab>(window, QStringLiteral("Manual Test"));
        QVERIFY(pTab);
        QComboBox* pCombo = pTab->dutControls().outputMode();
        QSpinBox* pSpin = pTab->dutControls().duration();
        QWidget* pSetting = setting == QLatin1String("Output mode") ? static_cast<QWidget*>(pCombo) : pSpin;
        // Known start values give one notch of the wheel room to act: a notch down moves the combo
        // from index 0 to the next item and steps the spin box down from 300.
        pCombo->setCurrentIndex(0);
        pSpin->setValue(300);
        // Reads whichever widget the row chose as an int, so the values before and after compare
        // directly.
        const auto value = [pCombo, pSpin, pSetting] {
            return pSetting == pCombo ? pCombo->currentIndex() : pSpin->value();
        };
        // Sends one notch downwards (angle delta -120) straight to the setting at its centre, as a
        // mouse wheel over it would.
        const auto turnWheel = [pSetting] {
            const QPointF centre = QRectF(pSetting->rect()).center();
            QWheelEvent wheel(centre, QPointF(pSetting->mapToGlobal(centre.toPoint())), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(pSetting, &wheel);
        };
        // With StrongFocus a widget takes focus by tab or click but not by wheel, which is what
        // lets it ignore a wheel while it is unfocused.
        QCOMPARE(pSetting->focusPolicy(), Qt::StrongFocus);
        // Focus moves elsewhere so the first turn of the wheel reaches the setting while it is
        // unfocused.
        window.tableTab()->setFocus();
        const int before = value();
        turnWheel();
        QCOMPARE(value(), before);

        // A click near the top-left corner gives the setting focus. On the combo it also opens the
        // popup list.
        QTest::mouseClick(pSetting, Qt::LeftButton, {}, QPoint(4, 4));
        // Escape goes to the open popup if there is one, so the list closes without choosing an
        // item and the combo keeps the focus.
        if (pSetting == pCombo)
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : pCombo,
                            Qt::Key_Escape);
        // QTRY_VERIFY polls, since focus may arrive only after the event loop has run.
        QTRY_VERIFY(pSetting->hasFocus());
        turnWheel();
        QVERIFY(value() != before);
        USBFtdiIDriver::setCurrent(nullptr);
    }
};

TARVO_TEST_CLASS(MainWindowWiringTest)
#include "MainWindowWiringTest.moc"
