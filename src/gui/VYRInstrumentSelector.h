#pragma once

#include "device/USBDeviceList.h"

#include <QCoreApplication>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

// A "Connect"/"Disconnect" button beside a labelled combo box of attached devices, the entry
// of the connected device marked "(Connected)".
class VYRInstrumentSelector
{
    Q_DECLARE_TR_FUNCTIONS(VYRInstrumentSelector)

public:
    VYRInstrumentSelector(QWidget* parent, const QString& listLabel);

    QHBoxLayout* layout() const { return m_pLayout; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QComboBox* combo() const { return m_pCombo; }

    // Refills the combo box, keeping the selection where the device is still listed.
    void showDevices(const USBDeviceList::DeviceList& devices, const std::shared_ptr<Device>& connected);
    // The device of the current entry, or none.
    std::shared_ptr<Device> selectedDevice() const;
    void setConnected(bool connected);

private:
    QHBoxLayout* m_pLayout;
    QPushButton* m_pConnectButton;
    QComboBox* m_pCombo;
    USBDeviceList::DeviceList m_devices;
};
