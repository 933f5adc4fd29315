#include "gui/VYRAutoTestTab.h"

#include "device/DeviceConnector.h"
#include "device/DeviceWatcher.h"
#include "gui/Plot.h"
#include "gui/PlotFileWriter.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRTestHtmlReport.h"
#include "gui/VYRTestLogEvent.h"
#include "teststation/VYRTestFilter.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationFilter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString seconds(qint64 ms)
{
    return QString::number(ms * 0.001, 'f', 3);
}

} // namespace

VYRAutoTestTab::VYRAutoTestTab(QWidget* parent)
    : QWidget(parent)
    , m_pStationWatcher(
          new DeviceWatcher(std::make_shared<VYRTestStationFilter>(), DeviceWatcher::DefaultIntervalMs, this))
    , m_pDutWatcher(
          new DeviceWatcher(std::make_shared<VYRTestFilter>(), DeviceWatcher::DefaultIntervalMs, this))
{
    buildLayout();
    for (DeviceWatcher* pWatcher : {m_pStationWatcher, m_pDutWatcher}) {
        connect(pWatcher, &DeviceWatcher::devicesChanged, this, &VYRAutoTestTab::onCheckDevices);
        pWatcher->start();
    }
    connect(m_pStationWatcher, &DeviceWatcher::instrumentLost, this, &VYRAutoTestTab::onStationLost);
    updateButtons();
}

VYRAutoTestTab::~VYRAutoTestTab()
{
    // The run posts to this tab until it ends.
    if (m_pRun)
        m_pRun->wait();
    if (m_pStation)
        m_pStation->disconnect();
}

void VYRAutoTestTab::buildLayout()
{
    m_pStationList = new QComboBox(this);
    m_pConnectButton = new QPushButton(QStringLiteral("Connect"), this);
    m_pDutList = new QComboBox(this);
    m_pTestButton = new QPushButton(QStringLiteral("Test"), this);
    m_pReportButton = new QPushButton(tr("Save report…"), this);
    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    for (QComboBox* pCombo : {m_pStationList, m_pDutList})
        pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* pSelectors = new QGridLayout;
    pSelectors->addWidget(new QLabel(QStringLiteral("Test stations"), this), 0, 0);
    pSelectors->addWidget(m_pStationList, 0, 1);
    pSelectors->addWidget(m_pConnectButton, 0, 2);
    pSelectors->addWidget(new QLabel(QStringLiteral("VYR devices"), this), 1, 0);
    pSelectors->addWidget(m_pDutList, 1, 1);
    pSelectors->addWidget(m_pTestButton, 1, 2);
    pSelectors->addWidget(m_pReportButton, 1, 3);
    pSelectors->setColumnStretch(4, 1);

    auto* pSplitter = new QSplitter(Qt::Horizontal, this);
    pSplitter->addWidget(m_pLog);
    pSplitter->addWidget(buildPlots());
    pSplitter->setStretchFactor(0, 1);
    pSplitter->setStretchFactor(1, 1);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pSelectors);
    pLayout->addWidget(pSplitter, 1);

    connect(m_pConnectButton, &QPushButton::pressed, this, &VYRAutoTestTab::onTestStationConnectClicked);
    connect(m_pTestButton, &QPushButton::pressed, this, &VYRAutoTestTab::onVYRTestClicked);
    connect(m_pReportButton, &QPushButton::pressed, this, &VYRAutoTestTab::onSaveReportClicked);
}

QWidget* VYRAutoTestTab::buildPlots()
{
    auto* pArea = new QScrollArea(this);
    auto* pHolder = new QWidget(pArea);
    auto* pGrid = new QGridLayout(pHolder);
    for (int i = 0; i < VYRTestRun::PlotCount; ++i) {
        const VYRTestRun::PlotInfo info = VYRTestRun::plotInfo(i);
        auto* pPlot = new Plot(pHolder);
        pPlot->setTitle(info.title);
        pPlot->setKeyLabel(info.timeAxis);
        pPlot->setValueLabel(info.valueAxis);
        pPlot->addSeries(info.title, info.valueAxis.section(QLatin1Char('['), 1).chopped(1));
        pPlot->widget()->setMinimumSize(260, 180);
        pPlot->rescale();
        pGrid->addWidget(pPlot->widget(), i / 2, i % 2);
        m_plots.append(pPlot);
    }
    pArea->setWidget(pHolder);
    pArea->setWidgetResizable(true);
    return pArea;
}

bool VYRAutoTestTab::isRunning() const
{
    return m_pRun && m_pRun->isRunning();
}

// --- logger (test thread) ---

void VYRAutoTestTab::post(VYRTestLogEvent* pEvent)
{
    QCoreApplication::postEvent(this, pEvent);
}

void VYRAutoTestTab::testStarted()
{
    post(new VYRTestLogEvent(VYRTestLogEvent::TestStarted));
}

void VYRAutoTestTab::testFinished(const DeviceResult& result, qint32 elapsedMs)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::TestFinished, QString(), result, elapsedMs));
}

void VYRAutoTestTab::groupStarted(const QString& title)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::GroupStarted, title));
}

void VYRAutoTestTab::stationStep(const QString& text, const DeviceResult& result)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::StationStep, text, result));
}

void VYRAutoTestTab::dutStep(const QString& text, const DeviceResult& result)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::DutStep, text, result));
}

void VYRAutoTestTab::checkDone(int number, const QString& text, const DeviceResult& result)
{
    post(new VYRTestLogEvent(VYRTestLogEvent::CheckDone, text, result, number));
}

void VYRAutoTestTab::waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform)
{
    post(new VYRTestLogEvent(plotIndex, waveform));
}

void VYRAutoTestTab::rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple)
{
    post(new VYRTestLogEvent(plotIndex, ripple));
}

void VYRAutoTestTab::frequencyRecorded(int plotIndex, const VYRTestStationFrequency& frequency)
{
    post(new VYRTestLogEvent(plotIndex, frequency));
}

// --- events (GUI thread) ---

void VYRAutoTestTab::appendLog(const QString& html)
{
    m_logHtml << html;
    m_pLog->append(html);
}

void VYRAutoTestTab::customEvent(QEvent* pEvent)
{
    auto* pLogEvent = dynamic_cast<VYRTestLogEvent*>(pEvent);
    Q_ASSERT(pLogEvent);
    if (!pLogEvent)
        return;
    const VYRTestLogEvent& event = *pLogEvent;
    const DeviceResult result = event.result();
    const QString text = escaped(event.text());
    const QString message = escaped(result.message());
    switch (int(event.type())) {
    case VYRTestLogEvent::TestStarted:
        m_startedMs = QDateTime::currentMSecsSinceEpoch();
        m_report.start(QDateTime::currentDateTime());
        appendLog(QStringLiteral("<font color=\"blue\"><b>Testing started</b></font><br>"));
        break;
    case VYRTestLogEvent::TestFinished:
        handleFinished(event);
        break;
    case VYRTestLogEvent::GroupStarted:
        m_report.add(VYRTestReport::Kind::Group, event.text());
        appendLog(QStringLiteral("<br><font color=\"blue\"><b>%1</b></font>").arg(text));
        break;
    case VYRTestLogEvent::StationStep:
    case VYRTestLogEvent::DutStep: {
        const bool station = event.type() == QEvent::Type(VYRTestLogEvent::StationStep);
        m_report.add(station ? VYRTestReport::Kind::Station : VYRTestReport::Kind::Dut, event.text(), result);
        const QString who = station ? QStringLiteral("Test station") : QStringLiteral("DUT");
        appendLog(result.isError()
                      ? QStringLiteral("<font color=\"red\">%1: %2 - %3</font>").arg(who, text, message)
                      : QStringLiteral("%1: %2").arg(who, text));
        break;
    }
    case VYRTestLogEvent::CheckDone:
        m_report.add(VYRTestReport::Kind::Check, event.text(), result, event.number());
        if (result.isOk()) {
            appendLog(QStringLiteral("<font color=\"green\">Test <b>%1</b>: %2</font>")
                          .arg(event.number())
                          .arg(text));
        } else if (result.isWarning()) {
            m_warnings << event.text();
            appendLog(QStringLiteral("<font color=\"coral\">Test <b>%1</b>: %2</font>")
                          .arg(event.number())
                          .arg(text));
        } else {
            appendLog(QStringLiteral("<font color=\"red\">Test <b>%1</b>: %2 - %3</font>")
                          .arg(event.number())
                          .arg(text, message));
        }
        break;
    default:
        handleRecord(event);
        break;
    }
}

void VYRAutoTestTab::handleFinished(const VYRTestLogEvent& event)
{
    const DeviceResult result = event.result();
    if (m_pRun) {
        const VYRTestRun::DutIdentity identity = m_pRun->dutIdentity();
        m_report.deviceSerial = identity.serialNumber;
        m_report.deviceModel = identity.modelName;
        m_report.deviceFirmware =
            QStringLiteral("%1.%2").arg(identity.firmware.majorVersion).arg(identity.firmware.minorVersion);
    }
    m_report.stationSerial = stationSerial();
    m_report.finish(result, event.number());
    if (result.isError()) {
        appendLog(QStringLiteral("<br><br><font color=\"red\"><b>Testing completed [%1 s] : %2</b></font>")
                      .arg(seconds(event.number()), escaped(result.message())));
    } else {
        QString html =
            QStringLiteral("<br><br><font color=\"green\"><b>Testing completed [%1 s]: OK</b></font>")
                .arg(seconds(event.number()));
        if (!m_warnings.isEmpty()) {
            html += QStringLiteral("<br><font color=\"coral\"><b>Warnings [%1]:</b></font>")
                        .arg(m_warnings.size());
            for (const QString& warning : m_warnings)
                html += QStringLiteral("<br><font color=\"coral\">%1</font>").arg(escaped(warning));
        }
        appendLog(html);
    }
    // The run has ended; the station may have gone with it, which the next check finds.
    if (m_pRun)
        m_pRun->wait();
    pauseWatchers(false);
    updateButtons();
}

void VYRAutoTestTab::handleRecord(const VYRTestLogEvent& event)
{
    const int index = event.number();
    if (index < 0 || index >= m_plots.size())
        return;
    QVector<QPointF> points;
    switch (int(event.type())) {
    case VYRTestLogEvent::WaveformRecorded:
        points = event.waveform().points();
        break;
    case VYRTestLogEvent::RippleRecorded:
        for (double frequency : event.ripple().frequencies())
            points << QPointF(points.size(), frequency / 1000.0);
        break;
    case VYRTestLogEvent::FrequencyRecorded:
        for (double frequency : event.frequency().frequencies())
            points << QPointF(points.size(), frequency);
        break;
    default:
        return;
    }
    m_plots.at(index)->series(0)->setData(points);
    m_plots.at(index)->rescale();
}

void VYRAutoTestTab::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->matches(QKeySequence::Refresh)) {
        for (Plot* pPlot : m_plots)
            pPlot->rescale();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

// --- slots ---

void VYRAutoTestTab::onTestStationConnectClicked()
{
    if (m_pStation) {
        if (isRunning()) {
            VYRMessageBox::critical(this, QStringLiteral("Disconnect"),
                                    QStringLiteral("Test station is busy with a test run!"));
            return;
        }
        m_pStationWatcher->hold(nullptr);
        m_pStation->disconnect();
        m_pStation.reset();
        showStationConnected(false);
        return;
    }
    const int index = m_pStationList->currentIndex();
    const USBDeviceList::DeviceList stations = m_pStationWatcher->devices();
    if (index < 0 || index >= stations.size())
        return;
    auto pStation = std::make_shared<VYRTestStation>();
    // The station's stream packets arrive on its protocol's own thread.
    const DeviceResult result =
        DeviceConnector::connect(*pStation, stations.at(index), DeviceConnector::StartProtocols);
    if (!result.isOk()) {
        VYRMessageBox::critical(this, QStringLiteral("Error connecting"), result.message());
        return;
    }
    m_pStation = pStation;
    m_pStationWatcher->hold(pStation);
    showStationConnected(true);
}

void VYRAutoTestTab::showStationConnected(bool connected)
{
    m_pConnectButton->setText(connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    refill(m_pStationList, m_pStationWatcher->devices(), stationSerial());
    updateButtons();
}

void VYRAutoTestTab::onStationLost()
{
    m_pStation.reset();
    showStationConnected(false);
}

void VYRAutoTestTab::pauseWatchers(bool paused)
{
    m_pStationWatcher->setPaused(paused);
    m_pDutWatcher->setPaused(paused);
}

void VYRAutoTestTab::onVYRTestClicked()
{
    const int index = m_pDutList->currentIndex();
    const USBDeviceList::DeviceList duts = m_pDutWatcher->devices();
    if (index < 0 || index >= duts.size() || !m_pStation || isRunning())
        return;
    m_pLog->clear();
    m_logHtml.clear();
    m_warnings.clear();
    for (Plot* pPlot : m_plots) {
        pPlot->clearData();
        pPlot->rescale();
    }
    pauseWatchers(true);
    m_pRun = std::make_shared<VYRTestRun>(m_pStation, duts.at(index), this);
    m_pRun->start();
    updateButtons();
}

void VYRAutoTestTab::onCheckDevices()
{
    refill(m_pStationList, m_pStationWatcher->devices(), stationSerial());
    refill(m_pDutList, m_pDutWatcher->devices(), QString());
    updateButtons();
}

void VYRAutoTestTab::refill(QComboBox* pCombo, const USBDeviceList::DeviceList& devices,
                            const QString& connectedSerial)
{
    const QString current = pCombo->currentData().toString();
    pCombo->clear();
    for (const std::shared_ptr<Device>& pDevice : devices) {
        const QString serial = pDevice->serialNumber();
        pCombo->addItem(serial == connectedSerial ? serial + QStringLiteral(" (Connected)") : serial, serial);
    }
    const int keep = pCombo->findData(current);
    if (keep >= 0)
        pCombo->setCurrentIndex(keep);
}

void VYRAutoTestTab::updateButtons()
{
    const bool running = isRunning();
    m_pConnectButton->setEnabled(m_pStation || m_pStationList->count() > 0);
    m_pTestButton->setEnabled(m_pStation && !running && m_pDutList->count() > 0);
    m_pReportButton->setEnabled(!running && m_report.finished);
}

QString VYRAutoTestTab::stationSerial() const
{
    return m_pStation && m_pStation->device() ? m_pStation->device()->serialNumber() : QString();
}

bool VYRAutoTestTab::saveReport(const QString& fileName, QString* pError) const
{
    return VYRTestHtmlReport::write(fileName, m_report, m_logHtml, m_plots, pError);
}

void VYRAutoTestTab::onSaveReportClicked()
{
    if (!m_report.finished)
        return;
    PlotFileWriter::askAndWrite(
        this, QStringLiteral("testreport"), tr("Save report"), tr("HTML file (*.html)"),
        QStringLiteral("html"),
        [this](const QString& fileName, QString* pError) { return saveReport(fileName, pError); });
}
