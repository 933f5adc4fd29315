// How long the window stops redrawing while the operator waits for device work: the longest gap
// between two turns of the GUI thread's event loop (a 1 ms timer that notes when it fires)
// during Cal Zeros on the station, a batch start, a unit's connection in the Manual Test tab
// and on the programs tab, and the saving of a test report. Goal: under 100 ms each. Real time
// throughout, on the default virtual bench; only the test run before the report is sped up.
#include "BenchStallMeter.h"
#include "BenchStartUp.h"
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRBatchTab.h"
#include "gui/VYRDevicePanel.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRManualTestTab.h"
#include "gui/VYRStationControls.h"
#include "programs/VYRSimpleProgram.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"
#include "vyr/VYRSession.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace {

void wait(int ms)
{
    benchWaitFor([] { return false; }, ms);
}

// The operator's click: the buttons act on being pressed.
void press(QPushButton* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    QMouseEvent down(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &up);
}

const char* const s_station = "ZVBH067010001";
const char* const s_dut = "ZVDH051020008";

// The operator at the keyboard: every message box answered with OK, once it has been read.
class Operator
{
public:
    explicit Operator(std::function<void(const QString&)> onText = {})
        : m_onText(std::move(onText))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox || pBox == m_pLast)
                return;
            m_pLast = pBox;
            if (m_onText)
                m_onText(pBox->text());
            QTimer::singleShot(0, pBox, [pBox] { pBox->done(QMessageBox::Ok); });
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_pLast;
    std::function<void(const QString&)> m_onText;
};

std::shared_ptr<EmulatedTestStation> emulatedStation(USBVirtualBus& bus)
{
    const auto pChip = bus.chip(QLatin1String(s_station));
    return std::dynamic_pointer_cast<EmulatedTestStation>(
        pChip->interface(EmulatedDeviceModels::commandInterface(*pChip))->handler());
}

bool connectIn(VYRInstrumentSelector& selector, const QString& serial)
{
    QComboBox* pCombo = selector.combo();
    // The items show the model's caption; the serial number is their data.
    if (!benchWaitFor([pCombo, &serial] { return pCombo->findData(serial) >= 0; }, 3000))
        return false;
    pCombo->setCurrentIndex(pCombo->findData(serial));
    return true;
}

// The press of `button` and all it starts, until `done`.
double stallOf(
    QPushButton* button, const std::function<bool()>& done = [] { return true; })
{
    BenchStallMeter meter;
    meter.start();
    press(button);
    benchWaitFor(done, 60000);
    wait(50);
    return meter.stop();
}

double calZeros(USBVirtualBus& bus, const std::shared_ptr<const VYRSession>& session)
{
    VYRManualTestTab tab(nullptr, session);
    tab.show();
    if (!connectIn(tab.stationSelector(), QLatin1String(s_station)))
        return -1;
    press(tab.stationSelector().connectButton());
    const std::shared_ptr<EmulatedTestStation> pStation = emulatedStation(bus);
    pStation->fixture().setWiredSerial(QStringLiteral("no device"));
    // The operator follows the prompts at the external 5 V connector.
    Operator op([&pStation](const QString& text) {
        if (text.startsWith(QLatin1String("Disonnect the external 5V")))
            pStation->setExternal5VConnected(false);
        else if (text.startsWith(QLatin1String("Connect the external 5V")))
            pStation->setExternal5VConnected(true);
    });
    return stallOf(tab.stationControls().calibrateZeros());
}

double manualTestConnect(const std::shared_ptr<const VYRSession>& session)
{
    VYRManualTestTab tab(nullptr, session);
    tab.show();
    if (!connectIn(tab.dutSelector(), QLatin1String(s_dut)))
        return -1;
    return stallOf(tab.dutSelector().connectButton(), [&tab] { return tab.dut().isConnected(); });
}

double programsTabConnect(VYRMainWindow& window)
{
    auto* pPanel = window.findChild<VYRDevicePanel*>();
    if (!pPanel || !benchWaitFor([pPanel] { return pPanel->connectButton()->isEnabled(); }, 3000))
        return -1;
    Operator op;
    const double ms = stallOf(pPanel->connectButton());
    press(pPanel->connectButton());
    return ms;
}

double batchStart(VYRMainWindow& window)
{
    auto* pBatch = window.findChild<VYRBatchTab*>();
    if (!pBatch)
        return -1;
    Operator op;
    bool running = true;
    QObject::connect(pBatch, &VYRBatchTab::runningChanged, [&running](bool now) { running = now; });
    return stallOf(pBatch->programsButton(), [&running] { return !running; });
}

double reportSave(const QString& fileName)
{
    VYRAutoTestTab tab;
    tab.show();
    if (!benchWaitFor([&tab] { return tab.stationList()->count() > 0 && tab.dutList()->count() > 0; }, 3000))
        return -1;
    Operator op([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    press(tab.connectButton());
    if (!tab.station()) {
        std::fprintf(stderr, "the station did not connect\n");
        return -1;
    }
    // The run itself is not measured: sped up.
    Idler::setTestSpeedUp(5);
    EmulatedClock::setTestSpeedUp(5);
    tab.dutList()->setCurrentIndex(tab.dutList()->findData(QStringLiteral("ZVCH016020006")));
    press(tab.testButton());
    benchWaitFor([&tab] { return tab.isRunning(); }, 5000);
    benchWaitFor([&tab] { return !tab.isRunning(); }, 300000);
    // The run's last events, its completion among them, reach the tab after its thread ended.
    benchWaitFor([&tab] { return tab.report().finished; }, 5000);
    Idler::setTestSpeedUp(1);
    EmulatedClock::setTestSpeedUp(1);
    if (!tab.report().finished) {
        std::fprintf(stderr, "the test run did not finish: %d %s\n%s\n", tab.dutList()->count(),
                     qPrintable(tab.dutList()->currentText()),
                     qPrintable(tab.log()->toPlainText().right(300)));
        return -1;
    }
    BenchStallMeter meter;
    meter.start();
    QString error;
    const bool saved = tab.saveReport(fileName, &error);
    wait(50);
    const double ms = meter.stop();
    if (!saved)
        std::fprintf(stderr, "the report was not saved: %s\n", qPrintable(error));
    std::printf("(report of %lld bytes)\n", QFileInfo(fileName).size());
    return saved ? ms : -1;
}

void print(const char* name, double ms)
{
    if (ms < 0)
        std::printf("%-60s %12s\n", name, "not measured");
    else
        printFigure(name, ms, "ms");
}

} // namespace

int main(int argc, char* argv[])
{
    BenchGuiApplication application(argc, argv, QStringLiteral("bench_stalls"));
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();
    USBFtdiIDriver::setCurrent(pBus);
    const auto session = std::make_shared<VYRSession>(nullptr, true);
    QTemporaryDir files;

    print("longest stall, Cal Zeros (goal < 100)", calZeros(*pBus, session));
    print("longest stall, Manual Test unit connect (goal < 100)", manualTestConnect(session));
    {
        VYRMainWindow window(true);
        window.show();
        wait(200);
        print("longest stall, programs tab unit connect (goal < 100)", programsTabConnect(window));
        auto pProgram = std::make_shared<VYRSimpleProgram>(QStringLiteral("P"));
        for (int i = 0; i < 20; ++i)
            pProgram->addEntry(100.0 + i, 60);
        window.document().addProgram(pProgram);
        window.tabs()->setCurrentIndex(1);
        print("longest stall, batch start (goal < 100)", batchStart(window));
    }
    // A fresh bench: the calibration above emptied the station's fixture.
    const std::shared_ptr<USBVirtualBus> pFreshBus = VirtualBench::defaultBench().createBus();
    USBFtdiIDriver::setCurrent(pFreshBus);
    print("longest stall, report save (goal < 100)", reportSave(files.filePath("report.html")));
    USBFtdiIDriver::setCurrent(nullptr);
    return 0;
}
