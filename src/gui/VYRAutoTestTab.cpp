#include "gui/VYRAutoTestTab.h"

#include "device/DeviceConnector.h"
#include "device/DeviceHolder.h"
#include "device/DeviceWatcher.h"
#include "gui/VYRAutoTestLayout.h"
#include "gui/VYRAutoTestLog.h"
#include "gui/VYRAutoTestPlots.h"
#include "gui/VYRDeviceCombo.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRResultsTodayLine.h"
#include "gui/VYRTestLogEvent.h"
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
#include <QTextEdit>

VYRAutoTestTab::VYRAutoTestTab(QWidget* parent)
    : QWidget(parent)
    , m_pStationHolder(new DeviceHolder(tr("Auto Test tab"), this))
    , m_pDutHolder(new DeviceHolder(tr("Auto Test tab"), this))
    , m_pLog(std::make_unique<VYRAutoTestLog>(this))
    , m_pPlots(std::make_unique<VYRAutoTestPlots>(this))
    , m_pLayout(std::make_unique<VYRAutoTestLayout>(this, m_pLog->widget(), m_pPlots->widget()))
    , m_pToday(new VYRResultsTodayLine(this))
    , m_relay(this)
{
    layout()->addWidget(m_pToday);
    m_pToday->refresh(QString());
    connect(connectButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onTestStationConnectClicked);
    connect(testButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onVYRTestClicked);
    connect(reportButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onSaveReportClicked);
    connect(stopButton(), &QPushButton::pressed, this, &VYRAutoTestTab::onStopClicked);
    // The field loses its focus, and says so, while the tab is being destroyed: the handler
    // reaches only the field itself.
    QLineEdit* pOperator = operatorEdit();
    pOperator->setText(VYRTestOperator::stored());
    connect(pOperator, &QLineEdit::editingFinished, pOperator,
            [pOperator] { VYRTestOperator::store(pOperator->text()); });
    watchDevices();
    updateButtons();
}

VYRAutoTestTab::~VYRAutoTestTab()
{
    // The run posts to this tab until it ends.
    if (m_pRun)
        m_pRun->wait();
    m_pStationHolder->release();
}

void VYRAutoTestTab::watchDevices()
{
    m_pStationHolder->watch(std::make_shared<VYRTestStationFilter>(), DeviceWatcher::DefaultIntervalMs);
    m_pDutHolder->watch(std::make_shared<VYRTestFilter>(), DeviceWatcher::DefaultIntervalMs);
    VYRDeviceCombo::bind(stationList(), m_pStationHolder);
    VYRDeviceCombo::bind(dutList(), m_pDutHolder);
    for (DeviceHolder* pHolder : {m_pStationHolder, m_pDutHolder}) {
        connect(pHolder, &DeviceHolder::devicesChanged, this, &VYRAutoTestTab::onCheckDevices);
        pHolder->watcher()->start();
    }
    connect(m_pStationHolder, &DeviceHolder::lost, this, &VYRAutoTestTab::onStationLost);
}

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

QTextEdit* VYRAutoTestTab::log() const
{
    return m_pLog->widget();
}

const QList<Plot*>& VYRAutoTestTab::plots() const
{
    return m_pPlots->plots();
}

std::shared_ptr<VYRTestStation> VYRAutoTestTab::station() const
{
    return m_pStationHolder->instrumentAs<VYRTestStation>();
}

QStringList VYRAutoTestTab::warningTexts() const
{
    return m_pLog->warningTexts();
}

QStringList VYRAutoTestTab::logHtml() const
{
    return m_pLog->html();
}

bool VYRAutoTestTab::isRunning() const
{
    return m_pRun && m_pRun->isRunning();
}

// --- events (GUI thread) ---

void VYRAutoTestTab::customEvent(QEvent* pEvent)
{
    auto* pLogEvent = dynamic_cast<VYRTestLogEvent*>(pEvent);
    Q_ASSERT(pLogEvent);
    if (!pLogEvent)
        return;
    const VYRTestLogEvent& event = *pLogEvent;
    m_report.add(event);
    switch (int(event.type())) {
    case VYRTestLogEvent::TestStarted:
        m_pLog->started();
        break;
    case VYRTestLogEvent::TestFinished:
        handleFinished(event);
        break;
    case VYRTestLogEvent::GroupStarted:
        m_pLog->group(event.text());
        break;
    case VYRTestLogEvent::StationStep:
    case VYRTestLogEvent::DutStep:
        m_pLog->step(event.type() == QEvent::Type(VYRTestLogEvent::StationStep), event.text(),
                     event.result());
        break;
    case VYRTestLogEvent::CheckDone:
        m_pLog->check(event.number(), event.text(), event.result());
        break;
    default:
        m_pPlots->show(event);
        break;
    }
}

void VYRAutoTestTab::handleFinished(const VYRTestLogEvent& event)
{
    m_pLog->finished(event.result(), event.number());
    // The run has ended; the station may have gone with it, which the next check finds.
    if (m_pRun)
        takeRecord();
    else
        m_report.finish(event, stationSerial());
    pauseWatchers(false);
    updateButtons();
    m_pToday->recordRun(m_report.record().toJson(), stationSerial());
}

void VYRAutoTestTab::takeRecord()
{
    m_pRun->wait();
    m_report.setRecord(m_pRun->report());
    const VYRTestReport& record = m_report.record();
    m_pLog->outcome(record.outcome, record.passed() ? QString() : record.result.message());
}

void VYRAutoTestTab::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->matches(QKeySequence::Refresh)) {
        m_pPlots->rescale();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

// --- slots ---

void VYRAutoTestTab::onTestStationConnectClicked()
{
    if (m_pStationHolder->isConnected()) {
        if (isRunning()) {
            VYRMessageBox::critical(this, tr("Disconnect"), tr("Test station is busy with a test run!"));
            return;
        }
        m_pStationHolder->release();
        showStationConnected(false);
        return;
    }
    const std::shared_ptr<Device> pDevice = m_pStationHolder->selectedDevice();
    if (!pDevice)
        return;
    // The station's stream packets arrive on its protocol's own thread.
    const DeviceResult result =
        m_pStationHolder->connect(pDevice, VYRTestStation::connector(DeviceConnector::StartProtocols));
    if (!result.isOk()) {
        VYRMessageBox::critical(this, tr("Error connecting"), result.message());
        return;
    }
    showStationConnected(true);
}

void VYRAutoTestTab::showStationConnected(bool connected)
{
    connectButton()->setText(connected ? tr("Disconnect") : tr("Connect"));
    VYRDeviceCombo::fill(stationList(), *m_pStationHolder, stationSerial());
    updateButtons();
    m_pToday->refresh(stationSerial());
}

void VYRAutoTestTab::onStationLost()
{
    showStationConnected(false);
}

void VYRAutoTestTab::pauseWatchers(bool paused)
{
    m_pStationHolder->watcher()->setPaused(paused);
    m_pDutHolder->watcher()->setPaused(paused);
}

void VYRAutoTestTab::startOver()
{
    m_pLog->clear();
    m_pPlots->clear();
    m_report = VYRAutoTestReport();
}

void VYRAutoTestTab::onVYRTestClicked()
{
    const std::shared_ptr<Device> pDut = m_pDutHolder->selectedDevice();
    if (!pDut || !m_pStationHolder->isConnected() || isRunning())
        return;
    startOver();
    auto pRun = std::make_shared<VYRTestRun>(station(), pDut, &m_relay);
    // A unit another tab holds is not tested: the log says who holds it.
    pRun->record().operatorName = operatorEdit()->text().trimmed();
    pRun->record().setStationCalibratedAt(m_pToday->calibratedAt());
    const DeviceResult claimed = pRun->claimDut(tr("Auto Test tab"));
    if (!claimed.isOk()) {
        m_pLog->notice(claimed.message());
        // The unit was not judged, and the record says so.
        pRun->refuse(claimed);
        m_pRun = pRun;
        takeRecord();
        updateButtons();
        return;
    }
    m_pRun = pRun;
    pauseWatchers(true);
    m_pRun->start();
    updateButtons();
}

void VYRAutoTestTab::onCheckDevices()
{
    VYRDeviceCombo::fill(stationList(), *m_pStationHolder, stationSerial());
    VYRDeviceCombo::fill(dutList(), *m_pDutHolder, QString());
    updateButtons();
}

void VYRAutoTestTab::updateButtons()
{
    const bool running = isRunning();
    const bool connected = m_pStationHolder->isConnected();
    // The station cannot be let go while a run drives it: Stop ends the run first.
    connectButton()->setEnabled(!running && (connected || stationList()->currentIndex() >= 0));
    testButton()->setEnabled(connected && !running && dutList()->currentIndex() >= 0);
    stopButton()->setEnabled(running && !m_pRun->stopRequested());
    reportButton()->setEnabled(!running && m_report.isFinished());
}

QString VYRAutoTestTab::stationSerial() const
{
    return m_pStationHolder->isConnected() ? m_pStationHolder->heldSerial() : QString();
}

bool VYRAutoTestTab::saveReport(const QString& fileName, QString* pError) const
{
    return m_report.save(fileName, m_pLog->html(), m_pPlots->plots(), pError);
}

void VYRAutoTestTab::onStopClicked()
{
    if (!isRunning())
        return;
    m_pRun->requestStop();
    m_pLog->notice(tr("Stopping: the unit leaves its test mode and the supply is switched off"));
    updateButtons();
}

void VYRAutoTestTab::stopAndWait()
{
    if (!isRunning())
        return;
    m_pRun->requestStop();
    m_pRun->wait();
}

void VYRAutoTestTab::onSaveReportClicked()
{
    m_report.askAndSave(this, m_pLog->html(), m_pPlots->plots());
}
