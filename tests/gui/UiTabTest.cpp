/*
 * Qt Test cases for the main window's per-model tabs and the upload progress wrapper. Each case
 * builds a VYRMainWindow or a bare VYRUiTab and drives it with simulated keys and clicks. The
 * checks cover tab order, which configuration widget the version combo shows, what the session's
 * application registry keeps after a list load, and how a device connected on the programs tab
 * locks or frees the model tabs. initTestCase installs the bootloader service once for the class,
 * and cleanupTestCase removes it. cleanup clears the current USB driver after every case, so a
 * virtual bus set by one case never reaches the next.
 */
#include "GuiFixture.h"
#include "SampleStyle.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRProgramListBar.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "gui/VYRUiTab.h"
#include "gui/VYRUiUploadProgress.h"
#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UIWidgetFor.h"
#include "usb/USBVirtualBus.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRSession.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {
const QStringList s_modelTitles = {"VYR-A HW1", "VYR-A HW2", "VYR-A HW3", "VYR-B", "VYR-C",
                                   "VYR-C-S",   "VYR-D HW1", "VYR-D HW2", "VYR-E"};

// Collects the tab labels in index order, so comparisons see both which tabs exist and where they
// sit.
QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

VYRUiTab* modelTab(const VYRMainWindow& window, const QString& title)
{
    // For an absent title, indexOf yields -1. QTabWidget::widget returns null for that index and
    // qobject_cast passes null through, so a missing tab, or one that is not a VYRUiTab, comes
    // back as null.
    return qobject_cast<VYRUiTab*>(window.tabs()->widget(tabTitles(window.tabs()).indexOf(title)));
}

// The configuration widget on the stack's current page.
VYRUIConfigurationWidget* shownWidget(VYRUiTab* pTab)
{
    // Searches the current page's descendants, so the result is null while that page has not been
    // built yet.
    return pTab->stack()->currentWidget()->findChild<VYRUIConfigurationWidget*>();
}

} // namespace

class UiTabTest : public QObject
{
    Q_OBJECT
private:
    // Created once in initTestCase and kept for the whole class; every case needs its environment
    // to be valid.
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("UiTabTest"));
        QVERIFY(m_pFixture->isValid());
        // Installed for the whole class and removed again in cleanupTestCase.
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }

    // Runs after every case, so the virtual bus installed by connectedModelLocksTheOthers is gone
    // before the next window enumerates devices.
    void cleanup() { USBFtdiIDriver::setCurrent(nullptr); }

    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    // The model tabs follow Programs (and Batch) in the model order; the test tabs come after.
    void superUserTabOrder()
    {
        VYRMainWindow window(true);
        // Every title the window may show, in the order it must appear. Tabs the window does not
        // create are filtered out below, so the comparison checks relative order only.
        const QStringList all = QStringList{"Programs", "Batch"} + s_modelTitles +
                                QStringList{"Manual Test", "Auto Test", "Results"};
        const QStringList titles = tabTitles(window.tabs());
        QStringList expected;
        // Keeps only the titles of `all` that the window really has; for example, without a Batch
        // tab the expected list simply skips it.
        for (const QString& title : all) {
            if (titles.contains(title))
                expected << title;
        }
        QCOMPARE(titles, expected);
        // Batch and the test tabs may be absent, but every model tab and Programs must exist.
        for (const QString& title : s_modelTitles + QStringList{"Programs"})
            QVERIFY2(titles.contains(title), qPrintable(title));
        // One VYRUiTab per entry of s_modelTitles.
        QCOMPARE(window.uiTabs().size(), 9);
        // uiTabs follows the model order: index 4 of s_modelTitles is "VYR-C".
        QCOMPARE(window.uiTabs().at(4), modelTab(window, "VYR-C"));
    }

    // One configuration widget per firmware generation, the newest shown first; the user's
    // choice in the combo box shows its widget.
    void firmwareChoiceShowsItsWidget()
    {
        VYRDocument document;
        // A standalone tab with three firmware generations and a registry of its own, built on a
        // fresh document.
        VYRUiTab tab(nullptr, &document, std::make_shared<VYRApplicationRegistry>(document),
                     DeviceDescriptor(16, 1),
                     {FirmwareVersion(1, 0), FirmwareVersion(2, 0), FirmwareVersion(3, 0)});
        // Pages are built when shown.
        QVERIFY(!shownWidget(&tab));
        tab.show();
        QComboBox* pCombo = tab.versionCombo();
        QCOMPARE(pCombo->count(), 3);
        // The combo lists major versions only and starts on the highest, 3.
        QCOMPARE(pCombo->currentText(), QStringLiteral("3"));
        QCOMPARE(shownWidget(&tab), tab.configurationWidget(3));
        // A tab that holds no device offers no configuring.
        QVERIFY(!tab.configureButton()->isEnabled());

        // Home moves the combo to its first entry, major version 1, and the stack follows the
        // selection.
        QTest::keyClick(pCombo, Qt::Key_Home);
        QCOMPARE(pCombo->currentText(), QStringLiteral("1"));
        QCOMPARE(shownWidget(&tab), tab.configurationWidget(1));
        QCOMPARE(tab.configurationWidget(1)->majorVersion(), 1);
    }

    // What a model tab set stays in the registry when the programs tab loads a list through a
    // document of its own.
    void loadingAListKeepsTheTabsStyle()
    {
        SampleStyle style;
        // Copies the sample style named C to a folder of its own; style.path() names that folder.
        QVERIFY(style.copy("C"));
        VYRMainWindow window(true);
        // The VYR-C tab's firmware 3 widget, whose style folder edit feeds the registry entry
        // looked up below.
        VYRUIConfigurationWidget* pWidget = modelTab(window, "VYR-C")->configurationWidget(3);
        QLineEdit* pEdit = pWidget->styleFolderEdit()->lineEdit();
        // Selecting everything first makes the typed path replace any folder already shown.
        pEdit->selectAll();
        QTest::keyClicks(pEdit, style.path());
        QTest::keyClick(pEdit, Qt::Key_Return);
        // Fetched through the session's registry for firmware 3.0, and held across the list load
        // so the same entry is checked before and after.
        const auto pDescriptor = window.session()->registry()->getApplicationDescriptor(
            DeviceDescriptor(16, 1), FirmwareVersion(3, 0));
        QVERIFY2(pDescriptor->isValid(), qPrintable(pDescriptor->getErrorString()));

        // Loads a program list through the programs tab's own document. Afterwards the registry
        // entry must still carry the typed style folder and stay valid.
        window.tableTab()->listBar()->onOpenExtendedClicked();
        QVERIFY(window.document().getProgramCount() > 0);
        QCOMPARE(pDescriptor->getStyling().getValue(VYRStyling::StyleFolder).toString(), style.path());
        QVERIFY(pDescriptor->isValid());
    }

    // The VYR-C (firmware 2.3) connected on the programs tab locks every other model's tab and
    // fixes its own to firmware 2; letting it go frees them all again.
    void connectedModelLocksTheOthers()
    {
        // The default virtual bench goes on the bus before the window exists, so the programs tab
        // finds its device when it enumerates.
        USBFtdiIDriver::setCurrent(VirtualBench::defaultBench().createBus());
        VYRMainWindow window(true);
        window.show();
        VYRTableTab* pPrograms = window.tableTab();
        // Device discovery is waited for, up to 2500 ms, before the connect button is pressed.
        QVERIFY(QTest::qWaitFor([pPrograms] { return !pPrograms->devices().isEmpty(); }, 2500));
        // The connect button toggles: this press connects, and the same press further down
        // disconnects.
        QTest::mousePress(pPrograms->connectButton(), Qt::LeftButton);
        QVERIFY(pPrograms->device());

        VYRUiTab* pVyrC = modelTab(window, "VYR-C");
        // Only the connected model's tab stays enabled, and only the locked tabs carry an icon.
        for (VYRUiTab* pTab : window.uiTabs()) {
            const int index = window.tabs()->indexOf(pTab);
            QCOMPARE(pTab->isEnabled(), pTab == pVyrC);
            QCOMPARE(window.tabs()->tabIcon(index).isNull(), pTab != pVyrC);
        }
        QVERIFY(pVyrC->configureButton()->isEnabled());
        // Firmware 2.3 has major version 2, so the combo is fixed on 2, and the generation 3
        // widget is disabled.
        QVERIFY(!pVyrC->versionCombo()->isEnabled());
        QCOMPARE(pVyrC->versionCombo()->currentText(), QStringLiteral("2"));
        QCOMPARE(shownWidget(pVyrC), pVyrC->configurationWidget(2));
        QVERIFY(pVyrC->configurationWidget(2)->isEnabled());
        QVERIFY(!pVyrC->configurationWidget(3)->isEnabled());
        // Generation 2 has no style of its own yet: the tab says why it shows it and what to do,
        // and the locked tabs say why they are locked.
        QVERIFY(!pVyrC->deviceNote()->isHidden());
        QVERIFY2(pVyrC->deviceNote()->text().startsWith(
                     "ZVBH016010005 has firmware 2.3, so the tab shows major firmware version 2, whose "
                     "style folder is not chosen"),
                 qPrintable(pVyrC->deviceNote()->text()));
        QVERIFY(modelTab(window, "VYR-B")
                    ->toolTip()
                    .startsWith("Locked while the Programs tab holds ZVBH016010005"));

        // The second press releases the device, after which every tab must return to the
        // unconnected state seen in firmwareChoiceShowsItsWidget.
        QTest::mousePress(pPrograms->connectButton(), Qt::LeftButton);
        QVERIFY(!pPrograms->device());
        for (VYRUiTab* pTab : window.uiTabs()) {
            QVERIFY(pTab->isEnabled());
            QVERIFY(window.tabs()->tabIcon(window.tabs()->indexOf(pTab)).isNull());
            QVERIFY(!pTab->configureButton()->isEnabled());
            QVERIFY(pTab->versionCombo()->isEnabled());
        }
        QVERIFY(pVyrC->configurationWidget(3)->isEnabled());
        QVERIFY(pVyrC->deviceNote()->isHidden());
        QVERIFY(modelTab(window, "VYR-B")->toolTip().isEmpty());
    }

    // The upload shows its two steps: the erase on a bar of its own, saying what the device
    // does and how long it takes, then the pages.
    void uploadProgressShowsTheEraseAndThePages()
    {
        // Logs every call made on the wrapped progress as one text entry, so the whole sequence
        // can be compared at once.
        struct Recorder : VYRIProgress
        {
            QStringList log;
            void begin(int maximum) override { log << QStringLiteral("begin %1").arg(maximum); }
            void setMessage(const QString& text) override { log << text; }
            void setProgress(int value) override { log << QString::number(value); }
        } recorder;
        // The 10 given here reappears as the seconds in the erase note.
        VYRUiUploadProgress progress(recorder, 10);
        progress.begin(VYRUiUploadProgress::EraseEnd + 40);
        progress.setMessage("Deleting table");
        // During the erase, progress passes through unchanged, as the 60 in the log shows, and
        // each message gets the step 1 note appended.
        progress.setProgress(60);
        progress.setMessage("Programming page 0");
        // Reaching EraseEnd ends step 1. The expected log shows a new bar of 40 steps (the total
        // given to begin minus EraseEnd), the last message again with the step 2 note, and
        // progress 0. EraseEnd + 39 then arrives as 39.
        progress.setProgress(VYRUiUploadProgress::EraseEnd);
        progress.setProgress(VYRUiUploadProgress::EraseEnd + 39);
        const QString erasing =
            "\nStep 1 of 2: the device erases its interface table; this takes about 10 s.";
        QCOMPARE(recorder.log,
                 QStringList({"begin 110", "Deleting table" + erasing, "60", "Programming page 0" + erasing,
                              "begin 40", "Programming page 0\nStep 2 of 2: writing 40 pages.", "0", "39"}));
    }
};

TARVO_TEST_CLASS(UiTabTest)
#include "UiTabTest.moc"
