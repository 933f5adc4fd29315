/*
 * GUI tests of the program-table tab, with a virtual USB bench in place of real hardware.
 * installBench builds the default bench or a subset of it, can change the devices' firmware
 * version, and installs its bus as the current USB driver. ConnectedTab then creates a VYRTableTab
 * on its own document, with an observer that records connects and disconnects. It waits for the
 * tab's periodic device check to list devices before pressing Connect. The tests press buttons,
 * answer dialogs through ModalWatcher, and check labels, enabled states, statusMessage signals and
 * the document's programs. cleanup removes the bus and resets the idle speed-up after each test,
 * so every test installs its own bench first.
 */
#include "DeviceSerials.h"
#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Device.h"
#include "device/DeviceWatcher.h"
#include "device/Idler.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRDevicePanel.h"
#include "gui/VYRTableTab.h"
#include "gui/VYRTransferBox.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"
#include "vyr/VYRDevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

const QString s_vyrCS = QStringLiteral("ZVCH016020006"); // VYR-C-S, firmware 1.1
const QString s_vyrD2 = QStringLiteral("ZVDH051020008"); // VYR-D HW2
// The tab checks once a second; a change shows at the latest one check later.
const int s_checkWaitMs = 2500;

// Keeps every device passed to deviceConnected and counts calls to deviceDisconnected, so tests
// can check each fired exactly once.
class RecordingObserver : public VYRTableTab::IActionObserver
{
public:
    void deviceConnected(const std::shared_ptr<VYRDevice>& device) override { connected << device; }
    void deviceDisconnected() override { ++disconnected; }

    QList<std::shared_ptr<VYRDevice>> connected;
    int disconnected = 0;
};

// The default bench, or only the devices named, installed as the USB backend. `firmware`
// replaces the firmware version of the devices kept.
std::shared_ptr<USBVirtualBus> installBench(const QStringList& serials = {}, const QString& firmware = {})
{
    // With no serials the default bench is used as it is, and `firmware` is ignored because it is
    // applied only inside the filtering branch.
    VirtualBench bench = VirtualBench::defaultBench();
    if (!serials.isEmpty()) {
        QList<VirtualBenchEntry> entries;
        // Entries are copied, so the firmware change lands in the copies that are kept. A serial
        // missing from the bench is simply not installed.
        for (VirtualBenchEntry entry : bench.entries()) {
            if (!firmware.isEmpty())
                entry.model.insert(QStringLiteral("firmware"), firmware);
            if (serials.contains(entry.serial))
                entries << entry;
        }
        bench.setEntries(entries);
    }
    std::shared_ptr<USBVirtualBus> pBus = bench.createBus();
    // Once installed, the bus is what the tab's device checks find.
    USBFtdiIDriver::setCurrent(pBus);
    return pBus;
}

// The document and observer are declared before pTab, so they are built before the tab that holds
// pointers to them and destroyed after it.
struct ConnectedTab
{
    VYRDocument document;
    RecordingObserver observer;
    std::unique_ptr<VYRTableTab> pTab;

    ConnectedTab()
        : pTab(std::make_unique<VYRTableTab>(nullptr, &document, &observer, GuiFixture::plainSession()))
    {
        pTab->show();
    }

    void press(QPushButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }

    bool waitForDevices()
    {
        // Waits at most one check interval plus margin for the first device to appear.
        return QTest::qWaitFor([this] { return !pTab->devices().isEmpty(); }, s_checkWaitMs);
    }

    bool connect()
    {
        if (!waitForDevices())
            return false;
        // The connection is complete when the press returns, so device() can be read right after
        // it.
        press(pTab->connectButton());
        return pTab->device() != nullptr;
    }
};

} // namespace

class TableTabDeviceTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("TableTabDeviceTest"));
        QVERIFY(m_pFixture->isValid());
        // Gives device code a bootloader service for the whole class; cleanupTestCase clears it.
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }

    void cleanup()
    {
        USBFtdiIDriver::setCurrent(nullptr);
        // Some tests raise the speed-up to 50, so each test starts again at normal speed.
        Idler::setTestSpeedUp(1);
    }

    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    // The test station, the chip without "ZV" and VYR-E (no "--super-user" here) are left out.
    void listsOnlySupportedDevices()
    {
        installBench();
        ConnectedTab tab;
        QVERIFY(tab.waitForDevices());
        const QStringList listed = serials(tab.pTab->devices());
        // The default bench lists eight supported devices. The absent serials are devices the tab
        // leaves out.
        QCOMPARE(listed.size(), 8);
        QVERIFY(listed.contains(s_vyrCS));
        QVERIFY(!listed.contains("ZVAH070010009"));
        QVERIFY(!listed.contains("ZVBH067010001"));
        QVERIFY(!listed.contains("K7Q2M9PL"));
    }

    void statusFollowsDevicesComingAndGoing()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installBench({s_vyrCS});
        // The chip is unplugged before the tab exists, so the first check, within the 1.2 s wait,
        // finds nothing.
        pBus->chip(s_vyrCS)->setPlugged(false);
        ConnectedTab tab;
        QTest::qWait(1200);
        QCOMPARE(tab.pTab->statusLabel()->text(), QStringLiteral("No devices available"));
        QVERIFY(!tab.pTab->connectButton()->isEnabled());

        pBus->chip(s_vyrCS)->setPlugged(true);
        // Plugging and unplugging must each show within one check, and Connect follows the status.
        QTRY_COMPARE_WITH_TIMEOUT(tab.pTab->statusLabel()->text(), QStringLiteral("Devices available"),
                                  s_checkWaitMs);
        QVERIFY(tab.pTab->connectButton()->isEnabled());

        pBus->chip(s_vyrCS)->setPlugged(false);
        QTRY_COMPARE_WITH_TIMEOUT(tab.pTab->statusLabel()->text(), QStringLiteral("No devices available"),
                                  s_checkWaitMs);
        QVERIFY(!tab.pTab->connectButton()->isEnabled());
    }

    void connectShowsDeviceAndDisconnectForgetsIt()
    {
        installBench({s_vyrCS});
        ConnectedTab tab;
        QVERIFY(tab.connect());
        QCOMPARE(tab.observer.connected.size(), 1);
        QCOMPARE(tab.observer.connected.first(), tab.pTab->device());
        // A connected device comes with a program formatter.
        QVERIFY(tab.pTab->device()->programFormatter());
        QCOMPARE(tab.pTab->informationLabel()->text(),
                 QStringLiteral(
                     "<table width=0>"
                     "<tr><td><b>&nbsp;&nbsp;Serial number</b></td><td>&nbsp;&nbsp;ZVCH016020006</td></tr>"
                     "<tr><td><b>&nbsp;&nbsp;Firmware version</b></td><td>&nbsp;&nbsp;1.1</td></tr>"
                     "<tr><td><b>&nbsp;&nbsp;Firmware date</b></td><td>&nbsp;&nbsp;17/2/2023</td></tr>"
                     "</table>"));
        QCOMPARE(tab.pTab->connectButton()->text(), QStringLiteral("Disconnect"));
        QCOMPARE(tab.pTab->statusLabel()->text(), QStringLiteral("Device connected"));
        QVERIFY(tab.pTab->uploadButton()->isEnabled());
        QVERIFY(tab.pTab->downloadButton()->isEnabled());

        // Keeps the device so the test can see it was closed after Disconnect drops it from the
        // tab.
        const std::shared_ptr<VYRDevice> pDevice = tab.pTab->device();
        tab.press(tab.pTab->connectButton());
        QVERIFY(!tab.pTab->device());
        QVERIFY(!pDevice->isConnected());
        QCOMPARE(tab.observer.disconnected, 1);
        QVERIFY(tab.pTab->informationLabel()->text().isEmpty());
        QCOMPARE(tab.pTab->connectButton()->text(), QStringLiteral("Connect"));
        QCOMPARE(tab.pTab->statusLabel()->text(), QStringLiteral("Devices available"));
        QVERIFY(!tab.pTab->uploadButton()->isEnabled());
        QVERIFY(!tab.pTab->downloadButton()->isEnabled());
    }

    // The device opens on a worker: meanwhile the row says so and takes no click, and the
    // window's timers go on.
    void connectShowsItsWorkWhileTheWindowGoesOn()
    {
        installBench({s_vyrCS});
        ConnectedTab tab;
        QVERIFY(tab.waitForDevices());
        VYRDevicePanel* pPanel = tab.pTab->devicePanel();
        QString busyText;
        bool buttonDuringWork = true;
        bool checksDuringWork = true;
        QTimer probe;
        // Fires whenever the event loop runs during the connect, and records the panel only the
        // first time. Any firing at all shows the connect keeps the window's events going.
        connect(&probe, &QTimer::timeout, [&] {
            if (!busyText.isEmpty())
                return;
            busyText = pPanel->statusLabel()->text();
            buttonDuringWork = pPanel->connectButton()->isEnabled();
            checksDuringWork = !pPanel->watcher()->isPaused();
        });
        probe.start(0);
        tab.press(tab.pTab->connectButton());
        probe.stop();
        // While the worker opens the device, the status names the serial, Connect is disabled and
        // the device watcher is paused. All three are restored afterwards.
        QCOMPARE(busyText, QStringLiteral("Connecting ZVCH016020006…"));
        QVERIFY(!buttonDuringWork);
        QVERIFY(!checksDuringWork);
        QVERIFY(tab.pTab->device());
        QCOMPARE(pPanel->statusLabel()->text(), QStringLiteral("Device connected"));
        QVERIFY(pPanel->connectButton()->isEnabled());
        QVERIFY(!pPanel->watcher()->isPaused());
    }

    void failedConnectionShowsTheReasonAndStaysDisconnected()
    {
        // Every kept device reports firmware 7.0, which the connect refuses.
        installBench({s_vyrCS}, QStringLiteral("7.0"));
        ConnectedTab tab;
        QVERIFY(tab.waitForDevices());
        ModalWatcher watcher;
        tab.press(tab.pTab->connectButton());
        QCOMPARE(watcher.titles(), QStringList{"Error connecting"});
        QVERIFY2(watcher.boxes.first().text.contains("Unsupported firmware version \"7.0\""),
                 qPrintable(watcher.boxes.first().text));
        // The box is plain text, so the quoted version is shown as written.
        QCOMPARE(watcher.boxes.first().format, Qt::PlainText);
        QVERIFY(!tab.pTab->device());
        QVERIFY(tab.observer.connected.isEmpty());
        QCOMPARE(tab.pTab->connectButton()->text(), QStringLiteral("Connect"));
        QCOMPARE(tab.pTab->statusLabel()->text(), QStringLiteral("Devices available"));
        QVERIFY(!tab.pTab->uploadButton()->isEnabled());
        // The device was let go: a second attempt opens it again and fails the same way.
        tab.press(tab.pTab->connectButton());
        QCOMPARE(watcher.boxes.size(), 2);
        QCOMPARE(watcher.boxes.at(1).text, watcher.boxes.at(0).text);
    }

    void pullingTheDeviceOutDisconnectsOnce()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installBench({s_vyrCS});
        ConnectedTab tab;
        QVERIFY(tab.connect());
        // Unplugging a connected device must disconnect it at the next check.
        pBus->chip(s_vyrCS)->setPlugged(false);
        QTRY_VERIFY_WITH_TIMEOUT(!tab.pTab->device(), s_checkWaitMs);
        QCOMPARE(tab.observer.disconnected, 1);
        QCOMPARE(tab.pTab->connectButton()->text(), QStringLiteral("Connect"));
        QVERIFY(tab.pTab->informationLabel()->text().isEmpty());
        QVERIFY(!tab.pTab->uploadButton()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(tab.pTab->statusLabel()->text(), QStringLiteral("No devices available"),
                                  s_checkWaitMs);
        // Waits longer than one more check, to make sure the disconnect was not reported a second
        // time.
        QTest::qWait(1200);
        QCOMPARE(tab.observer.disconnected, 1);
    }

    void uploadWithoutProgramsKeepsTransfersAvailable()
    {
        installBench({s_vyrCS});
        ConnectedTab tab;
        QVERIFY(tab.connect());
        ModalWatcher watcher;
        // With an empty list, Upload explains instead of asking, and the transfer buttons stay
        // usable.
        tab.press(tab.pTab->uploadButton());
        QCOMPARE(watcher.titles(), QStringList{"No programs"});
        // The fixed text, and beside it what to do about an empty list.
        QVERIFY(watcher.boxes.first().text.startsWith(QStringLiteral(
            "No programs were selected.\nPlease, use at least one program.\n\nThe program list is "
            "empty: load one with \"Extended list\"")));
        QVERIFY(tab.pTab->uploadButton()->isEnabled());
        QVERIFY(tab.pTab->downloadButton()->isEnabled());
    }

    // "to device" asks before it replaces the device's table: Cancel writes nothing.
    void uploadAsksBeforeReplacingTheDevicesTable_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void uploadAsksBeforeReplacingTheDevicesTable()
    {
        QFETCH(bool, ok);
        installBench({s_vyrD2});
        // Makes the erase waits of the program table pass fifty times faster.
        Idler::setTestSpeedUp(50);
        ConnectedTab tab;
        tab.document.addProgram(GuiFixture::program("Mine", 2));
        // The table is refreshed so the added program is in the list the upload writes.
        tab.pTab->refreshTable();
        QVERIFY(tab.connect());
        ModalWatcher watcher;
        // The Upload question is answered with OK or Cancel. statusMessage fires only after a
        // write, so once for OK and never for Cancel.
        watcher.answerQuestions(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        QSignalSpy status(tab.pTab.get(), &VYRTableTab::statusMessage);
        tab.press(tab.pTab->uploadButton());
        QCOMPARE(watcher.titles(), QStringList{"Upload programs"});
        QCOMPARE(status.count(), ok ? 1 : 0);
        if (ok)
            QCOMPARE(status.first().first().toString(),
                     QStringLiteral("1 programs written to ZVDH051020008"));
        QVERIFY(tab.pTab->uploadButton()->isEnabled());
        QVERIFY(tab.pTab->downloadButton()->isEnabled());
    }

    // Several devices: a choice beside "Connect", the first chosen unless the operator picks
    // another; one device needs no choice.
    void connectTakesTheChosenDevice()
    {
        installBench({s_vyrCS, s_vyrD2});
        ConnectedTab tab;
        // Waits until both devices are listed before the choice is read.
        QVERIFY(QTest::qWaitFor([&tab] { return tab.pTab->devices().size() == 2; }, s_checkWaitMs));
        QComboBox* pChoice = tab.pTab->devicePanel()->deviceChoice();
        QVERIFY(pChoice->isVisible());
        QCOMPARE(pChoice->count(), 2);
        QCOMPARE(pChoice->currentIndex(), 0);
        const QString first = tab.pTab->devices().at(0)->serialNumber();
        const QString second = tab.pTab->devices().at(1)->serialNumber();
        QVERIFY(pChoice->currentText().startsWith(first));
        // Down arrow moves the choice to the second device, which Connect then opens.
        QTest::keyClick(pChoice, Qt::Key_Down);
        tab.press(tab.pTab->connectButton());
        QVERIFY(tab.pTab->device());
        QCOMPARE(tab.pTab->device()->serialNumber().fullText(), second);
        // The choice is locked while connected. After Disconnect it unlocks and still shows the
        // device that was connected.
        QVERIFY(!pChoice->isEnabled());
        tab.press(tab.pTab->connectButton());
        QVERIFY(!tab.pTab->device());
        QVERIFY(pChoice->isEnabled());
        QCOMPARE(pChoice->currentText().left(second.size()), second);
    }

    void oneDeviceNeedsNoChoice()
    {
        installBench({s_vyrCS});
        ConnectedTab tab;
        QVERIFY(tab.waitForDevices());
        // With a single device the choice stays hidden.
        QVERIFY(!tab.pTab->devicePanel()->deviceChoice()->isVisible());
        QVERIFY(tab.connect());
        QCOMPARE(tab.pTab->device()->serialNumber().fullText(), s_vyrCS);
    }

    // The device goes away during the transfer: both fail with the device's message, and a
    // failed download leaves the table as it was.
    void failedTransfersReportAndChangeNothing()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installBench({s_vyrCS});
        ConnectedTab tab;
        tab.document.addProgram(GuiFixture::program("Mine", 2));
        tab.pTab->refreshTable();
        QVERIFY(tab.connect());
        // Unplugged after connecting but before any check notices, so both transfers meet a
        // missing device.
        pBus->chip(s_vyrCS)->setPlugged(false);
        ModalWatcher watcher;
        QSignalSpy status(tab.pTab.get(), &VYRTableTab::statusMessage);
        tab.press(tab.pTab->uploadButton());
        tab.press(tab.pTab->downloadButton());
        // A failed transfer leaves no message of an earlier one standing.
        QCOMPARE(status.count(), 2);
        QVERIFY(status.at(0).first().toString().isEmpty());
        QVERIFY(status.at(1).first().toString().isEmpty());
        // The upload's question first, then the two failures.
        QCOMPARE(watcher.titles(), QStringList({"Upload programs", "Upload programs", "Download programs"}));
        QVERIFY(watcher.boxes.at(1).text.startsWith("Upload of programs failed:\n"));
        QVERIFY(watcher.boxes.at(2).text.startsWith("Downloading of programs failed:\n"));
        // The download failure text goes beyond its fixed prefix, carrying the device's message.
        QVERIFY(watcher.boxes.at(2).text.size() > QStringLiteral("Downloading of programs failed:\n").size());
        // The document and the table are unchanged.
        QCOMPARE(tab.document.getProgramNames(), QStringList{"Mine"});
        QCOMPARE(tab.pTab->table()->rowCount(), 1);
        QVERIFY(tab.pTab->uploadButton()->isEnabled());
    }

    void uploadThenDownloadIntoAnEmptyTable()
    {
        installBench({s_vyrD2});
        // The erase waits of the program table pass quickly.
        Idler::setTestSpeedUp(50);
        ConnectedTab tab;
        tab.document.addProgram(GuiFixture::program(".Pain", 3, 120, VYRIProgram::Bipolar));
        tab.document.addProgram(GuiFixture::program("ALS", 2, 180, VYRIProgram::Dwell));
        tab.pTab->refreshTable();
        QVERIFY(tab.connect());
        ModalWatcher watcher;
        // The progress dialog handles events while the transfer runs, so a probe sees it.
        int progressSeen = 0;
        QTimer probe;
        // Fires every millisecond and counts the moments the progress dialog is visible with
        // progress above zero.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const auto* pProgress = tab.pTab->findChild<QProgressDialog*>();
            if (pProgress && pProgress->isVisible() && pProgress->value() > 0)
                ++progressSeen;
        });
        probe.start(1);
        QSignalSpy status(tab.pTab.get(), &VYRTableTab::statusMessage);
        tab.press(tab.pTab->uploadButton());
        probe.stop();
        QCOMPARE(watcher.titles(), QStringList{"Upload programs"});
        QCOMPARE(
            watcher.boxes.first().text,
            QStringLiteral("Write the 2 programs of the list into ZVDH051020008?\nThe programs now on the "
                           "device are replaced."));
        watcher.boxes.clear();
        QVERIFY(progressSeen > 0);
        QVERIFY(tab.pTab->uploadButton()->isEnabled());
        // takeFirst consumes this message, so the later check sees only the download's message.
        QCOMPARE(status.takeFirst().first().toString(),
                 QStringLiteral("2 programs written to ZVDH051020008"));

        // The second list button clears the list after its "Clear list" box. The table is empty
        // before the download.
        tab.press(tab.pTab->listButtons().at(1));
        QCOMPARE(tab.pTab->table()->rowCount(), 0);
        QCOMPARE(watcher.titles(), QStringList{"Clear list"});
        watcher.boxes.clear();
        status.clear();
        tab.press(tab.pTab->downloadButton());
        // A download into an empty table asks nothing, and the box text is printed if one appears.
        QVERIFY2(watcher.boxes.isEmpty(), qPrintable(watcher.boxes.value(0).text));
        QCOMPARE(status.takeFirst().first().toString(), QStringLiteral("2 programs read from ZVDH051020008"));
        QCOMPARE(tab.document.getProgramNames(), QStringList({".Pain", "ALS"}));
        // Entries and the Dwell flag come back as uploaded. The names are expected in
        // character-code order, not upload order.
        QCOMPARE(tab.document.getProgram(".Pain")->getEntries(),
                 GuiFixture::program("", 3, 120)->getEntries());
        QCOMPARE(tab.document.getProgram("ALS")->getFlags(), qint32(VYRIProgram::Dwell));
        QCOMPARE(tab.pTab->currentRow(), 0);

        // A name already in the table keeps the table's program.
        auto pKept = GuiFixture::program("ALS", 1, 5);
        tab.document.removeProgram("ALS");
        tab.document.addProgram(pKept);
        tab.press(tab.pTab->downloadButton());
        QCOMPARE(tab.document.getProgram("ALS"), std::shared_ptr<VYRIProgram>(pKept));
    }

    // "Read twice": a byte changed on the way in one read fails the download, naming where the
    // reads differ, and takes nothing into the table.
    void downloadReadTwiceNamesTheDifference()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installBench({s_vyrD2});
        Idler::setTestSpeedUp(50);
        ConnectedTab tab;
        tab.document.addProgram(GuiFixture::program("Pain", 3, 120));
        tab.pTab->refreshTable();
        QVERIFY(tab.connect());
        ModalWatcher watcher;
        tab.press(tab.pTab->uploadButton());
        // Upload, then clear the list, so the download starts from an empty table.
        tab.press(tab.pTab->listButtons().at(1));
        QCOMPARE(watcher.titles(), QStringList({"Upload programs", "Clear list"}));
        watcher.boxes.clear();
        // With read-twice checked, the download reads the device's table twice and compares the
        // two reads.
        tab.pTab->transferBox()->verifyDownloadBox()->setChecked(true);
        // Corrupts one reply byte on the device's first interface, so the two reads differ.
        pBus->chip(s_vyrD2)->interface(0)->corruptReplyByte(100, 0x01);
        tab.press(tab.pTab->downloadButton());
        QCOMPARE(watcher.titles(), QStringList({"Download programs"}));
        QVERIFY2(watcher.boxes.at(0).text.startsWith("Downloading of programs failed:\nThe two reads of the "
                                                     "program table differ at page 0, byte "),
                 qPrintable(watcher.boxes.at(0).text));
        // The failed download takes nothing into the table.
        QCOMPARE(tab.document.getProgramCount(), 0);
        // A second download gets no error box and reads "Pain" back, so only one read was
        // corrupted.
        tab.press(tab.pTab->downloadButton());
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(tab.document.getProgramNames(), QStringList{"Pain"});
    }

    // Names a device may hold but a list file cannot come back changed, and the download says so.
    void downloadNamesTheProgramsItRenamed()
    {
        installBench({s_vyrD2});
        Idler::setTestSpeedUp(50);
        ConnectedTab tab;
        // The names contain a tab and a semicolon; the device stores them as they are.
        tab.document.addProgram(GuiFixture::program("Tab\there", 1, 60));
        tab.document.addProgram(GuiFixture::program("a;b", 1, 60));
        tab.document.addProgram(GuiFixture::program("Plain", 1, 60));
        tab.pTab->refreshTable();
        QVERIFY(tab.connect());
        ModalWatcher watcher;
        tab.press(tab.pTab->uploadButton());
        tab.press(tab.pTab->listButtons().at(1));
        QCOMPARE(watcher.titles(), QStringList({"Upload programs", "Clear list"}));
        watcher.boxes.clear();
        tab.press(tab.pTab->downloadButton());
        QCOMPARE(watcher.titles(), QStringList({"Download programs"}));
        QCOMPARE(watcher.boxes.at(0).format, Qt::PlainText);
        // Each changed name is listed as old -> new, with the offending character replaced by an
        // underscore, in a plain-text box.
        QCOMPARE(watcher.boxes.at(0).text,
                 QStringLiteral(
                     "These program names cannot be saved in a list file as they are and were changed:\n"
                     "\"Tab\\there\" -> \"Tab_here\"\n\"a;b\" -> \"a_b\""));
        // The renamed programs are in the document. "Plain" keeps its name.
        QCOMPARE(tab.document.getProgramNames(), QStringList({"Plain", "Tab_here", "a_b"}));
    }
};

TARVO_TEST_CLASS(TableTabDeviceTest)
#include "TableTabDeviceTest.moc"
