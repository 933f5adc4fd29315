#include "gui/VYRInstrumentSelector.h"

#include "device/DeviceHolder.h"
#include "gui/VYRDeviceCombo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

VYRInstrumentSelector::VYRInstrumentSelector(QWidget* parent, const QString& listLabel, DeviceHolder* holder)
    : m_pHolder(holder)
    , m_pLayout(new QHBoxLayout)
    , m_pConnectButton(new QPushButton(tr("Connect"), parent))
    , m_pCombo(new QComboBox(parent))
{
    m_pCombo->setMinimumContentsLength(24);
    m_pLayout->addWidget(m_pConnectButton);
    m_pLayout->addWidget(new QLabel(listLabel, parent));
    m_pLayout->addWidget(m_pCombo, 1);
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
