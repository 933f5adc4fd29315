/*
 * Wires the Auto Test tab together: two device holders poll for test stations and units, a
 * VYRAutoTestSlots widget keeps one slot per connected station, and a VYRAutoTestLayout supplies
 * the lists and buttons. Button presses and slot signals mostly end in the same steps: refill the
 * station list with the connected stations, refresh the day line for the selected slot's station,
 * and recompute which buttons are enabled. Most accessors forward to the selected slot, and
 * selectedSlot() is dereferenced without a null check, so a selection has to exist from
 * construction on. While any slot runs, both watchers are paused, except for one forced check when
 * a serial is scanned.
 */
#include "gui/VYRAutoTestTab.h"

#include "device/Device.h"
#include "device/DeviceHolder.h"
#include "device/DeviceWatcher.h"
#include "gui/VYRAutoTestLayout.h"
#include "gui/VYRAutoTestPairing.h"
#include "gui/VYRAutoTestSlot.h"
#include "gui/VYRAutoTestSlots.h"
#include "gui/VYRDeviceCombo.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRResultsTodayLine.h"
#include "teststation/VYRTestFilter.h"
#include "teststation/VYRTestOperator.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

// m_pLayout is built from m_pSlots and its stacks; this works only because m_pSlots is declared,
// and therefore initialized, before m_pLayout in the class.
VYRAutoTestTab::VYRAutoTestTab(QWidget* parent)
    : QWidget(parent)
    , m_pStationHolder(new DeviceHolder(tr("Auto Test tab"), this))
    , m_pDutHolder(new DeviceHolder(tr("Auto Test tab"), this))
    , m_pSlots(new VYRAutoTestSlots(this))
    , m_pLayout(
          std::make_unique<VYRAutoTestLayout>(this, m_pSlots, m_pSlots->logStack(), m_pSlots->plotStack()))
    , m_pToday(new VYRResultsTodayLine(this))
{
    // layout() must be non-null here, so the layout object has to have given the tab its layout;
    // the day line goes after everything it placed.
    layout()->addWidget(m_pToday);
    // An empty serial, since no slot has a station yet.
    m_pToday->refresh(QString());
    connect(m_pSlots, &VYRAutoTestSlots::selectedChanged, this, &VYRAutoTestTab::onSlotSelected);
    connect(m_pSlots, &VYRAutoTestSlots::serialEntered, this, &VYRAutoTestTab::pair);
    connect(m_pSlots, &VYRAutoTestSlots::stateChanged, this, &VYRAutoTestTab::onSlotStateChanged);
    connect(m_pSlots, &VYRAutoTestSlots::finished, this, &VYRAutoTestTab::onSlotFinished);
    connect(connectButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onTestStationConnectClicked);
    connect(connectAllButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onConnectAllClicked);
    connect(testButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onVYRTestClicked);
    connect(reportButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onSaveReportClicked);
    connect(stopButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onStopClicked);
    // The field loses its focus, and says so, while the tab is being destroyed: the handler
    // reaches only the field itself.
    QLineEdit* pOperator = operatorEdit();
    pOperator->setText(VYRTestOperator::stored());
    connect(pOperator, &QLineEdit::editingFinished, pOperator,
            [pOperator] { VYRTestOperator::store(pOperator->text()); });
    // Buttons are updated after the watchers start, so their first state matches the lists as
    // bound.
    watchDevices();
    updateButtons();
}

VYRAutoTestTab::~VYRAutoTestTab() = default;

void VYRAutoTestTab::watchDevices()
{
    m_pStationHolder->watch(std::make_shared<VYRTestStationFilter>(), DeviceWatcher::DefaultIntervalMs);
    m_pDutHolder->watch(std::make_shared<VYRTestFilter>(), DeviceWatcher::DefaultIntervalMs);
    VYRDeviceCombo::bind(stationList(), m_pStationHolder);
    VYRDeviceCombo::bind(dutList(), m_pDutHolder);
    for (DeviceHolder* pHolder : {m_pStationHolder, m_pDutHolder}) {
        connect(pHolder, &DeviceHolder::devicesChanged, this, &VYRAutoTestTab::onCheckDevices);
        // Started only after devicesChanged is connected, so the first enumeration already refills
        // the lists.
        pHolder->watcher()->start();
    }
    // Choosing a station in the list selects its slot, if it has one.
    connect(stationList(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VYRAutoTestTab::onStationChosen);
}

// --- the slots ---

const QList<VYRAutoTestSlot*>& VYRAutoTestTab::testSlots() const
{
    return m_pSlots->all();
}

VYRAutoTestSlot* VYRAutoTestTab::selectedSlot() const
{
    return m_pSlots->selected();
}

VYRAutoTestSlot* VYRAutoTestTab::slotOf(const QString& stationSerial) const
{
    return m_pSlots->of(stationSerial);
}

void VYRAutoTestTab::selectSlot(VYRAutoTestSlot* pSlot)
{
    m_pSlots->select(pSlot);
}

void VYRAutoTestTab::onSlotSelected()
{
    // The station list follows the slot chosen.
    const QString serial = selectedSlot()->stationSerial();
    if (!serial.isEmpty())
        m_pStationHolder->select(serial);
    VYRDeviceCombo::fill(stationList(), *m_pStationHolder, m_pSlots->connectedStations());
    m_pToday->refresh(selectedStationSerial());
    updateButtons();
}

void VYRAutoTestTab::onStationChosen()
{
    // A station without a slot changes no selection; only the buttons follow, so Connect becomes
    // available for it.
    if (VYRAutoTestSlot* pSlot = slotOf(m_pStationHolder->selection()))
        m_pSlots->select(pSlot);
    updateButtons();
}

QString VYRAutoTestTab::selectedStationSerial() const
{
    // A slot whose station is lost keeps its serial, but the day line gets an empty one for it.
    return selectedSlot()->isConnected() ? selectedSlot()->stationSerial() : QString();
}

// --- the selected slot ---

VYRTestRun::ILogger& VYRAutoTestTab::relay()
{
    return selectedSlot()->relay();
}

QTextEdit* VYRAutoTestTab::log() const
{
    return selectedSlot()->log();
}

const QList<Plot*>& VYRAutoTestTab::plots() const
{
    return selectedSlot()->plots();
}

std::shared_ptr<VYRTestStation> VYRAutoTestTab::station() const
{
    return selectedSlot()->station();
}

const VYRTestReport& VYRAutoTestTab::report() const
{
    return selectedSlot()->report();
}

QStringList VYRAutoTestTab::warningTexts() const
{
    return selectedSlot()->warningTexts();
}

QStringList VYRAutoTestTab::logHtml() const
{
    return selectedSlot()->logHtml();
}

bool VYRAutoTestTab::saveReport(const QString& fileName, QString* pError) const
{
    return selectedSlot()->saveReport(fileName, pError);
}

bool VYRAutoTestTab::isRunning() const
{
    return m_pSlots->isRunning();
}

void VYRAutoTestTab::stopAndWait()
{
    m_pSlots->stopAndWait();
}

// --- the widgets ---

QComboBox* VYRAutoTestTab::stationList() const
{
    return m_pLayout->stationList();
}

QComboBox* VYRAutoTestTab::dutList() const
{
    return m_pLayout->dutList();
}

QPushButton* VYRAutoTestTab::connectButton() const
{
    return m_pLayout->connectButton();
}

QPushButton* VYRAutoTestTab::connectAllButton() const
{
    return m_pLayout->connectAllButton();
}

QPushButton* VYRAutoTestTab::testButton() const
{
    return m_pLayout->testButton();
}

QPushButton* VYRAutoTestTab::reportButton() const
{
    return m_pLayout->reportButton();
}

QPushButton* VYRAutoTestTab::stopButton() const
{
    return m_pLayout->stopButton();
}

QLineEdit* VYRAutoTestTab::operatorEdit() const
{
    return m_pLayout->operatorEdit();
}

void VYRAutoTestTab::keyPressEvent(QKeyEvent* pEvent)
{
    // Refresh only rescales the selected slot's plots and is not passed on; every other key goes
    // to QWidget.
    if (pEvent->matches(QKeySequence::Refresh)) {
        selectedSlot()->rescalePlots();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

// --- stations ---

void VYRAutoTestTab::onTestStationConnectClicked()
{
    VYRAutoTestSlot* pSlot = slotOf(m_pStationHolder->selection());
    // The Connect button toggles: a listed station whose slot is connected is disconnected
    // instead.
    if (pSlot && pSlot->isConnected()) {
        if (pSlot->isRunning()) {
            VYRMessageBox::critical(this, tr("Disconnect"), tr("Test station is busy with a test run!"));
            return;
        }
        disconnectStation(pSlot);
        return;
    }
    const std::shared_ptr<Device> pDevice = m_pStationHolder->selectedDevice();
    // Nothing is chosen in the station list, so there is nothing to connect.
    if (!pDevice)
        return;
    const DeviceResult result = connectStation(pDevice);
    if (!result.isOk())
        VYRMessageBox::critical(this, tr("Error connecting"), result.message());
}

void VYRAutoTestTab::onConnectAllClicked()
{
    QStringList failures;
    for (const std::shared_ptr<Device>& pDevice : m_pStationHolder->devices()) {
        const VYRAutoTestSlot* pSlot = slotOf(pDevice->serialNumber());
        // Stations already connected are skipped, so pressing Connect all twice connects nothing
        // new the second time.
        if (pSlot && pSlot->isConnected())
            continue;
        const DeviceResult result = connectStation(pDevice);
        if (!result.isOk())
            failures << pDevice->serialNumber() + QStringLiteral(": ") + result.message();
    }
    // connectStation selects each slot it connects; the selection is then put back on the first
    // slot, which always exists.
    m_pSlots->select(m_pSlots->all().first());
    if (!failures.isEmpty())
        VYRMessageBox::critical(this, tr("Error connecting"), failures.join(QLatin1Char('\n')));
}

DeviceResult VYRAutoTestTab::connectStation(const std::shared_ptr<Device>& pDevice)
{
    VYRAutoTestSlot* pSlot = slotOf(pDevice->serialNumber());
    if (!pSlot)
        pSlot = m_pSlots->standIn();
    const bool added = !pSlot;
    if (added) {
        // With MaxSlots (8) slots present and none free, a ninth station is refused before any
        // slot is added.
        if (m_pSlots->all().size() >= MaxSlots)
            return DeviceResult(tr("At most %1 test stations can be connected at once.").arg(MaxSlots));
        pSlot = m_pSlots->add();
    }
    const DeviceResult result = pSlot->connectStation(pDevice);
    if (!result.isOk()) {
        // Only a slot added for this attempt is removed again; a reused slot stays as it was.
        if (added)
            m_pSlots->remove(pSlot);
        return result;
    }
    m_pSlots->select(pSlot);
    return result;
}

void VYRAutoTestTab::disconnectStation(VYRAutoTestSlot* pSlot)
{
    // The last slot stays, with its record and log, as the stand-in.
    if (m_pSlots->all().size() > 1)
        m_pSlots->remove(pSlot);
    else
        pSlot->releaseStation();
    VYRDeviceCombo::fill(stationList(), *m_pStationHolder, m_pSlots->connectedStations());
    m_pToday->refresh(selectedStationSerial());
    updateButtons();
}

// --- units ---

void VYRAutoTestTab::onVYRTestClicked()
{
    const std::shared_ptr<Device> pDut = m_pDutHolder->selectedDevice();
    // These checks mirror the Test button's enabled state, in case the press arrives after the
    // state changed.
    if (!pDut || !selectedSlot()->isConnected() || selectedSlot()->isRunning())
        return;
    pair(selectedSlot(), pDut->serialNumber());
}

void VYRAutoTestTab::pair(VYRAutoTestSlot* pSlot, const QString& serialNumber)
{
    if (!pSlot->isConnected()) {
        pSlot->refuse(tr("Connect a test station to this slot first."));
        return;
    }
    if (pSlot->isRunning()) {
        pSlot->refuse(tr("This slot is still testing %1: wait for its verdict or press Stop.")
                          .arg(pSlot->unitSerial()));
        return;
    }
    // The unit list is refreshed first, so a unit plugged in just before scanning can be found.
    checkDutsNow();
    QString refusal;
    // The slot itself is excluded, so only units on other slots are passed along with the device
    // list.
    const std::shared_ptr<Device> pDut = VYRAutoTestPairing::find(serialNumber, m_pDutHolder->devices(),
                                                                  m_pSlots->unitsInTest(pSlot), &refusal);
    if (!pDut) {
        pSlot->refuse(refusal);
        return;
    }
    // The operator's name is trimmed, and the calibration time belongs to this slot's station.
    pSlot->start(pDut, operatorEdit()->text().trimmed(), m_pToday->calibratedAt(pSlot->stationSerial()));
}

void VYRAutoTestTab::checkDutsNow()
{
    DeviceWatcher* pWatcher = m_pDutHolder->watcher();
    // The earlier paused state is restored after the check, so a pause held for running slots
    // stays in force.
    const bool paused = pWatcher->isPaused();
    pWatcher->setPaused(false);
    pWatcher->check();
    pWatcher->setPaused(paused);
}

void VYRAutoTestTab::onSlotStateChanged()
{
    // One running slot is enough to pause both watchers; they resume only once no slot runs.
    pauseWatchers(isRunning());
    VYRDeviceCombo::fill(stationList(), *m_pStationHolder, m_pSlots->connectedStations());
    updateButtons();
}

void VYRAutoTestTab::onSlotFinished(VYRAutoTestSlot* pSlot)
{
    // The day line keeps to the selected slot's station.
    m_pToday->recordRun(pSlot->report().toJson(), selectedStationSerial());
}

void VYRAutoTestTab::onCheckDevices()
{
    VYRDeviceCombo::fill(stationList(), *m_pStationHolder, m_pSlots->connectedStations());
    VYRDeviceCombo::fill(dutList(), *m_pDutHolder, QString());
    updateButtons();
}

void VYRAutoTestTab::pauseWatchers(bool paused)
{
    m_pStationHolder->watcher()->setPaused(paused);
    m_pDutHolder->watcher()->setPaused(paused);
}

void VYRAutoTestTab::updateButtons()
{
    // The Connect button acts on the station shown in the list, which need not be the selected
    // slot's.
    const VYRAutoTestSlot* pListed = slotOf(m_pStationHolder->selection());
    const bool listedConnected = pListed && pListed->isConnected();
    connectButton()->setText(listedConnected ? tr("Disconnect") : tr("Connect"));
    // The station cannot be let go while a run drives it: Stop ends the run first.
    connectButton()->setEnabled(listedConnected ? !pListed->isRunning() : stationList()->currentIndex() >= 0);
    bool unconnected = false;
    // Connect all is enabled when any listed station has no slot or a slot that is not connected;
    // with no stations listed it stays disabled.
    for (const std::shared_ptr<Device>& pDevice : m_pStationHolder->devices()) {
        const VYRAutoTestSlot* pSlot = slotOf(pDevice->serialNumber());
        unconnected = unconnected || !pSlot || !pSlot->isConnected();
    }
    connectAllButton()->setEnabled(unconnected);
    const VYRAutoTestSlot* pSlot = selectedSlot();
    const bool running = pSlot->isRunning();
    testButton()->setEnabled(pSlot->isConnected() && !running && dutList()->currentIndex() >= 0);
    // Stop is disabled again once a stop has been requested, until the run ends.
    stopButton()->setEnabled(running && !pSlot->stopRequested());
    // A report can be saved only after a run finished and while none is going.
    reportButton()->setEnabled(!running && pSlot->report().finished);
}

void VYRAutoTestTab::onStopClicked()
{
    selectedSlot()->requestStop();
}

void VYRAutoTestTab::onSaveReportClicked()
{
    selectedSlot()->askAndSaveReport(this);
}
