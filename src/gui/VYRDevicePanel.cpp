#include "gui/VYRDevicePanel.h"

#include "device/DeviceConnector.h"
#include "device/DeviceWatcher.h"
#include "gui/VYRBatchGuard.h"
#include "gui/VYRMessageBox.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString informationRow(const QString& title, const QString& value)
{
    return QStringLiteral("<tr><td><b>&nbsp;&nbsp;%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
        .arg(title, value.toHtmlEscaped());
}
} // namespace

VYRDevicePanel::VYRDevicePanel(QWidget* parent, std::shared_ptr<const VYRSession> session)
    : QWidget(parent)
    , m_pSession(std::move(session))
{
    Q_ASSERT(m_pSession);
    m_pStatusLabel = new QLabel(tr("No devices available"), this);
    m_pConnectButton = new QPushButton(tr("Connect"), this);
    m_pConnectButton->setEnabled(false);
    connect(m_pConnectButton, &QPushButton::pressed, this, &VYRDevicePanel::onConnectClicked);
    m_pInformationLabel = new QLabel(this);
    m_pInformationLabel->setTextFormat(Qt::RichText);

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pStatusLabel);
    pRow->addWidget(m_pConnectButton);
    pRow->addStretch();
    auto* pColumn = new QVBoxLayout(this);
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->addLayout(pRow);
    pColumn->addSpacing(5);
    pColumn->addWidget(m_pInformationLabel);

    m_pWatcher = new DeviceWatcher(m_pSession->deviceFilter(), CheckIntervalMs, this);
    connect(m_pWatcher, &DeviceWatcher::devicesChanged, this, &VYRDevicePanel::updateDeviceStatus);
    connect(m_pWatcher, &DeviceWatcher::instrumentLost, this, &VYRDevicePanel::onDeviceLost);
    m_pWatcher->start();
}

VYRDevicePanel::~VYRDevicePanel()
{
    m_pWatcher->stop();
    m_pWatcher->hold(nullptr);
    if (m_pDevice && m_pDevice->isConnected())
        m_pDevice->disconnect();
    m_pDevice.reset();
}

USBDeviceList::DeviceList VYRDevicePanel::devices() const
{
    return m_pWatcher->devices();
}

void VYRDevicePanel::setTransferring(bool transferring)
{
    m_pWatcher->setPaused(transferring);
}

void VYRDevicePanel::updateDeviceStatus()
{
    if (devices().isEmpty()) {
        m_pStatusLabel->setText(tr("No devices available"));
        m_pConnectButton->setEnabled(false);
        return;
    }
    m_pConnectButton->setEnabled(true);
    m_pStatusLabel->setText(m_pDevice ? tr("Device connected") : tr("Devices available"));
}

void VYRDevicePanel::onDeviceLost()
{
    emit deviceDisconnected();
    dropDevice();
    updateDeviceStatus();
}

void VYRDevicePanel::onConnectClicked()
{
    if (m_pDevice)
        disconnectDevice();
    else if (!devices().isEmpty() && !VYRBatchGuard::refuse(this, tr("Connecting a device")))
        connectDevice();
}

void VYRDevicePanel::disconnectDevice()
{
    m_pDevice->disconnect();
    emit deviceDisconnected();
    dropDevice();
    updateDeviceStatus();
}

void VYRDevicePanel::connectDevice()
{
    std::shared_ptr<VYRDevice> pDevice;
    const DeviceResult result =
        m_pSession->connectDevice(devices().first(), DeviceConnector::KeepProtocolsStopped, pDevice);
    if (!result.isOk()) {
        VYRMessageBox::critical(this, QStringLiteral("Error connecting"), result.message());
        return;
    }
    m_pDevice = pDevice;
    m_pWatcher->hold(pDevice);
    emit deviceConnected(pDevice);
    showDeviceInformation();
    m_pConnectButton->setText(QStringLiteral("Disconnect"));
    updateDeviceStatus();
}

void VYRDevicePanel::showDeviceInformation()
{
    const FirmwareVersion firmware = m_pDevice->firmwareVersion();
    const QDate date = m_pDevice->manufactureDate();
    QString text = QStringLiteral("<table width=0>");
    text += informationRow(QStringLiteral("Serial number"), m_pDevice->serialNumber().fullText());
    text += informationRow(QStringLiteral("Firmware version"), firmware.text());
    text += informationRow(QStringLiteral("Firmware date"),
                           QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year()));
    text += QStringLiteral("</table>");
    m_pInformationLabel->setText(text);
}

void VYRDevicePanel::dropDevice()
{
    m_pWatcher->hold(nullptr);
    m_pDevice.reset();
    m_pInformationLabel->clear();
    m_pConnectButton->setText(tr("Connect"));
}
