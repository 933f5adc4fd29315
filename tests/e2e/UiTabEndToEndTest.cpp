/*
 * Drives the VYR-C UI tabs against a virtual bench and checks that the bytes they leave in the
 * emulated device's UI memory equal what tarvo-cli upload-ui writes from the same style folder.
 * initTestCase sends QSettings into a temporary folder, sets the settings identity, installs a
 * bootloader service and speeds up the idler and the emulated clock; cleanupTestCase undoes these,
 * so they bracket every slot. Each slot copies sample style C and acts through the widgets while a
 * ModalWatcher answers dialogs and records message boxes. It then runs the CLI on a fresh bench
 * and compares the files named by uiMemoryFile.
 */
#include "../gui/ModalWatcher.h"
#include "CliRun.h"
#include "SampleStyle.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRColourWidget.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRTableTab.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "gui/VYRUiTab.h"
#include "styling/VYRSettings.h"
#include "styling/VYRSupportedPairs.h"
#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UISettingsIdentity.h"
#include "toolkit/UIWidgetFor.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {
const int SpeedUp = 1000;
const QString s_vyrC = QStringLiteral("ZVBH016010005"); // VYR-C 2.3, first on the default bench
// Compared with the tab's descriptor, so the UI tab at index 4 must be the one for this model.
const DeviceDescriptor s_vyrCModel(16, 1);

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so the slots check for non-empty bytes
    // before they compare.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void chooseFolder(VYRUIConfigurationWidget* pWidget, const QString& folder)
{
    QLineEdit* pEdit = pWidget->styleFolderEdit()->lineEdit();
    // Selecting all first makes the typed folder replace the remembered text instead of being
    // appended to it.
    pEdit->selectAll();
    QTest::keyClicks(pEdit, folder);
    // Return commits the folder to the configuration widget.
    QTest::keyClick(pEdit, Qt::Key_Return);
}

// The programs tab's connect button, once a device is listed.
bool pressConnect(VYRTableTab* pPrograms)
{
    // Waits up to 2500 ms for the device list to fill; it returns false instead of pressing the
    // button on an empty list, and callers wrap the call in QVERIFY.
    if (!QTest::qWaitFor([pPrograms] { return !pPrograms->devices().isEmpty(); }, 2500))
        return false;
    QTest::mousePress(pPrograms->connectButton(), Qt::LeftButton);
    return true;
}
} // namespace

// The UI tabs against the virtual bench, checked against what tarvo-cli writes from the same
// style folder.
class UiTabEndToEndTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_settingsDir;

    static CliRun uploadWithCli(const QString& benchDirectory, const QString& folder)
    {
        return CliRun::run(
            {"--simulate=" + benchDirectory, "upload-ui", "--style", folder, "--device", s_vyrC});
    }

private slots:
    void initTestCase()
    {
        // The whole class is skipped when TARVO_SOURCE_DIR is unset.
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        QVERIFY(m_settingsDir.isValid());
        // Settings written by the slots, such as the style history in
        // lazyTabsStillShowAndConfigure, go into the temporary folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        UISettingsIdentity::set(QStringLiteral("TarvoTest"), QStringLiteral("UiTabEndToEndTest"));
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
        // Both clocks run 1000 times faster for every slot until cleanupTestCase sets them back to
        // 1.
        Idler::setTestSpeedUp(SpeedUp);
        EmulatedClock::setTestSpeedUp(SpeedUp);
    }

    void cleanupTestCase()
    {
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
        DeviceIBootloaderService::setConcreteService(nullptr);
    }

    // A colour picked in the VYR-C tab and saved over the sample style file is what the
    // command-line upload then writes.
    void savedStyleIsWhatTheCliUploads()
    {
        SampleStyle style;
        QVERIFY(style.copy("C"));
        VYRDocument document;
        VYRUiTab tab(nullptr, &document, std::make_shared<VYRApplicationRegistry>(document), s_vyrCModel,
                     {FirmwareVersion(1, 0), FirmwareVersion(2, 0), FirmwareVersion(3, 0)});
        tab.show();
        // One Up key press must land on "2", so the combo of versions 1, 2 and 3 starts on 3.
        QTest::keyClick(tab.versionCombo(), Qt::Key_Up);
        QCOMPARE(tab.versionCombo()->currentText(), QStringLiteral("2"));
        VYRUIConfigurationWidget* pWidget = tab.configurationWidget(2);
        chooseFolder(pWidget, style.path());

        ModalWatcher watcher;
        // The colour dialog opened by clicking the background editor is answered with RGB 0x12,
        // 0x34, 0x56 and accepted.
        watcher.onDialog([](QWidget* pDialog) {
            auto* pChooser = qobject_cast<QColorDialog*>(pDialog);
            pChooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            pChooser->accept();
        });
        QTest::mouseClick(dynamic_cast<VYRColourWidget*>(pWidget->editor(VYRStyling::BackgroundColour)),
                          Qt::LeftButton);
        QTest::mouseClick(pWidget->saveButton(), Qt::LeftButton);
        // No message box after saving means the save raised no error.
        QVERIFY(watcher.boxes.isEmpty());

        QTemporaryDir bench;
        const CliRun run = uploadWithCli(bench.path(), style.path());
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        // Layout C: the 3-byte signature, then the background colour first.
        const QByteArray memory = readFile(EmulatedDeviceModels::uiMemoryFile(bench.path(), s_vyrC));
        // mid(3, 3) takes bytes 3 to 5, just after the signature, which must hold the chosen
        // colour.
        QCOMPARE(memory.mid(3, 3), QByteArray("\x12\x34\x56", 3));
    }

    // "Configure" on the connected VYR-C writes the table the command-line upload writes from
    // the same folder; a folder it cannot use is refused in a box and writes nothing.
    void configureWritesWhatTheCliWrites_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("error");
        QTest::newRow("sample style") << QStringList() << QString();
        // Removing the files that match *Icon.png takes away upIcon.png, which the device reports
        // as missing.
        QTest::newRow("icons missing") << QStringList{"*Icon.png"} << "Unable to find file \"upIcon.png\".";
    }

    void configureWritesWhatTheCliWrites()
    {
        QFETCH(QStringList, removed);
        QFETCH(QString, error);
        SampleStyle style;
        QVERIFY(style.copy("C"));
        style.remove(removed);
        QTemporaryDir guiBench;
        ModalWatcher watcher;
        {
            VirtualBenchSetup setup;
            VirtualBenchSetup::Options options;
            options.simulate = true;
            options.benchDirectory = guiBench.path();
            QVERIFY(setup.install(options, nullptr));
            VYRMainWindow window(true);
            window.show();
            QVERIFY(pressConnect(window.tableTab()));
            QVERIFY(window.tableTab()->device());
            VYRUiTab* pTab = window.uiTabs().at(4);
            QCOMPARE(pTab->descriptor(), s_vyrCModel);
            chooseFolder(pTab->currentConfigurationWidget(), style.path());
            watcher.onDialog([](QWidget*) {}); // the progress dialog
            QTest::mousePress(pTab->configureButton(), Qt::LeftButton);
            // Pressing connect a second time disconnects the device.
            QTest::mousePress(window.tableTab()->connectButton(), Qt::LeftButton); // lets the device go
        }
        const QString written = EmulatedDeviceModels::uiMemoryFile(guiBench.path(), s_vyrC);
        if (!error.isEmpty()) {
            QCOMPARE(watcher.titles(), QStringList{"Config error"});
            // The device's text, then where the picture was looked for.
            QCOMPARE(watcher.boxes.first().text, error + " Looked for \"" +
                                                     QDir::toNativeSeparators(style.filePath("upIcon.png")) +
                                                     "\".");
            // A refused folder leaves no UI memory file on the bench at all.
            QVERIFY(!QFile::exists(written));
            return;
        }
        QCOMPARE(watcher.titles(), QStringList{"Configure interfaces"});
        QCOMPARE(watcher.boxes.first().text, "The user interface was written into " + s_vyrC +
                                                 " (firmware 2.3) from the style folder \"" +
                                                 QDir::toNativeSeparators(style.path()) + "\".");

        QTemporaryDir cliBench;
        const CliRun run = uploadWithCli(cliBench.path(), style.path());
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        const QByteArray fromCli = readFile(EmulatedDeviceModels::uiMemoryFile(cliBench.path(), s_vyrC));
        QVERIFY(!fromCli.isEmpty());
        QVERIFY(readFile(written) == fromCli);
    }

    // The model tabs build nothing at start-up. A tab the user opens builds its page on the
    // remembered style; "Configure" on a tab never shown builds what the upload needs (the
    // page, the pictures, the fonts) and writes what the command-line upload writes.
    void lazyTabsStillShowAndConfigure()
    {
        SampleStyle style;
        QVERIFY(style.copy("C"));
        // History is added for major versions 2 and 3, so the tab opens on the sample style
        // whichever version it shows.
        VYRSettings().addHistory(VYRSupportedPairs::styleHistoryKey(s_vyrCModel, 2), style.path());
        VYRSettings().addHistory(VYRSupportedPairs::styleHistoryKey(s_vyrCModel, 3), style.path());
        QTemporaryDir guiBench;
        ModalWatcher watcher;
        {
            VirtualBenchSetup setup;
            VirtualBenchSetup::Options options;
            options.simulate = true;
            options.benchDirectory = guiBench.path();
            QVERIFY(setup.install(options, nullptr));
            VYRMainWindow window(true);
            window.show();
            // Right after start-up, no configuration widget exists anywhere in the window.
            QVERIFY(window.findChildren<VYRUIConfigurationWidget*>().isEmpty());

            VYRUiTab* pVyrC = window.uiTabs().at(4);
            QTabBar* pBar = window.tabs()->tabBar();
            QTest::mouseClick(pBar, Qt::LeftButton, {},
                              pBar->tabRect(window.tabs()->indexOf(pVyrC)).center());
            // Opening the tab builds exactly one configuration widget.
            QCOMPARE(window.findChildren<VYRUIConfigurationWidget*>().size(), 1);
            VYRUIConfigurationWidget* pShown =
                pVyrC->stack()->currentWidget()->findChild<VYRUIConfigurationWidget*>();
            QVERIFY(pShown && pShown->isVisible());
            // The tab opens on major version 3, and its folder field holds the remembered style.
            QCOMPARE(pShown->majorVersion(), 3);
            QCOMPARE(pShown->styleFolderEdit()->lineEdit()->text(), style.path());
            const QString status = pShown->statusPane()->toPlainText();
            // The status pane must name the style file and report nothing it was unable to find.
            QVERIFY2(status.contains("VYR-C-1.3.vsf") && !status.contains("Unable"), qPrintable(status));
            QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(0).center());

            QVERIFY(pressConnect(window.tableTab()));
            QVERIFY(window.tableTab()->device());
            watcher.onDialog([](QWidget*) {}); // the progress dialog
            QTest::mousePress(pVyrC->configureButton(), Qt::LeftButton);
            QTest::mousePress(window.tableTab()->connectButton(), Qt::LeftButton); // lets the device go
        }
        QCOMPARE(watcher.titles(), QStringList{"Configure interfaces"});
        QTemporaryDir cliBench;
        const CliRun run = uploadWithCli(cliBench.path(), style.path());
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        const QByteArray fromCli = readFile(EmulatedDeviceModels::uiMemoryFile(cliBench.path(), s_vyrC));
        QVERIFY(!fromCli.isEmpty());
        // The bytes written through the GUI must equal the bytes the CLI writes on its own fresh
        // bench.
        QVERIFY(readFile(EmulatedDeviceModels::uiMemoryFile(guiBench.path(), s_vyrC)) == fromCli);
    }
};

TARVO_TEST_CLASS(UiTabEndToEndTest)
#include "UiTabEndToEndTest.moc"
