#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRManualTestTab.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "vyr/VYRDevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

const QString s_vyrD2 = QStringLiteral("ZVDH051020008"); // VYR-D HW2, test mode
const int s_speedUp = 100;

// The default bench as the USB backend, the registry a document fills, sped-up clocks, and
// the tab on screen.
struct Bench
{
    std::shared_ptr<USBVirtualBus> pBus;
    VYRDocument document;
    std::unique_ptr<VYRManualTestTab> pTab;

    Bench()
        : pBus(VirtualBench::defaultBench().createBus())
    {
        USBFtdiIDriver::setCurrent(pBus);
        Idler::setTestSpeedUp(s_speedUp);
        EmulatedClock::setTestSpeedUp(s_speedUp);
        pTab = std::make_unique<VYRManualTestTab>();
        pTab->show();
    }

    ~Bench()
    {
        pTab.reset();
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
        USBFtdiIDriver::setCurrent(nullptr);
    }

    static void press(QPushButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }

    // Chooses the device in the selector's list (filled by the tab's timer) and connects it.
    static bool connect(VYRInstrumentSelector& selector, const QString& serial)
    {
        QComboBox* pCombo = selector.combo();
        if (!QTest::qWaitFor([pCombo, &serial] { return pCombo->findText(serial) >= 0; }, 2500))
            return false;
        pCombo->setCurrentIndex(pCombo->findText(serial));
        press(selector.connectButton());
        return selector.connectButton()->text() == QStringLiteral("Disconnect");
    }

    bool connectDut() { return connect(pTab->dutSelector(), s_vyrD2); }
    QString dutStatus() const { return pTab->dutStatus()->toPlainText(); }
};

void typeInto(QSpinBox* pSpinBox, const QString& text)
{
    pSpinBox->setFocus();
    pSpinBox->selectAll();
    QTest::keyClicks(pSpinBox, text);
    QTest::keyClick(pSpinBox, Qt::Key_Enter);
}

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
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    }

    void cleanupTestCase() { DeviceIBootloaderService::setConcreteService(nullptr); }

    // Only the two test-mode models are offered; the connected one is marked.
    void dutListOffersTestModeDevicesAndMarksTheConnectedOne()
    {
        Bench bench;
        QVERIFY(bench.connectDut());
        QStringList entries;
        for (int i = 0; i < bench.pTab->dutSelector().combo()->count(); ++i)
            entries << bench.pTab->dutSelector().combo()->itemText(i);
        entries.sort();
        QCOMPARE(entries, QStringList({"ZVCH016020006", "ZVDH051020008 (Connected)"}));
        QVERIFY(bench.dutStatus().startsWith("Test state:\tIdle\n"));
        QVERIFY2(bench.dutStatus().contains("Backlight:\tDim\n"), qPrintable(bench.dutStatus()));

        bench.press(bench.pTab->dutSelector().connectButton());
        QCOMPARE(bench.pTab->dutSelector().connectButton()->text(), QStringLiteral("Connect"));
        QVERIFY(!bench.pTab->dut().isConnected());
        QVERIFY(bench.pTab->dutSelector().combo()->findText(s_vyrD2) >= 0);
        QVERIFY(!bench.pTab->dutControls().playButton()->isEnabled());
    }

    // The instruction typed into the widgets is what the device plays.
    void playedProgramFollowsTheInstructionWidgets()
    {
        Bench bench;
        QVERIFY(bench.connectDut());
        VYRDutControls& controls = bench.pTab->dutControls();
        typeInto(controls.frequency(), "1000");
        QCOMPARE(bench.pTab->instruction().getValue(VYRTestInstruction::Frequency).toInt(), 1000);
        controls.outputMode()->setCurrentIndex(0);
        QTest::mouseClick(controls.bipolar(), Qt::LeftButton, {},
                          QPoint(6, controls.bipolar()->height() / 2));
        QCOMPARE(bench.pTab->instruction().getValue(VYRTestInstruction::Bipolar).toBool(), true);

        bench.press(controls.playButton());
        bench.pTab->onCheckDevices();
        QVERIFY2(bench.dutStatus().contains("Test state:\tRunning program\n"), qPrintable(bench.dutStatus()));
        QVERIFY(bench.dutStatus().contains("Target output [Hz]\t1000\n"));
        QVERIFY(bench.dutStatus().contains("Output flags:\t--B\n"));

        bench.press(controls.brightButton());
        bench.press(controls.stopButton());
        bench.pTab->onCheckDevices();
        QVERIFY(bench.dutStatus().contains("Test state:\tIdle\n"));
        QVERIFY(bench.dutStatus().contains("Backlight:\tBright\n"));
    }

    void unpluggedDutLeavesTheTabUsable()
    {
        Bench bench;
        QVERIFY(bench.connectDut());
        bench.pBus->chip(s_vyrD2)->setPlugged(false);
        ModalWatcher watcher;
        bench.press(bench.pTab->dutControls().dimButton());
        QCOMPARE(watcher.titles(), QStringList{"Dim"});
        bench.pTab->onCheckDevices();
        QCOMPARE(bench.pTab->dutSelector().connectButton()->text(), QStringLiteral("Connect"));
        QVERIFY(!bench.pTab->dut().isConnected());
        QVERIFY(bench.dutStatus().isEmpty());
        QVERIFY(bench.pTab->dutSelector().combo()->findText(s_vyrD2) < 0);

        bench.pBus->chip(s_vyrD2)->setPlugged(true);
        QVERIFY(bench.connectDut());
        QVERIFY(bench.dutStatus().startsWith("Test state:"));
    }
};

TARVO_TEST_CLASS(ManualTestTabTest)
#include "ManualTestTabTest.moc"
