/*
 * Runs the batch tab, which configures every attached device at once, against a virtual USB bus
 * built from the default emulated bench. It checks what each device's row, the summary and the
 * rest of the window show. installDevices picks bench entries by serial, adds twins and makes the
 * bus current for the driver; cleanup clears it after each case. BatchEventLog taps the events the
 * rows receive during a run, so cases can assert on their order and act mid-run, for example by
 * unplugging a device or pressing another tab's buttons. BatchBench holds a document with two
 * programs, a session built from it and a shown tab. The idler and emulated clock run sped up for
 * the whole class.
 */
#include "GuiFixture.h"
#include "MainWindowTabs.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/DeviceConnector.h"
#include "device/DeviceWatcher.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRBatchGuard.h"
#include "gui/VYRBatchTab.h"
#include "gui/VYRBatchUIDevice.h"
#include "gui/VYRBatchUIDeviceIconEvent.h"
#include "gui/VYRBatchUIDeviceMessageEvent.h"
#include "gui/VYRBatchUIDevicePhaseEvent.h"
#include "gui/VYRBatchUIDeviceProgressEvent.h"
#include "gui/VYRBatchUIDeviceStartEvent.h"
#include "gui/VYRBatchUIDeviceTitleEvent.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRTableTab.h"
#include "styling/VYRStyling.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString s_vyrC = QStringLiteral("ZVBH016010005"); // VYR-C 2.3
// A serial used only as a twin, handed to installDevices rather than picked from the bench.
const QString s_vyrCTwin = QStringLiteral("ZVBH016010099");
const QString s_vyrCS = QStringLiteral("ZVCH016020006"); // VYR-C-S 1.1
const QString s_vyrD2 = QStringLiteral("ZVDH051020008"); // VYR-D HW2 1.4
const QString s_stranger = QStringLiteral("K7Q2M9PL");   // no "ZV" prefix
const QString s_vyrE = QStringLiteral("ZVAH070010009");  // needs --super-user
// The exact message a VYR-D HW2 row shows when no style folder is chosen; it is shared by the GUI,
// All and style-problem cases.
const QString noStyleFolderD2 = QStringLiteral(
    "No style folder is chosen for VYR-D HW2 firmware 1: choose one on the \"VYR-D HW2\" tab with \"Major "
    "firmware version\" 1, then start again.");
// Waits shortened, yet the 100 ms pause before connecting stays longer than starting a thread.
const int s_speedUp = 20;

// The devices of the default bench named, and a twin of the first named for each extra serial
// (same model and firmware: the twins share one application descriptor).
std::shared_ptr<USBVirtualBus> installDevices(const QStringList& serials, const QStringList& twins = {})
{
    VirtualBench bench = VirtualBench::defaultBench();
    QList<VirtualBenchEntry> kept;
    // Entries are kept in the bench's order, not in the order of the serials given; a serial the
    // bench lacks is skipped without notice.
    for (const VirtualBenchEntry& entry : bench.entries()) {
        if (serials.contains(entry.serial))
            kept << entry;
    }
    for (int i = 0; i < twins.size(); ++i) {
        // Twins require at least one matched serial, because first() is taken from the kept list.
        VirtualBenchEntry twin = kept.first();
        twin.serial = twins.at(i);
        // Each twin gets its own location, 0x800, 0x801 and so on, so no two twins share one.
        twin.locationId = 0x800 + quint32(i);
        kept << twin;
    }
    bench.setEntries(kept);
    std::shared_ptr<USBVirtualBus> pBus = bench.createBus();
    // Makes this bus the one the FTDI driver enumerates until cleanup resets it to nullptr; the
    // returned pointer lets a case reach chips or read a device back.
    USBFtdiIDriver::setCurrent(pBus);
    return pBus;
}

// Every batch event the GUI thread handles, in the order handled, with the row's serial.
class BatchEventLog : public QObject
{
public:
    // One logged event: the row's serial, the event type as an int, and the payload textOf drew
    // from it.
    struct Entry
    {
        QString serial;
        int type;
        QString text;
    };

    // Filtering on the application sees events delivered to every object; the destructor removes
    // the filter, so the log is active only for its own lifetime.
    BatchEventLog() { qApp->installEventFilter(this); }
    ~BatchEventLog() override { qApp->removeEventFilter(this); }

    QList<Entry> entries;
    // Called on the GUI thread right after each entry is appended, so a case can act at a chosen
    // point of a run while it is still going.
    std::function<void(const Entry&)> onEntry;

    // Returns the first matching index, or -1. A null text matches any text, but an empty non-null
    // one ("") only matches empty payloads.
    int indexOf(const QString& serial, int type, const QString& text = QString()) const
    {
        for (int i = 0; i < entries.size(); ++i) {
            const Entry& e = entries.at(i);
            if (e.serial == serial && e.type == type && (text.isNull() || e.text == text))
                return i;
        }
        return -1;
    }

    bool eventFilter(QObject* pObject, QEvent* e) override
    {
        auto* pRow = qobject_cast<VYRBatchUIDevice*>(pObject);
        // Only events delivered to a row with a type from 1000 to 1005 are logged; the rest pass
        // untouched.
        if (!pRow || e->type() < 1000 || e->type() > 1005)
            return false;
        entries << Entry{pRow->serial(), int(e->type()), textOf(e)};
        if (onEntry)
            onEntry(entries.last());
        // Returning false always lets the row handle the event as usual, so logging never changes
        // what the tab shows.
        return false;
    }

private:
    // Each batch event class gives its own payload: phase, message, picture and title as text, and
    // the start maximum and progress value as decimal numbers. Any other event gives a null
    // string.
    static QString textOf(QEvent* e)
    {
        if (auto* p = dynamic_cast<VYRBatchUIDevicePhaseEvent*>(e))
            return p->text();
        if (auto* p = dynamic_cast<VYRBatchUIDeviceMessageEvent*>(e))
            return p->text();
        if (auto* p = dynamic_cast<VYRBatchUIDeviceStartEvent*>(e))
            return QString::number(p->maximum());
        if (auto* p = dynamic_cast<VYRBatchUIDeviceProgressEvent*>(e))
            return QString::number(p->value());
        if (auto* p = dynamic_cast<VYRBatchUIDeviceIconEvent*>(e))
            return p->picture();
        if (auto* p = dynamic_cast<VYRBatchUIDeviceTitleEvent*>(e))
            return p->title();
        return QString();
    }
};

// A document as the window builds it: stylings restored, the session's registry built from them.
std::shared_ptr<const VYRSession> sessionOf(VYRDocument& document)
{
    document.restoreStylings();
    // The registry reads the document while it is built, so restoreStylings has to come first.
    return std::make_shared<VYRSession>(std::make_shared<VYRApplicationRegistry>(document), false);
}

// Members initialise in declaration order: the document, then the session built from it, then the
// tab taking both. Reordering them would hand the tab a session built from an unconstructed
// document.
struct BatchBench
{
    VYRDocument document;
    std::shared_ptr<const VYRSession> pSession = sessionOf(document);
    VYRBatchTab tab{nullptr, &document, pSession};

    BatchBench()
    {
        document.addProgram(GuiFixture::program(QStringLiteral("Alpha"), 3));
        document.addProgram(GuiFixture::program(QStringLiteral("Beta"), 5, 60, VYRIProgram::Bipolar));
        // The tab is shown so its buttons and rows lay out and take the mouse presses the cases
        // send.
        tab.show();
    }

    // Returns nullptr when no row has the serial; completed, failed and rowText all accept
    // nullptr.
    VYRBatchUIDevice* row(const QString& serial) const
    {
        for (VYRBatchUIDevice* pRow : tab.devices()) {
            if (pRow->serial() == serial)
                return pRow;
        }
        return nullptr;
    }

    // True only when all three start buttons are enabled, which the cases use as the sign that no
    // batch is running.
    bool buttonsEnabled() const
    {
        return tab.programsButton()->isEnabled() && tab.guiButton()->isEnabled() &&
               tab.allButton()->isEnabled();
    }
};

// The row finished with the completion picture, a full bar and "Completed" as its last word
// (not the last page it wrote).
bool completed(const VYRBatchUIDevice* pRow)
{
    // The message is checked by prefix only, since "Completed: " is followed by what the mode
    // wrote.
    return pRow && pRow->phaseLabel()->text() == QLatin1String("<b>Completed</b>") &&
           pRow->picture() == QLatin1String(":enabledbig.png") &&
           !pRow->iconLabel()->pixmap(Qt::ReturnByValue).isNull() &&
           pRow->messageLabel()->text().startsWith(QLatin1String("Completed: ")) &&
           pRow->progressBar()->value() == pRow->progressBar()->maximum() && pRow->result().isOk();
}

// A failed row: the error picture, the message, and a red bar that says it failed.
bool failed(const VYRBatchUIDevice* pRow, const QString& message)
{
    // The message must match exactly and be shown as plain text. The bar's style sheet must hold
    // the red #d02020 and its format must start with "Failed".
    return pRow && pRow->picture() == QLatin1String(":error.png") &&
           pRow->messageLabel()->text() == message && pRow->messageLabel()->textFormat() == Qt::PlainText &&
           pRow->progressBar()->styleSheet().contains(QLatin1String("#d02020")) &&
           pRow->progressBar()->format().startsWith(QLatin1String("Failed")) && !pRow->result().isOk();
}

// Printed by QVERIFY2 when a row check fails: title, phase, message and picture, or "no row".
QString rowText(const VYRBatchUIDevice* pRow)
{
    return pRow ? QStringLiteral("%1 | %2 | %3 | %4")
                      .arg(pRow->widget()->title(), pRow->phaseLabel()->text(), pRow->messageLabel()->text(),
                           pRow->picture())
                : QStringLiteral("no row");
}

// Reads the device's program table back through a connection of its own.
QStringList programsIn(const std::shared_ptr<USBVirtualBus>& pBus, const QString& serial)
{
    // Opens a connection of its own, apart from the tab, with protocols kept stopped; the first
    // device with the serial decides the result.
    for (const std::shared_ptr<Device>& pDevice : USBDeviceList::enumerate(true, pBus)) {
        if (pDevice->serialNumber() != serial)
            continue;
        VYRDevice device;
        const DeviceResult connected =
            DeviceConnector::connect(device, pDevice, DeviceConnector::KeepProtocolsStopped);
        if (!connected.isOk())
            return {connected.message()};
        VYRDocument scratch;
        // A progress sink that discards every update, since the download needs one but nobody
        // watches it.
        struct : VYRIProgress
        {
            void begin(int) override {}
            void setMessage(const QString&) override {}
            void setProgress(int) override {}
        } quiet;
        const DeviceResult result = device.downloadPrograms(scratch, quiet);
        // The device is released whatever the download gave, before the result is judged.
        device.disconnect();
        return result.isOk() ? scratch.getProgramNames() : QStringList{result.message()};
    }
    // Empty when no device on the bus has the serial.
    return {};
}

} // namespace

class BatchTabTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("BatchTabTest"));
        QVERIFY(m_pFixture->isValid());
        // The bootloader service, like both speed-ups below, is set once for the class and undone
        // in cleanupTestCase.
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
        Idler::setTestSpeedUp(s_speedUp);
        EmulatedClock::setTestSpeedUp(s_speedUp);
    }

    // Runs after every case, so no case sees the previous case's bus; cases that install nothing
    // run without one.
    void cleanup() { USBFtdiIDriver::setCurrent(nullptr); }

    void cleanupTestCase()
    {
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
        DeviceIBootloaderService::setConcreteService(nullptr);
    }

    void layoutAsTheOperatorSeesIt()
    {
        BatchBench bench;
        const QList<QPushButton*> buttons{bench.tab.programsButton(), bench.tab.guiButton(),
                                          bench.tab.allButton()};
        const QStringList texts{"Programs", "GUI", "All"};
        const QStringList tips{"Configure programs.", "Configure GUI.", "Configure all."};
        // Each button must carry its text, tooltip and a non-null icon, matched by position.
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons.at(i)->text(), texts.at(i));
            QCOMPARE(buttons.at(i)->toolTip(), tips.at(i));
            QVERIFY(!buttons.at(i)->icon().isNull());
        }
    }

    void superUserWindowShowsBatchSecond()
    {
        // Built with false, the window has no batch tab at all; built with true, Batch is the
        // second tab.
        VYRMainWindow plain(false);
        QVERIFY(!plain.findChild<VYRBatchTab*>());
        VYRMainWindow super(true);
        QVERIFY(super.tabs()->count() >= 2);
        QCOMPARE(super.tabs()->tabText(1), QStringLiteral("Batch"));
        QVERIFY(MainWindowTabs::click<VYRBatchTab>(super, QStringLiteral("Batch")));
    }

    void windowKeepsTheOperatorOnTheBatchTabWhileItRuns()
    {
        installDevices({s_vyrCS});
        VYRMainWindow window(true);
        auto* pBatch = MainWindowTabs::click<VYRBatchTab>(window, QStringLiteral("Batch"));
        QVERIFY(pBatch);
        bool lockedDuringRun = false;
        // The other tabs' device checks would enumerate the bus on the GUI thread meanwhile.
        bool checksHeldDuringRun = false;
        const QList<DeviceWatcher*> watchers = window.findChildren<DeviceWatcher*>();
        QVERIFY(!watchers.isEmpty());
        BatchEventLog log;
        // Title events arrive only while devices are being worked on, so the flags record the
        // window's state in the middle of the run.
        log.onEntry = [&](const BatchEventLog::Entry& entry) {
            if (entry.type != VYRBatchUIDeviceTitleEvent::EventType)
                return;
            lockedDuringRun = !window.tabs()->tabBar()->isEnabled();
            checksHeldDuringRun =
                std::all_of(watchers.cbegin(), watchers.cend(),
                            [](const DeviceWatcher* pWatcher) { return pWatcher->isPaused(); });
        };
        // The run is over when mousePress returns, so the checks after it see the window once the
        // batch is done.
        QTest::mousePress(pBatch->guiButton(), Qt::LeftButton);
        QCOMPARE(pBatch->devices().size(), 1);
        QVERIFY(lockedDuringRun);
        QVERIFY(checksHeldDuringRun);
        QVERIFY(window.tabs()->tabBar()->isEnabled());
        // After the run every watcher resumes, and the tab bar is enabled again.
        for (const DeviceWatcher* pWatcher : watchers)
            QVERIFY(!pWatcher->isPaused());
    }

    void withoutAcceptedDeviceNoRowAndButtonsBackAtOnce()
    {
        installDevices({s_stranger, s_vyrE});
        BatchBench bench;
        // Neither serial is accepted, so the run ends before any row is created.
        QTest::mousePress(bench.tab.allButton(), Qt::LeftButton);
        QVERIFY(bench.tab.devices().isEmpty());
        QVERIFY(bench.buttonsEnabled());
        QVERIFY(!VYRBatchGuard::isRunning());
        QCOMPARE(bench.tab.summaryLabel()->text(), QStringLiteral("No supported device is attached."));
    }

    // Both workers run side by side; the programs they wrote are in the devices' memories.
    void twoDevicesConnectTogetherAndBothComplete()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installDevices({s_vyrC, s_vyrCS});
        BatchBench bench;
        BatchEventLog log;
        bool lockedWhileRunning = false;
        // Set while a title event is handled: the buttons are off and the guard reports a run.
        log.onEntry = [&](const BatchEventLog::Entry& entry) {
            if (entry.type == VYRBatchUIDeviceTitleEvent::EventType)
                lockedWhileRunning = !bench.buttonsEnabled() && VYRBatchGuard::isRunning();
        };
        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);

        QCOMPARE(bench.tab.devices().size(), 2);
        // The earlier of the two devices' first title events.
        const int firstTitle = std::min(log.indexOf(s_vyrC, VYRBatchUIDeviceTitleEvent::EventType),
                                        log.indexOf(s_vyrCS, VYRBatchUIDeviceTitleEvent::EventType));
        QVERIFY(firstTitle >= 0);
        for (const QString& serial : {s_vyrC, s_vyrCS}) {
            const int connecting =
                log.indexOf(serial, VYRBatchUIDeviceMessageEvent::EventType, "Connecting ...");
            // Both devices post "Connecting ..." before either posts a title, so they connect side
            // by side rather than one after the other.
            QVERIFY2(connecting >= 0 && connecting < firstTitle, qPrintable(serial));
            QVERIFY2(completed(bench.row(serial)), qPrintable(rowText(bench.row(serial))));
            QVERIFY(
                bench.row(serial)->widget()->title().contains(QLatin1Char(' ') + serial + QLatin1Char(' ')));
            QVERIFY(log.indexOf(serial, VYRBatchUIDevicePhaseEvent::EventType, "<b>Upload Progs</b>") >= 0);
            // Programs mode has an "Upload Progs" phase and never an "Upload GUI" one.
            QCOMPARE(log.indexOf(serial, VYRBatchUIDevicePhaseEvent::EventType, "<b>Upload GUI</b>"), -1);
        }
        // Model, serial number and firmware; the bootloader's own text in the tooltip, named as such.
        QCOMPARE(bench.row(s_vyrC)->widget()->title(),
                 QStringLiteral("VYR-C   ZVBH016010005   firmware 2.3"));
        QCOMPARE(bench.row(s_vyrC)->widget()->toolTip(), QStringLiteral("Bootloader: VYR Bootloader"));
        QCOMPARE(bench.row(s_vyrC)->messageLabel()->text(), QStringLiteral("Completed: programs written"));
        QVERIFY(lockedWhileRunning);
        QVERIFY(bench.buttonsEnabled());
        QCOMPARE(bench.tab.summaryLabel()->text(), QStringLiteral("2 of 2 devices configured."));
        for (const QString& serial : {s_vyrC, s_vyrCS})
            QCOMPARE(programsIn(pBus, serial), bench.document.getProgramNames());
    }

    // VYR-C is styled from the sample folder; VYR-D HW2 has no style, so its UI cannot be built.
    // Two VYR-C build their tables from the same descriptor side by side.
    void guiModeFailsOnlyTheDeviceWhoseUiCannotBeBuilt()
    {
        installDevices({s_vyrC, s_vyrD2}, {s_vyrCTwin});
        BatchBench bench;
        const DeviceDescriptor vyrC(16, 1);
        const FirmwareVersion firmware(2, 3);
        VYRStyling& styling = bench.document.getStyling(vyrC, firmware);
        // The style folder is found under the source tree named by the TARVO_SOURCE_DIR
        // environment variable.
        styling.setValue(VYRStyling::StyleFolder,
                         QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/C"));
        styling.load(vyrC, firmware);
        // If loading fails, the styling's status text is shown with the failed check.
        QVERIFY2(styling.isLoaded(), qPrintable(styling.getStatusText()));

        QTest::mousePress(bench.tab.guiButton(), Qt::LeftButton);

        for (const QString& serial : {s_vyrC, s_vyrCTwin})
            QVERIFY2(completed(bench.row(serial)), qPrintable(rowText(bench.row(serial))));
        // The VYR-D HW2 row fails with exactly the no-folder message, while both VYR-C rows
        // complete.
        QVERIFY2(failed(bench.row(s_vyrD2), noStyleFolderD2), qPrintable(rowText(bench.row(s_vyrD2))));
        QCOMPARE(bench.tab.summaryLabel()->text(),
                 QStringLiteral("2 of 3 devices configured; 1 failed: ") + s_vyrD2);
    }

    // "All" on a device whose programs went in but whose UI did not says both; the bar of a
    // failed row is red where it stopped, the completed row says so instead of its last page.
    void allShowsBothPartsOfAFailedRow()
    {
        installDevices({s_vyrC, s_vyrD2});
        BatchBench bench;
        VYRStyling& styling = bench.document.getStyling(DeviceDescriptor(16, 1), FirmwareVersion(2, 0));
        styling.setValue(VYRStyling::StyleFolder,
                         QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/C"));
        styling.load(DeviceDescriptor(16, 1), FirmwareVersion(2, 0));
        QTest::mousePress(bench.tab.allButton(), Qt::LeftButton);
        const VYRBatchUIDevice* pFailed = bench.row(s_vyrD2);
        // The message joins the part that worked and the GUI error: "Programs written; GUI failed:
        // " followed by the style message.
        QVERIFY2(failed(pFailed, "Programs written; GUI failed: " + noStyleFolderD2),
                 qPrintable(rowText(pFailed)));
        // The bar stops short of its maximum, where the run broke off.
        QVERIFY(pFailed->progressBar()->value() < pFailed->progressBar()->maximum());
        QVERIFY2(completed(bench.row(s_vyrC)), qPrintable(rowText(bench.row(s_vyrC))));
        QCOMPARE(bench.row(s_vyrC)->messageLabel()->text(),
                 QStringLiteral("Completed: programs and GUI written"));
    }

    // What is wrong with a model's style names the tab and generation to fix it on.
    void guiNamesTheStyleProblem_data()
    {
        QTest::addColumn<QString>("folder"); // "-": none chosen; "empty"; "garbage": a bad style file
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder") << "-" << noStyleFolderD2;
        QTest::newRow("no style file") << "empty"
                                       << "holds no style file \"VYR-D-2.1.vsf\": choose another folder or "
                                          "save the style there on the \"VYR-D HW2\" tab.";
        QTest::newRow("garbage style file")
            << "garbage"
            << "VYR-D-2.1.vsf\" of VYR-D HW2 firmware 1 is unreadable or invalid";
    }

    void guiNamesTheStyleProblem()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        installDevices({s_vyrD2});
        BatchBench bench;
        QTemporaryDir styles;
        // "-" leaves the styling untouched, "empty" points it at the empty temporary folder, and
        // "garbage" adds a bad style file there first.
        if (folder != QLatin1String("-")) {
            if (folder == QLatin1String("garbage")) {
                QFile file(QDir(styles.path()).filePath("VYR-D-2.1.vsf"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                // Forty bytes of one repeated value, written under the file name the style lookup
                // expects.
                file.write(QByteArray(40, '\xA5'));
            }
            // The styling of VYR-D HW2 firmware 1, the one the row's message names.
            VYRStyling& styling = bench.document.getStyling(DeviceDescriptor(51, 2), FirmwareVersion(1, 0));
            styling.setValue(VYRStyling::StyleFolder, styles.path());
            styling.load(DeviceDescriptor(51, 2), FirmwareVersion(1, 0));
        }
        QTest::mousePress(bench.tab.guiButton(), Qt::LeftButton);
        const VYRBatchUIDevice* pRow = bench.row(s_vyrD2);
        // Matched with contains, since the message may hold the folder path before the quoted
        // part.
        QVERIFY2(pRow && pRow->messageLabel()->text().contains(message), qPrintable(rowText(pRow)));
        // The message must not fall back to a bare file-lookup error.
        QVERIFY(!pRow->messageLabel()->text().contains("Unable to find file"));
    }

    // Nine devices in a window of 850 x 600: the rows scroll, each can be brought into view,
    // and the summary stays in sight below them; the window does not grow.
    void nineDevicesFitTheSmallWindow()
    {
        QStringList twins;
        for (int i = 1; i <= 8; ++i)
            twins << QStringLiteral("ZVBH0160100%1").arg(10 + i);
        installDevices({s_vyrC}, twins);
        VYRMainWindow window(true);
        window.resize(850, 600);
        window.show();
        window.document().addProgram(GuiFixture::program(QStringLiteral("Alpha"), 2));
        auto* pBatch = MainWindowTabs::click<VYRBatchTab>(window, QStringLiteral("Batch"));
        QVERIFY(pBatch);
        // Resized again after the tab switch, so the size compared after the run is 850 x 600.
        window.resize(850, 600);
        QTest::mousePress(pBatch->programsButton(), Qt::LeftButton);
        QCOMPARE(pBatch->devices().size(), 9);
        // The window keeps its size, so the rows must fit by scrolling rather than by growing the
        // window.
        QCOMPARE(window.size(), QSize(850, 600));
        QScrollArea* pArea = pBatch->rowArea();
        // A scroll range above 0 shows that the nine rows overflow the viewport.
        QVERIFY(pArea->verticalScrollBar()->maximum() > 0);
        for (VYRBatchUIDevice* pRow : pBatch->devices()) {
            QVERIFY2(completed(pRow), qPrintable(rowText(pRow)));
            pArea->ensureWidgetVisible(pRow->widget());
            const QRect shown(pRow->widget()->mapTo(pArea->viewport(), QPoint(0, 0)), pRow->widget()->size());
            // After ensureWidgetVisible, the whole row rectangle, mapped into viewport
            // coordinates, must lie inside the viewport. Otherwise the message prints the row's
            // position and size against the viewport's.
            QVERIFY2(pArea->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                    .arg(pRow->serial())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(pArea->viewport()->width())
                                    .arg(pArea->viewport()->height())));
        }
        QLabel* pSummary = pBatch->summaryLabel();
        QVERIFY(pSummary->isVisible());
        const QRect summary(pSummary->mapTo(&window, QPoint(0, 0)), pSummary->size());
        // The summary lies inside the window's rectangle and is not pushed below it.
        QVERIFY(window.rect().contains(summary));
        QCOMPARE(pSummary->text(), QStringLiteral("9 of 9 devices configured."));
    }

    void secondRunRemovesTheRowsOfTheFirst()
    {
        installDevices({s_vyrCS});
        BatchBench bench;
        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);
        QCOMPARE(bench.tab.devices().size(), 1);
        // QPointer turns null once the group box is deleted, which shows whether the first run's
        // row is gone.
        const QPointer<QGroupBox> pFirstRow = bench.tab.devices().first()->widget();

        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);
        QVERIFY(pFirstRow.isNull());
        QCOMPARE(bench.tab.devices().size(), 1);
        // Exactly one group box is left, the new run's row.
        QCOMPARE(bench.tab.findChildren<QGroupBox*>().size(), 1);
        QVERIFY(completed(bench.tab.devices().first()));
    }

    void devicePulledOutMidBatchFailsAlone()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installDevices({s_vyrC, s_vyrCS});
        BatchBench bench;
        BatchEventLog log;
        log.onEntry = [&](const BatchEventLog::Entry& entry) {
            // From the first progress event of that row on, its chip is unplugged in the middle of
            // the upload.
            if (entry.serial == s_vyrCS && entry.type == VYRBatchUIDeviceProgressEvent::EventType)
                pBus->chip(s_vyrCS)->setPlugged(false);
        };
        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);
        QCOMPARE(bench.tab.devices().size(), 2);

        const VYRBatchUIDevice* pPulled = bench.row(s_vyrCS);
        // Only the error picture and a non-empty message are required; the wording of the failure
        // is not pinned.
        QVERIFY2(pPulled && pPulled->picture() == ":error.png" && !pPulled->messageLabel()->text().isEmpty(),
                 qPrintable(rowText(pPulled)));
        QVERIFY2(completed(bench.row(s_vyrC)), qPrintable(rowText(bench.row(s_vyrC))));
        QCOMPARE(bench.tab.summaryLabel()->text(),
                 QStringLiteral("1 of 2 devices configured; 1 failed: ") + s_vyrCS);
        // The device left plugged in still holds all of the document's programs.
        QCOMPARE(programsIn(pBus, s_vyrC), bench.document.getProgramNames());
    }

    // A device the programs tab holds fails its own row with the holder's name; the others are
    // configured, and the programs tab keeps its device.
    void deviceHeldByTheProgramsTabFailsItsRowWithTheHolder()
    {
        const std::shared_ptr<USBVirtualBus> pBus = installDevices({s_vyrC, s_vyrCS});
        BatchBench bench;
        VYRTableTab tableTab(nullptr, &bench.document, nullptr, bench.pSession);
        // Waits up to 2.5 s for the Programs tab to list the attached devices before connecting.
        QVERIFY(QTest::qWaitFor([&] { return !tableTab.devices().isEmpty(); }, 2500));
        QTest::mousePress(tableTab.connectButton(), Qt::LeftButton);
        QVERIFY(tableTab.device());
        QCOMPARE(tableTab.device()->serialNumber().fullText(), s_vyrC);

        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);
        const QString held =
            s_vyrC + QStringLiteral(" is connected in the Programs tab. Disconnect it there first.");
        QVERIFY2(failed(bench.row(s_vyrC), held), qPrintable(rowText(bench.row(s_vyrC))));
        QVERIFY2(completed(bench.row(s_vyrCS)), qPrintable(rowText(bench.row(s_vyrCS))));
        // The Programs tab's link still answers after the batch, so the batch did not take or
        // break its connection.
        QVERIFY(tableTab.device() && tableTab.device()->testLink());

        // Let go there, the next batch configures it.
        QTest::mousePress(tableTab.connectButton(), Qt::LeftButton);
        QVERIFY(!tableTab.device());
        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);
        QVERIFY2(completed(bench.row(s_vyrC)), qPrintable(rowText(bench.row(s_vyrC))));
        QCOMPARE(programsIn(pBus, s_vyrC), bench.document.getProgramNames());
    }

    // What would change the document under the workers, or take a device from them, waits.
    void programsTabRefusesWhileABatchRuns()
    {
        installDevices({s_vyrCS});
        BatchBench bench;
        VYRTableTab tableTab(nullptr, &bench.document, nullptr, bench.pSession);
        QVERIFY(QTest::qWaitFor([&] { return !tableTab.devices().isEmpty(); }, 2500));
        ModalWatcher watcher;
        BatchEventLog log;
        log.onEntry = [&](const BatchEventLog::Entry& entry) {
            if (entry.type != VYRBatchUIDeviceTitleEvent::EventType)
                return;
            // The presses are deferred to the next event-loop turn, so they happen during the run
            // rather than inside the event filter.
            QTimer::singleShot(0, [&] {
                // The list buttons at indices 1 to 3.
                for (QPushButton* pButton : tableTab.listButtons().mid(1, 3)) // Clear, Extended, Standard
                    QTest::mousePress(pButton, Qt::LeftButton);
                QTest::mousePress(tableTab.connectButton(), Qt::LeftButton);
            });
        };
        QTest::mousePress(bench.tab.programsButton(), Qt::LeftButton);

        // One "Batch running" box for each of the four refused presses: three list buttons and
        // connect.
        QCOMPARE(watcher.titles(),
                 QStringList({"Batch running", "Batch running", "Batch running", "Batch running"}));
        QVERIFY(watcher.boxes.first().text.startsWith("Clearing the list has to wait"));
        QVERIFY(watcher.boxes.last().text.startsWith("Connecting a device has to wait"));
        // The document keeps both programs and the Programs tab stays unconnected, so none of the
        // refused actions took effect.
        QCOMPARE(bench.document.getProgramNames(), QStringList({"Alpha", "Beta"}));
        QVERIFY(!tableTab.device());
        QVERIFY(completed(bench.row(s_vyrCS)));

        // Once the batch is over the same buttons act again.
        QTest::mousePress(tableTab.listButtons().at(1), Qt::LeftButton);
        // With the batch over, Clear empties the list; its fifth box, "Clear list", is the one
        // Clear itself opens.
        QCOMPARE(bench.document.getProgramCount(), 0);
        QCOMPARE(watcher.boxes.size(), 5);
        QCOMPARE(watcher.titles().last(), QStringLiteral("Clear list"));
    }
};

TARVO_TEST_CLASS(BatchTabTest)
#include "BatchTabTest.moc"
