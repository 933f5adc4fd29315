#include "gui/VYRManualTestTab.h"

#include "device/DeviceSerialNumber.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRMessageBox.h"
#include "vyr/VYRDevice.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
class ProductKeyFilter : public USBDeviceList::IFilter
{
public:
    explicit ProductKeyFilter(QList<QPair<int, int>> keys)
        : m_keys(std::move(keys))
    {
    }
    bool accept(const std::shared_ptr<Device>& pDevice) override
    {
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
    pPanel->setTabStopDistance(pPanel->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28);
    return pPanel;
}
} // namespace

VYRManualTestTab::VYRManualTestTab(QWidget* parent)
    : QWidget(parent)
{
    m_dutList.setFilter(std::make_shared<ProductKeyFilter>(QList<QPair<int, int>>{{51, 2}, {16, 2}}));
    buildLayout();
    connectButtons();
    connect(&m_checkTimer, &QTimer::timeout, this, &VYRManualTestTab::onCheckDevices);
    m_checkTimer.start(CheckIntervalMs);
}

VYRManualTestTab::~VYRManualTestTab()
{
    m_checkTimer.stop();
    m_dut.disconnect();
}

void VYRManualTestTab::buildLayout()
{
    m_pDutSelector = std::make_unique<VYRInstrumentSelector>(this, tr("VYR devices"));
    m_pDutControls = std::make_unique<VYRDutControls>(this, &m_instruction);
    m_pDutStatus = statusPanel(this);

    auto* pDutGroup = new QGroupBox(tr("DUT"), this);
    pDutGroup->setLayout(m_pDutSelector->layout());

    auto* pControls = new QVBoxLayout;
    pControls->addWidget(pDutGroup);
    pControls->addWidget(m_pDutControls->instructionGroup());
    pControls->addWidget(m_pDutControls->actionGroup());
    pControls->addStretch();

    auto* pLayout = new QHBoxLayout(this);
    pLayout->addLayout(pControls);
    pLayout->addWidget(m_pDutStatus, 1);
}

void VYRManualTestTab::connectButtons()
{
    const auto wire = [this](QPushButton* pButton, void (VYRManualTestTab::*slot)()) {
        connect(pButton, &QPushButton::pressed, this, slot);
    };
    wire(m_pDutSelector->connectButton(), &VYRManualTestTab::onVYRConnectClicked);
    wire(m_pDutControls->playButton(), &VYRManualTestTab::onPlayProgramClicked);
    wire(m_pDutControls->continuityButton(), &VYRManualTestTab::onContinuityClicked);
    wire(m_pDutControls->stopButton(), &VYRManualTestTab::onStopClicked);
    wire(m_pDutControls->brightButton(), &VYRManualTestTab::onBrightClicked);
    wire(m_pDutControls->dimButton(), &VYRManualTestTab::onDimClicked);
}

void VYRManualTestTab::onCheckDevices()
{
    if (m_dut.isConnected() && !m_dut.checkLink())
        showDutConnected();
    refreshDutList();
    refreshDutStatus();
}

void VYRManualTestTab::refreshDutList()
{
    if (m_dutList.update())
        m_pDutSelector->showDevices(m_dutList.devices(),
                                    m_dut.isConnected() ? m_dut.device()->device() : nullptr);
}

void VYRManualTestTab::refreshDutStatus()
{
    if (m_dut.isConnected())
        m_pDutStatus->setPlainText(m_dut.statusText());
}

void VYRManualTestTab::onVYRConnectClicked()
{
    if (m_dut.isConnected()) {
        m_dut.disconnect();
    } else {
        const std::shared_ptr<Device> device = m_pDutSelector->selectedDevice();
        if (!device)
            return;
        const DeviceResult result = m_dut.connect(device);
        if (!result.isOk())
            report(tr("Connect"), result);
    }
    showDutConnected();
    refreshDutStatus();
}

void VYRManualTestTab::showDutConnected()
{
    const bool connected = m_dut.isConnected();
    m_pDutSelector->setConnected(connected);
    m_pDutSelector->showDevices(m_dutList.devices(), connected ? m_dut.device()->device() : nullptr);
    m_pDutControls->setConnected(connected);
    if (!connected)
        m_pDutStatus->clear();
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

void VYRManualTestTab::sendInstruction(int kind, const QString& action)
{
    report(action, m_dut.execute(kind, m_instruction));
}

void VYRManualTestTab::report(const QString& action, const DeviceResult& result)
{
    if (!result.isOk())
        VYRMessageBox::critical(this, action, result.message());
}
