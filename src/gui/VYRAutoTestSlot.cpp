/*
 * Runs one station's test cycle in a card widget. The card holds the station through a
 * DeviceHolder and starts a VYRTestRun for each scanned unit. The run's progress comes back as
 * VYRTestLogEvents that the slot's own relay posts to it. customEvent adds every event to the
 * report and routes it to the log, the plots or handleFinished. handleFinished freezes the time,
 * takes the record, resumes the watcher and shows the verdict. The log and plot widgets live in
 * the tab's stacks, but the slot deletes them, and it waits for its run before it goes.
 */
#include "gui/VYRAutoTestSlot.h"

#include "device/Device.h"
#include "device/DeviceConnector.h"
#include "device/DeviceHolder.h"
#include "device/DeviceWatcher.h"
#include "gui/VYRAutoTestLog.h"
#include "gui/VYRAutoTestPairing.h"
#include "gui/VYRAutoTestPlots.h"
#include "gui/VYRTestLogEvent.h"
#include "gui/VYRVerdictBanner.h"
#include "teststation/VYRDeviceModelName.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationFilter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>
#include <QToolButton>

VYRAutoTestSlot::VYRAutoTestSlot(QWidget* parent, QWidget* logParent, QWidget* plotsParent)
    : QFrame(parent)
    , m_pHolder(new DeviceHolder(tr("Auto Test tab"), this))
    , m_pLog(std::make_unique<VYRAutoTestLog>(logParent))
    , m_pPlots(std::make_unique<VYRAutoTestPlots>(plotsParent))
    , m_relay(this)
{
    // The holder watches only the link of the station it holds: the tab lists the stations.
    m_pHolder->watch(std::make_shared<VYRTestStationFilter>(), DeviceWatcher::DefaultIntervalMs);
    connect(m_pHolder, &DeviceHolder::lost, this, &VYRAutoTestSlot::onLost);
    // Ticks once a second to redraw the elapsed time; it runs only between start() and the finish.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &VYRAutoTestSlot::showProgress);
    buildCard();
    showStation();
    updateStop();
}

VYRAutoTestSlot::~VYRAutoTestSlot()
{
    // The run posts to this object from its own thread, so it has to end before the slot is
    // destroyed.
    if (m_pRun)
        m_pRun->wait();
    m_pHolder->release();
    // These widgets are parented to the tab's stacks, not to the slot, so they would outlive it
    // without these deletes.
    delete m_pLog->widget();
    delete m_pPlots->widget();
}

void VYRAutoTestSlot::buildCard()
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    m_pStationLabel = new QLabel(this);
    m_pStationLabel->setTextFormat(Qt::PlainText);
    QFont bold = m_pStationLabel->font();
    bold.setBold(true);
    m_pStationLabel->setFont(bold);
    // Slots stand four abreast beside the side tab list at the window's smallest size: the
    // labels give way (the station's serial number shows whole in its tooltip), the progress
    // wraps and Stop is a small button.
    m_pStationLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pStationLabel->setMinimumWidth(0);
    m_pStopButton = new QToolButton(this);
    m_pStopButton->setText(tr("Stop"));
    m_pSerialEdit = new QLineEdit(this);
    m_pSerialEdit->setPlaceholderText(tr("Scan the unit's serial number"));
    m_pSerialEdit->setClearButtonEnabled(true);
    // The filter turns focus entering the field into clicked(), so scanning into a slot selects
    // it.
    m_pSerialEdit->installEventFilter(this);
    m_pMessage = new QLabel(this);
    m_pMessage->setTextFormat(Qt::PlainText);
    m_pMessage->setWordWrap(true);
    m_pBanner = new VYRVerdictBanner(this);
    m_pProgress = new QLabel(this);
    m_pProgress->setTextFormat(Qt::PlainText);
    m_pProgress->setWordWrap(true);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(6, 6, 6, 6);
    // The station's serial number has the whole width: its last digits tell the stations apart.
    pLayout->addWidget(m_pStationLabel, 0, 0, 1, 2);
    pLayout->addWidget(m_pSerialEdit, 1, 0, 1, 2);
    pLayout->addWidget(m_pMessage, 2, 0, 1, 2);
    pLayout->addWidget(m_pBanner, 3, 0, 1, 2);
    pLayout->addWidget(m_pProgress, 4, 0);
    pLayout->addWidget(m_pStopButton, 4, 1, Qt::AlignBottom);
    pLayout->setColumnStretch(0, 1);
    pLayout->setRowStretch(3, 1);

    connect(m_pStopButton, &QToolButton::pressed, this, &VYRAutoTestSlot::requestStop);
    connect(m_pSerialEdit, &QLineEdit::returnPressed, this, [this] {
        // The next scan replaces what this one typed.
        const QString serial = m_pSerialEdit->text().trimmed();
        m_pSerialEdit->selectAll();
        // A blank scan emits nothing, but the field is still selected for the next one.
        if (!serial.isEmpty())
            emit serialEntered(serial);
    });
}

// --- the station ---

bool VYRAutoTestSlot::isConnected() const
{
    return m_pHolder->isConnected();
}

std::shared_ptr<VYRTestStation> VYRAutoTestSlot::station() const
{
    return m_pHolder->instrumentAs<VYRTestStation>();
}

DeviceResult VYRAutoTestSlot::connectStation(const std::shared_ptr<Device>& pStation)
{
    // The station's stream packets arrive on its protocol's own thread.
    const DeviceResult result =
        m_pHolder->connect(pStation, VYRTestStation::connector(DeviceConnector::StartProtocols));
    // The serial number is set and watching starts only on success; on failure a serial kept from
    // a lost station stays.
    if (result.isOk()) {
        m_stationSerial = m_pHolder->heldSerial();
        m_pHolder->watcher()->start();
    }
    showStation();
    emit stateChanged();
    return result;
}

void VYRAutoTestSlot::releaseStation()
{
    m_pHolder->watcher()->stop();
    m_pHolder->release();
    m_stationSerial.clear();
    showStation();
    emit stateChanged();
}

void VYRAutoTestSlot::onLost()
{
    // The serial is kept, so the slot stays the one for this station when it comes back; only
    // watching stops.
    m_pHolder->watcher()->stop();
    showStation();
    emit stationLost();
    emit stateChanged();
}

void VYRAutoTestSlot::showStation()
{
    m_pStationLabel->setToolTip(m_stationSerial);
    // No serial shows "No test station", a connected station shows its serial, and a lost one
    // shows its serial with "(not connected)".
    if (m_stationSerial.isEmpty())
        m_pStationLabel->setText(tr("No test station"));
    else if (isConnected())
        m_pStationLabel->setText(m_stationSerial);
    else
        m_pStationLabel->setText(tr("%1 (not connected)").arg(m_stationSerial));
    m_pSerialEdit->setEnabled(isConnected());
    // The waiting text is left alone while a run goes on or a verdict is shown, so the verdict
    // stays up until the next start.
    if (!report().finished && !isRunning())
        m_pBanner->showWaiting(isConnected() ? tr("Scan a unit") : tr("Connect a test station"));
}

// --- the run ---

bool VYRAutoTestSlot::isRunning() const
{
    return m_pRun && m_pRun->isRunning();
}

bool VYRAutoTestSlot::stopRequested() const
{
    return m_pRun && m_pRun->stopRequested();
}

void VYRAutoTestSlot::startOver()
{
    m_pLog->clear();
    m_pPlots->clear();
    m_report = VYRAutoTestReport();
    m_checks = 0;
    // -1 means no frozen time, so showProgress reads the clock again.
    m_elapsedMs = -1;
}

void VYRAutoTestSlot::start(const std::shared_ptr<Device>& pDut, const QString& operatorName,
                            const QDateTime& calibratedAt)
{
    Q_ASSERT(pDut && isConnected() && !isRunning());
    startOver();
    clearMessage();
    m_unitSerial = pDut->serialNumber();
    m_pSerialEdit->setText(m_unitSerial);
    // A total of zero or less leaves "of N" out of the progress text.
    m_checkTotal = VYRTestRun::checkTotal(VYRAutoTestPairing::descriptorOf(m_unitSerial));
    auto pRun = std::make_shared<VYRTestRun>(station(), pDut, &m_relay);
    pRun->record().operatorName = operatorName;
    pRun->record().setStationCalibratedAt(calibratedAt);
    // The run is stored before the claim, so that takeRecord can read the record of a refused run
    // too.
    m_pRun = pRun;
    // A unit another tab holds is not tested: the log says who holds it.
    const DeviceResult claimed = pRun->claimDut(tr("Auto Test tab"));
    if (!claimed.isOk()) {
        m_pLog->notice(claimed.message());
        // The unit was not judged, and the record says so.
        pRun->refuse(claimed);
        // A refused unit starts no clock or tick and leaves the watcher running.
        takeRecord();
        emit stateChanged();
        return;
    }
    // Device checks stay off the bus while the run drives the station.
    m_pHolder->watcher()->setPaused(true);
    m_pBanner->showTesting();
    m_clock.start();
    m_tick.start();
    m_pRun->start();
    // Shows "Check 0 …, 0 s" at once instead of after the first tick.
    showProgress();
    updateStop();
    emit stateChanged();
}

void VYRAutoTestSlot::requestStop()
{
    if (!isRunning() || stopRequested())
        return;
    m_pRun->requestStop();
    m_pLog->notice(tr("Stopping: the unit leaves its test mode and the supply is switched off"));
    updateStop();
    emit stateChanged();
}

void VYRAutoTestSlot::stopAndWait()
{
    if (!isRunning())
        return;
    // Unlike requestStop, this writes no notice and blocks the GUI thread until the run ends.
    m_pRun->requestStop();
    m_pRun->wait();
}

void VYRAutoTestSlot::updateStop()
{
    m_pStopButton->setEnabled(isRunning() && !stopRequested());
}

void VYRAutoTestSlot::refuse(const QString& message)
{
    m_pMessage->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    m_pMessage->setText(message);
    m_pMessage->show();
}

void VYRAutoTestSlot::clearMessage()
{
    m_pMessage->clear();
    m_pMessage->hide();
}

// --- events (GUI thread) ---

void VYRAutoTestSlot::customEvent(QEvent* pEvent)
{
    // The relay posts only VYRTestLogEvents here; any other custom event asserts in debug builds
    // and is dropped otherwise.
    auto* pLogEvent = dynamic_cast<VYRTestLogEvent*>(pEvent);
    Q_ASSERT(pLogEvent);
    if (!pLogEvent)
        return;
    const VYRTestLogEvent& event = *pLogEvent;
    // Every event goes to the record first; the report ignores the types it does not keep.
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
        // One log call serves both step kinds; the flag is true for a station step and false for a
        // unit step.
        m_pLog->step(event.type() == QEvent::Type(VYRTestLogEvent::StationStep), event.text(),
                     event.result());
        break;
    case VYRTestLogEvent::CheckDone:
        m_pLog->check(event.number(), event.text(), event.result());
        // The check's number is taken as the count done: check 7 with a total of 12 shows "Check 7
        // of 12".
        m_checks = event.number();
        showProgress();
        break;
    default:
        // The remaining types are recorded measurements, each shown in the plot of its index.
        m_pPlots->show(event);
        break;
    }
}

void VYRAutoTestSlot::handleFinished(const VYRTestLogEvent& event)
{
    m_pLog->finished(event.result(), event.number());
    m_tick.stop();
    // The elapsed milliseconds from the event now freeze the progress time.
    m_elapsedMs = event.number();
    // The run has ended; the station may have gone with it, which the next check finds.
    if (m_pRun)
        takeRecord();
    else
        m_report.finish(event, isConnected() ? m_stationSerial : QString());
    m_pHolder->watcher()->setPaused(false);
    const VYRTestReport& record = m_report.record();
    m_pBanner->showOutcome(record.outcome, record.failureCheck,
                           record.passed() ? QString() : record.result.message());
    showProgress();
    updateStop();
    emit stateChanged();
    emit finished();
}

void VYRAutoTestSlot::takeRecord()
{
    // Blocks until the run's thread has ended, so the copied record is complete.
    m_pRun->wait();
    m_report.setRecord(m_pRun->report());
    const VYRTestReport& record = m_report.record();
    // A passed record shows no message; any other outcome shows the result's message.
    const QString message = record.passed() ? QString() : record.result.message();
    m_pLog->outcome(record.outcome, message);
    m_pBanner->showOutcome(record.outcome, record.failureCheck, message);
}

void VYRAutoTestSlot::showProgress()
{
    if (m_elapsedMs < 0 && !isRunning()) {
        m_pProgress->clear();
        return;
    }
    // The frozen time wins over the clock; 65400 ms shows "65 s" by integer division.
    const qint64 ms = m_elapsedMs >= 0 ? m_elapsedMs : m_clock.elapsed();
    const QString seconds = QString::number(ms / 1000);
    m_pProgress->setText(m_checkTotal > 0
                             ? tr("Check %1 of %2, %3 s").arg(m_checks).arg(m_checkTotal).arg(seconds)
                             : tr("Check %1, %2 s").arg(m_checks).arg(seconds));
}

// --- what the tab shows of it ---

QTextEdit* VYRAutoTestSlot::log() const
{
    return m_pLog->widget();
}

QStringList VYRAutoTestSlot::logHtml() const
{
    return m_pLog->html();
}

QStringList VYRAutoTestSlot::warningTexts() const
{
    return m_pLog->warningTexts();
}

const QList<Plot*>& VYRAutoTestSlot::plots() const
{
    return m_pPlots->plots();
}

void VYRAutoTestSlot::rescalePlots()
{
    m_pPlots->rescale();
}

QWidget* VYRAutoTestSlot::logWidget() const
{
    return m_pLog->widget();
}

QWidget* VYRAutoTestSlot::plotsWidget() const
{
    return m_pPlots->widget();
}

bool VYRAutoTestSlot::saveReport(const QString& fileName, QString* pError) const
{
    return m_report.save(fileName, m_pLog->html(), m_pPlots->plots(), pError);
}

void VYRAutoTestSlot::askAndSaveReport(QWidget* parent) const
{
    m_report.askAndSave(parent, m_pLog->html(), m_pPlots->plots());
}

// --- selection ---

void VYRAutoTestSlot::setSelected(bool selected)
{
    m_selected = selected;
    // The plots of a slot out of sight keep taking data but are not drawn; update() repaints the
    // highlight frame.
    m_pPlots->setShown(selected);
    update();
}

bool VYRAutoTestSlot::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The event still goes on to the base filter, so the field gets its focus as usual.
    if (pWatched == m_pSerialEdit && pEvent->type() == QEvent::FocusIn)
        emit clicked();
    return QFrame::eventFilter(pWatched, pEvent);
}

void VYRAutoTestSlot::mousePressEvent(QMouseEvent* pEvent)
{
    emit clicked();
    QFrame::mousePressEvent(pEvent);
}

void VYRAutoTestSlot::paintEvent(QPaintEvent* pEvent)
{
    QFrame::paintEvent(pEvent);
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // The 3-pixel pen is centred on the path, so the 1.5 inset keeps the whole frame inside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}
