#include "gui/VYRInstrumentSelector.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

VYRInstrumentSelector::VYRInstrumentSelector(QWidget* parent, const QString& listLabel)
    : m_pLayout(new QHBoxLayout)
    , m_pConnectButton(new QPushButton(tr("Connect"), parent))
    , m_pCombo(new QComboBox(parent))
{
    m_pCombo->setMinimumContentsLength(24);
    m_pLayout->addWidget(m_pConnectButton);
    m_pLayout->addWidget(new QLabel(listLabel, parent));
    m_pLayout->addWidget(m_pCombo, 1);
}

void VYRInstrumentSelector::showDevices(const USBDeviceList::DeviceList& devices,
                                        const std::shared_ptr<Device>& connected)
{
    const std::shared_ptr<Device> selected = selectedDevice();
    m_devices = devices;
    m_pCombo->clear();
    int current = 0;
    for (int i = 0; i < devices.size(); ++i) {
        const Device& device = *devices.at(i);
        QString caption = device.serialNumber();
        if (connected && device == *connected) {
            caption += QLatin1Char(' ') + tr("(Connected)");
            current = i;
        } else if (selected && device == *selected && !connected) {
            current = i;
        }
        m_pCombo->addItem(caption);
    }
    if (!devices.isEmpty())
        m_pCombo->setCurrentIndex(current);
}

std::shared_ptr<Device> VYRInstrumentSelector::selectedDevice() const
{
    const int index = m_pCombo->currentIndex();
    if (index < 0 || index >= m_devices.size())
        return nullptr;
    return m_devices.at(index);
}

void VYRInstrumentSelector::setConnected(bool connected)
{
    m_pConnectButton->setText(connected ? tr("Disconnect") : tr("Connect"));
}
