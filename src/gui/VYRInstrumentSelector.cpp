/*
 * Puts a label, a connect button and a combo box into a grid layout that the caller must install,
 * and lets VYRDeviceCombo keep the combo box in step with the holder. The button text follows
 * setConnected.
 */
#include "gui/VYRInstrumentSelector.h"

#include "device/DeviceHolder.h"
#include "gui/VYRDeviceCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

VYRInstrumentSelector::VYRInstrumentSelector(QWidget* parent, const QString& listLabel, DeviceHolder* holder)
    : m_pHolder(holder)
    , m_pLayout(new QGridLayout)
    , m_pConnectButton(new QPushButton(tr("Connect"), parent))
    , m_pCombo(new QComboBox(parent))
{
    m_pCombo->setMinimumContentsLength(12);
    // The list's label above the button and the list: the column stays narrow.
    m_pLayout->addWidget(new QLabel(listLabel, parent), 0, 0, 1, 2);
    m_pLayout->addWidget(m_pConnectButton, 1, 0);
    m_pLayout->addWidget(m_pCombo, 1, 1);
    m_pLayout->setColumnStretch(1, 1);
    // Wide enough for either text: the list beside it stays in place.
    m_pConnectButton->setMinimumWidth(
        qMax(m_pConnectButton->sizeHint().width(),
             m_pConnectButton->fontMetrics().horizontalAdvance(tr("Disconnect")) +
                 m_pConnectButton->sizeHint().width() -
                 m_pConnectButton->fontMetrics().horizontalAdvance(tr("Connect"))));
    VYRDeviceCombo::bind(m_pCombo, m_pHolder);
}

void VYRInstrumentSelector::showDevices()
{
    VYRDeviceCombo::fill(m_pCombo, *m_pHolder,
                         m_pHolder->isConnected() ? m_pHolder->heldSerial() : QString());
}

std::shared_ptr<Device> VYRInstrumentSelector::selectedDevice() const
{
    return m_pHolder->selectedDevice();
}

void VYRInstrumentSelector::setConnected(bool connected)
{
    m_pConnectButton->setText(connected ? tr("Disconnect") : tr("Connect"));
}
