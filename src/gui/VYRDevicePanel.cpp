/*
 * Shows the devices a device holder sees, lets the operator pick one when several are attached,
 * and connects or disconnects it with one button. The holder's watcher keeps the list current;
 * list changes refresh the choice and the status row, and a lost device is dropped as if
 * disconnected. Connecting runs in the background with the watcher paused. Afterwards the panel
 * shows serial number, firmware and manufacture date and emits deviceConnected; deviceDisconnected
 * follows each disconnection or loss.
 */
#include "gui/VYRDevicePanel.h"

#include "device/Device.h"
#include "device/DeviceConnector.h"
#include "device/DeviceHolder.h"
#include "device/DeviceWatcher.h"
#include "gui/VYRBackgroundCall.h"
#include "gui/VYRBatchGuard.h"
#include "gui/VYRMessageBox.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString informationRow(const QString& title, const QString& value)
{
    // The title goes in as markup and only the value is escaped, so text from the device cannot
    // break the table.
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
    // Offered when several devices are attached; the first is the default.
    m_pDeviceChoice = new QComboBox(this);
    m_pDeviceChoice->setToolTip(tr("The device \"Connect\" connects"));
    m_pDeviceChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pDeviceChoice->hide();
    m_pConnectButton = new QPushButton(tr("Connect"), this);
    m_pConnectButton->setEnabled(false);
    // Wired to pressed, so the action fires as the button goes down, not on release.
    connect(m_pConnectButton, &QPushButton::pressed, this, &VYRDevicePanel::onConnectClicked);
    m_pInformationLabel = new QLabel(this);
    m_pInformationLabel->setTextFormat(Qt::RichText);

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pStatusLabel);
    pRow->addWidget(m_pDeviceChoice);
    pRow->addWidget(m_pConnectButton);
    pRow->addStretch();
    auto* pColumn = new QVBoxLayout(this);
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->addLayout(pRow);
    pColumn->addSpacing(5);
    pColumn->addWidget(m_pInformationLabel);

    m_pHolder = new DeviceHolder(tr("Programs tab"), this);
    m_pHolder->watch(m_pSession->deviceFilter(), CheckIntervalMs);
    connect(m_pHolder, &DeviceHolder::devicesChanged, this, &VYRDevicePanel::updateDeviceStatus);
    connect(m_pHolder, &DeviceHolder::lost, this, &VYRDevicePanel::onDeviceLost);
    // Started only after the signals are connected, so the first list change reaches the status
    // row.
    watcher()->start();
}

VYRDevicePanel::~VYRDevicePanel()
{
    // The watcher stops before the device is dropped and the holder released, so no check runs on
    // a holder being emptied.
    watcher()->stop();
    m_pDevice.reset();
    m_pHolder->release();
}

DeviceWatcher* VYRDevicePanel::watcher() const
{
    return m_pHolder->watcher();
}

USBDeviceList::DeviceList VYRDevicePanel::devices() const
{
    return m_pHolder->devices();
}

void VYRDevicePanel::setTransferring(bool transferring)
{
    watcher()->setPaused(transferring);
}

// Keeps the chosen device while it stays attached; otherwise the first is chosen again.
void VYRDevicePanel::updateDeviceChoice()
{
    const QString chosen = m_pDeviceChoice->currentData().toString();
    const USBDeviceList::DeviceList list = devices();
    m_pDeviceChoice->clear();
    for (const std::shared_ptr<Device>& pDevice : list)
        m_pDeviceChoice->addItem(
            QStringLiteral("%1  %2").arg(pDevice->serialNumber(), pDevice->description()),
            pDevice->serialNumber());
    // A chosen serial that is no longer in the list gives -1, which becomes 0: the first device.
    m_pDeviceChoice->setCurrentIndex(qMax(0, m_pDeviceChoice->findData(chosen)));
    m_pDeviceChoice->setVisible(list.size() > 1);
    m_pDeviceChoice->setEnabled(!m_pDevice);
}

std::shared_ptr<Device> VYRDevicePanel::chosenDevice() const
{
    const QString chosen = m_pDeviceChoice->currentData().toString();
    const USBDeviceList::DeviceList list = devices();
    for (const std::shared_ptr<Device>& pDevice : list) {
        if (pDevice->serialNumber() == chosen)
            return pDevice;
    }
    // Falls back to the first device when the combo names none of them, for example while it is
    // empty; null when no device is attached.
    return list.isEmpty() ? nullptr : list.first();
}

void VYRDevicePanel::updateDeviceStatus()
{
    updateDeviceChoice();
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
    // Receivers hear of the loss before the device pointer is reset.
    emit deviceDisconnected();
    dropDevice();
    updateDeviceStatus();
}

void VYRDevicePanel::onConnectClicked()
{
    // The same button disconnects while a device is held. Otherwise it connects only when a device
    // is attached and the batch guard does not refuse.
    if (m_pDevice)
        disconnectDevice();
    else if (!devices().isEmpty() && !VYRBatchGuard::refuse(this, tr("Connecting a device")))
        connectDevice();
}

void VYRDevicePanel::disconnectDevice()
{
    m_pHolder->release();
    emit deviceDisconnected();
    dropDevice();
    updateDeviceStatus();
}

void VYRDevicePanel::connectDevice()
{
    const std::shared_ptr<Device> pChosen = chosenDevice();
    if (!pChosen)
        return;
    const DeviceResult result = connectInBackground(pChosen);
    if (!result.isOk()) {
        VYRMessageBox::critical(this, QStringLiteral("Error connecting"), result.message());
        return;
    }
    // The holder owns the connected instrument; the panel keeps its own shared pointer to it.
    const std::shared_ptr<VYRDevice> pDevice = m_pHolder->instrumentAs<VYRDevice>();
    m_pDevice = pDevice;
    emit deviceConnected(pDevice);
    showDeviceInformation();
    m_pConnectButton->setText(QStringLiteral("Disconnect"));
    updateDeviceStatus();
}

// Opening a device waits for its chip and reads its identity: a worker does it while the
// window goes on redrawing. The row says what happens and takes no click meanwhile; the
// device check, which uses the holder too, waits.
DeviceResult VYRDevicePanel::connectInBackground(const std::shared_ptr<Device>& device)
{
    const QString label = tr("Connecting %1…").arg(device->serialNumber());
    const DeviceHolder::Connector connector = m_pSession->connector(DeviceConnector::KeepProtocolsStopped);
    m_pStatusLabel->setText(label);
    m_pConnectButton->setEnabled(false);
    m_pDeviceChoice->setEnabled(false);
    watcher()->setPaused(true);
    DeviceResult result;
    DeviceHolder* pHolder = m_pHolder;
    // The lambda captures locals by reference, which relies on run returning only after the call
    // has finished, as reading result below needs.
    VYRBackgroundCall::run(this, label, [pHolder, &device, &connector, &result] {
        result = pHolder->connect(device, connector);
    });
    // Resumed whether or not connecting succeeded; the caller checks the result.
    watcher()->setPaused(false);
    // The row shows the outcome's state again.
    updateDeviceStatus();
    return result;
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
    m_pHolder->release();
    m_pDevice.reset();
    m_pInformationLabel->clear();
    m_pConnectButton->setText(tr("Connect"));
}
