/*
 * Builds the manual test tab, laid out left to right: the controls in a scroll area, the station
 * and device status panels in a vertical splitter, and the plots. Button presses go to slots that
 * drive m_dut or m_station, and a failed result is shown in a critical message box. One timer
 * drives all periodic work: each tick checks both holders' watchers, collects a finished
 * measurement stream into its plot and rereads the status panels. A measurement only starts the
 * station streaming; m_pendingStream records which plot waits until the stream has ended.
 */
#include "gui/VYRManualTestTab.h"

#include "device/DeviceHolder.h"
#include "device/DeviceSerialNumber.h"
#include "device/DeviceWatcher.h"
#include "gui/VYRCalibrationPrompter.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRManualTestPlots.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRStationControls.h"
#include "results/ResultsRecorder.h"
#include "styling/VYRSettings.h"
#include "teststation/VYRTestFilter.h"
#include "teststation/VYRTestStation.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Keeps the devices whose serial number names one of the product keys: the station's key for the
// station list.
class ProductKeyFilter : public USBDeviceList::IFilter
{
public:
    explicit ProductKeyFilter(QList<QPair<int, int>> keys)
        : m_keys(std::move(keys))
    {
    }
    bool accept(const std::shared_ptr<Device>& pDevice) override
    {
        // Devices match on the product key taken from their serial number; the tab passes only the
        // station's product and revision pair.
        return m_keys.contains(DeviceSerialNumber(pDevice->serialNumber()).productKey());
    }

private:
    QList<QPair<int, int>> m_keys;
};

QPlainTextEdit* statusPanel(QWidget* parent)
{
    auto* pPanel = new QPlainTextEdit(parent);
    pPanel->setReadOnly(true);
    pPanel->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops at 28 character widths line the values up in one column after the labels.
    pPanel->setTabStopDistance(pPanel->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28);
    return pPanel;
}

void information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Plain text, so messages from the calibration flow or the results store show as written, not
    // as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

VYRManualTestTab::VYRManualTestTab(QWidget* parent, std::shared_ptr<const VYRSession> session)
    : QWidget(parent)
    , m_dut(tr("Manual Test tab"))
    , m_station(tr("Manual Test tab"))
    , m_pSession(std::move(session))
{
    // Layout comes first, because connectButtons reads the selectors and controls that it creates.
    buildLayout();
    connectButtons();
    watchDevices();
    connect(&m_checkTimer, &QTimer::timeout, this, &VYRManualTestTab::onCheckDevices);
    // The timer starts after watchDevices, so the first tick finds both holders watching.
    m_checkTimer.start(CheckIntervalMs);
}

VYRManualTestTab::~VYRManualTestTab()
{
    // Disconnecting here takes the device out of test mode and releases the station when the tab
    // goes.
    m_checkTimer.stop();
    m_dut.disconnect();
    m_station.disconnect();
}

void VYRManualTestTab::buildLayout()
{
    m_pDutStatus = statusPanel(this);
    m_pStationStatus = statusPanel(this);
    m_pPlots = std::make_unique<VYRManualTestPlots>(this);

    auto* pScroll = new QScrollArea(this);
    // The controls are built before the minimum width is read from their size hint; with the
    // horizontal bar off they never scroll sideways.
    pScroll->setWidget(buildControls());
    pScroll->setWidgetResizable(true);
    pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pScroll->setMinimumWidth(pScroll->widget()->sizeHint().width() + 20);

    auto* pStatus = new QSplitter(Qt::Vertical, this);
    pStatus->addWidget(m_pStationStatus);
    pStatus->addWidget(m_pDutStatus);

    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(pScroll);
    // Stretch 1 and 2 give the status splitter a third and the plots two thirds of the width left
    // after the controls.
    pLayout->addWidget(pStatus, 1);
    pLayout->addWidget(m_pPlots->widget(), 2);
}

QWidget* VYRManualTestTab::buildControls()
{
    auto* pControls = new QWidget(this);
    // The controls receive the addresses of the tab's instruction, settings and supply members,
    // which the slots below hand to the device and station.
    m_pDutSelector = std::make_unique<VYRInstrumentSelector>(pControls, tr("VYR devices"), &m_dut.holder());
    m_pDutControls = std::make_unique<VYRDutControls>(pControls, &m_instruction);
    m_pStationSelector =
        std::make_unique<VYRInstrumentSelector>(pControls, tr("Test stations"), &m_station.holder());
    m_pStationControls =
        std::make_unique<VYRStationControls>(pControls, &m_waveformSettings, &m_frequencySettings, &m_supply);

    auto* pDutGroup = new QGroupBox(tr("DUT"), pControls);
    pDutGroup->setLayout(m_pDutSelector->layout());
    auto* pStationGroup = new QGroupBox(tr("Test station"), pControls);
    pStationGroup->setLayout(m_pStationSelector->layout());

    auto* pLayout = new QVBoxLayout(pControls);
    for (QGroupBox* pGroup :
         {pDutGroup, m_pDutControls->instructionGroup(), m_pDutControls->actionGroup(), pStationGroup})
        pLayout->addWidget(pGroup);
    for (QGroupBox* pGroup : m_pStationControls->groups())
        pLayout->addWidget(pGroup);
    pLayout->addStretch();
    return pControls;
}

void VYRManualTestTab::connectButtons()
{
    const auto wire = [this](QPushButton* pButton, void (VYRManualTestTab::*slot)()) {
        // pressed fires on the press itself, not on release as clicked would.
        connect(pButton, &QPushButton::pressed, this, slot);
    };
    const VYRDutControls& dut = *m_pDutControls;
    const VYRStationControls& station = *m_pStationControls;
    wire(m_pDutSelector->connectButton(), &VYRManualTestTab::onVYRConnectClicked);
    wire(m_pStationSelector->connectButton(), &VYRManualTestTab::onTestStationConnectClicked);
    wire(dut.playButton(), &VYRManualTestTab::onPlayProgramClicked);
    wire(dut.continuityButton(), &VYRManualTestTab::onContinuityClicked);
    wire(dut.stopButton(), &VYRManualTestTab::onStopClicked);
    wire(dut.brightButton(), &VYRManualTestTab::onBrightClicked);
    wire(dut.dimButton(), &VYRManualTestTab::onDimClicked);
    wire(station.measureWaveform(), &VYRManualTestTab::onMeasureWaveform);
    wire(station.measureFrequency(), &VYRManualTestTab::onMeasureFrequency);
    wire(station.measureRawAverages(), &VYRManualTestTab::onMeasureRawAverages);
    wire(station.measureRipple(), &VYRManualTestTab::onMeasureRipple);
    wire(station.updateSupply(), &VYRManualTestTab::onUpdateSupply);
    wire(station.supplyOn(), &VYRManualTestTab::onSupplyOn);
    wire(station.supplyOff(), &VYRManualTestTab::onSupplyOff);
    wire(station.updateLoad(), &VYRManualTestTab::onUpdateLoad);
    wire(station.loadOff(), &VYRManualTestTab::onLoadOff);
    wire(station.ch2ResistorOn(), &VYRManualTestTab::onCH2ROn);
    wire(station.ch2ResistorOff(), &VYRManualTestTab::onCH2ROff);
    wire(station.ch2DividerOn(), &VYRManualTestTab::onCH2DividerOn);
    wire(station.ch2DividerOff(), &VYRManualTestTab::onCH2DividerOff);
    wire(station.calibrateZeros(), &VYRManualTestTab::onCalibrateZeros);
    wire(station.calibrateGains(), &VYRManualTestTab::onCalibrateGains);
}

// The holders check when the tab's timer says so: the lists, the links, the status and the
// stream pick-up keep one rhythm.
void VYRManualTestTab::watchDevices()
{
    DeviceHolder& dut = m_dut.holder();
    DeviceHolder& station = m_station.holder();
    dut.watch(std::make_shared<VYRTestFilter>(), CheckIntervalMs);
    station.watch(std::make_shared<ProductKeyFilter>(QList<QPair<int, int>>{
                      {VYRTestStation::ProductNumber, VYRTestStation::RevisionNumber}}),
                  CheckIntervalMs);
    connect(&dut, &DeviceHolder::devicesChanged, this, &VYRManualTestTab::showDutConnected);
    connect(&station, &DeviceHolder::devicesChanged, this, &VYRManualTestTab::showStationConnected);
    // A lost device is disconnected here so the holder, controls and panels agree before the
    // selector redraws.
    connect(&dut, &DeviceHolder::lost, this, [this] {
        m_dut.disconnect();
        showDutConnected();
    });
    connect(&station, &DeviceHolder::lost, this, [this] {
        m_station.disconnect();
        showStationConnected();
    });
}

void VYRManualTestTab::onCheckDevices()
{
    m_dut.holder().watcher()->check();
    m_station.holder().watcher()->check();
    // The stream is collected before the status is reread, so a stream that ended this tick is
    // plotted and the station panel updates in the same tick.
    takeStream();
    refreshStatus();
}

void VYRManualTestTab::refreshStatus()
{
    if (m_dut.isConnected())
        m_pDutStatus->setPlainText(m_dut.statusText());
    // While a stream is pending the station answers nothing else: the panel keeps its values.
    if (m_station.isConnected() && !m_station.station()->isStreaming())
        m_pStationStatus->setPlainText(m_station.statusText());
}

void VYRManualTestTab::takeStream()
{
    // Nothing to do with no request, no station, or a stream still running; the request then waits
    // for a later tick.
    if (m_pendingStream == Stream::None || !m_station.isConnected() || m_station.station()->isStreaming())
        return;
    // The checks above ensure a station is held here.
    const VYRTestStation& station = *m_station.station();
    switch (m_pendingStream) {
    case Stream::Waveform:
        m_pPlots->showWaveform(station.waveform());
        break;
    case Stream::Frequency:
        m_pPlots->showFrequency(station.frequency());
        break;
    case Stream::Ripple:
        m_pPlots->showRipple(station.ripple());
        break;
    case Stream::None:
        break;
    }
    // The request is cleared once shown, so one measurement plots once.
    m_pendingStream = Stream::None;
}

void VYRManualTestTab::onVYRConnectClicked()
{
    // One button both connects and disconnects, chosen by the current state; with nothing selected
    // only the views refresh.
    if (m_dut.isConnected()) {
        m_dut.disconnect();
    } else if (const std::shared_ptr<Device> device = m_pDutSelector->selectedDevice()) {
        report(tr("Connect"), m_dut.connect(*m_pSession, device));
    }
    showDutConnected();
    refreshStatus();
}

void VYRManualTestTab::onTestStationConnectClicked()
{
    if (m_station.isConnected()) {
        m_station.disconnect();
    } else if (const std::shared_ptr<Device> device = m_pStationSelector->selectedDevice()) {
        report(tr("Connect"), m_station.connect(device));
    }
    showStationConnected();
    refreshStatus();
}

void VYRManualTestTab::showDutConnected()
{
    const bool connected = m_dut.isConnected();
    m_pDutSelector->setConnected(connected);
    // The list is redrawn on every change, so the selector follows connects, disconnects and
    // losses.
    m_pDutSelector->showDevices();
    m_pDutControls->setConnected(connected);
    if (!connected)
        m_pDutStatus->clear();
}

void VYRManualTestTab::showStationConnected()
{
    const bool connected = m_station.isConnected();
    m_pStationSelector->setConnected(connected);
    m_pStationSelector->showDevices();
    m_pStationControls->setConnected(connected);
    if (!connected) {
        m_pStationStatus->clear();
        // A pending stream is dropped with the station, so a newly connected station never shows
        // the old request.
        m_pendingStream = Stream::None;
    }
}

void VYRManualTestTab::onPlayProgramClicked()
{
    sendInstruction(VYRTestInstruction::RunProgram, tr("Play program"));
}

void VYRManualTestTab::onContinuityClicked()
{
    sendInstruction(VYRTestInstruction::Continuity, tr("Continuity"));
}

void VYRManualTestTab::onStopClicked()
{
    sendInstruction(VYRTestInstruction::Stop, tr("Stop"));
}

void VYRManualTestTab::onBrightClicked()
{
    sendInstruction(VYRTestInstruction::BrightBacklight, tr("Bright"));
}

void VYRManualTestTab::onDimClicked()
{
    sendInstruction(VYRTestInstruction::DimBacklight, tr("Dim"));
}

// Every action button sends the same m_instruction; only the kind differs.
void VYRManualTestTab::sendInstruction(int kind, const QString& action)
{
    report(action, m_dut.execute(kind, m_instruction));
}

void VYRManualTestTab::onMeasureWaveform()
{
    // The station takes m_waveformSettings just before measuring, so each press uses what is set
    // at that moment.
    startStream(Stream::Waveform, tr("Measure waveform"), [this](VYRTestStation& station) {
        station.setWaveformSettings(m_waveformSettings);
        return station.measureWaveform();
    });
}

void VYRManualTestTab::onMeasureFrequency()
{
    startStream(Stream::Frequency, tr("Measure frequency"), [this](VYRTestStation& station) {
        station.setFrequencySettings(m_frequencySettings);
        return station.measureFrequency();
    });
}

void VYRManualTestTab::onMeasureRawAverages()
{
    // Raw averages need no stream; the panel shows them at the next status refresh.
    report(tr("Measure raw averages"), m_station.measureRawAverages());
}

void VYRManualTestTab::onMeasureRipple()
{
    startStream(Stream::Ripple, tr("Measure ripple"),
                [](VYRTestStation& station) { return station.measureRipple(); });
}

void VYRManualTestTab::onUpdateSupply()
{
    stationOperation(tr("Update supply"), [this](VYRTestStation& station) {
        // setSupply comes before updateSupply, so the station applies m_supply's present value.
        station.setSupply(m_supply);
        return station.updateSupply();
    });
}

void VYRManualTestTab::onSupplyOn()
{
    stationOperation(tr("Supply on"), [](VYRTestStation& station) { return station.supplyOn(); });
}

void VYRManualTestTab::onSupplyOff()
{
    stationOperation(tr("Supply off"), [](VYRTestStation& station) { return station.supplyOff(); });
}

void VYRManualTestTab::onUpdateLoad()
{
    // The load is read at the press and copied into the lambda.
    const int ohms = m_pStationControls->load()->value();
    stationOperation(tr("Update load"), [ohms](VYRTestStation& station) { return station.setLoad(ohms); });
}

void VYRManualTestTab::onLoadOff()
{
    stationOperation(tr("Load off"), [](VYRTestStation& station) { return station.loadOff(); });
}

void VYRManualTestTab::onCH2ROn()
{
    stationOperation(tr("CH2 Ron"), [](VYRTestStation& station) { return station.ch2ResistorOn(); });
}

void VYRManualTestTab::onCH2ROff()
{
    stationOperation(tr("CH2 Roff"), [](VYRTestStation& station) { return station.ch2ResistorOff(); });
}

void VYRManualTestTab::onCH2DividerOn()
{
    stationOperation(tr("CH2 DIVon"), [](VYRTestStation& station) { return station.ch2DividerOn(); });
}

void VYRManualTestTab::onCH2DividerOff()
{
    stationOperation(tr("CH2 DIVoff"), [](VYRTestStation& station) { return station.ch2DividerOff(); });
}

void VYRManualTestTab::onCalibrateZeros()
{
    calibrate(false);
}

void VYRManualTestTab::onCalibrateGains()
{
    calibrate(true);
}

void VYRManualTestTab::stationOperation(const QString& action,
                                        const VYRManualTestStation::Operation& operation)
{
    report(action, m_station.run(operation));
}

void VYRManualTestTab::startStream(Stream kind, const QString& action,
                                   const VYRManualTestStation::Operation& operation)
{
    // The pending plot is set only when the start succeeded, and takeStream shows it once
    // streaming ends; a failed start leaves any earlier request in place.
    const DeviceResult result = m_station.run(operation);
    if (result.isOk())
        m_pendingStream = kind;
    report(action, result);
}

void VYRManualTestTab::calibrate(bool gains)
{
    const QString title = gains ? tr("Cal Gain") : tr("Cal Zero");
    VYRCalibrationPrompter prompter(this);
    // The flow drives m_station through its IStation side and asks the operator through the
    // prompter.
    VYRCalibrationFlow flow(m_station, prompter);
    const VYRCalibrationFlow::Outcome outcome = gains ? flow.calibrateGains() : flow.calibrateZeros();
    switch (outcome.status) {
    case VYRCalibrationFlow::Status::Done: {
        // The station's record holds no date: the results store keeps it for the test records.
        const QString note = ResultsRecorder::configured(VYRSettings::Organisation, VYRSettings::Application)
                                 .recordCalibration(m_station.station()->device()->serialNumber(),
                                                    QDateTime::currentDateTimeUtc());
        // A non-empty note from the results store follows the flow's message after a blank line.
        information(this, title,
                    note.isEmpty() ? outcome.message : outcome.message + QStringLiteral("\n\n") + note);
        break;
    }
    case VYRCalibrationFlow::Status::Cancelled:
        information(this, title, tr("Calibration cancelled: nothing was written to the test station."));
        break;
    case VYRCalibrationFlow::Status::Failed:
        VYRMessageBox::critical(
            this, title,
            tr("Calibration failed: nothing was written to the test station.\n%1").arg(outcome.message));
        break;
    }
    // The gain calibration changes the supply voltage: the spin box follows the station.
    if (m_station.isConnected())
        m_supply.setValue(VYRTestStationSupply::Voltage, m_station.station()->supply().voltage());
    // The station panel then shows the calibration just written, which m_station keeps.
    refreshStatus();
}

void VYRManualTestTab::keyPressEvent(QKeyEvent* event)
{
    // Refresh (F5 on most platforms) refits all three plots; other keys go on to QWidget.
    if (event->matches(QKeySequence::Refresh))
        m_pPlots->rescale();
    else
        QWidget::keyPressEvent(event);
}

void VYRManualTestTab::report(const QString& action, const DeviceResult& result)
{
    // Successes stay silent; only a failure shows its message.
    if (!result.isOk())
        VYRMessageBox::critical(this, action, result.message());
}
