#pragma once

#include <QCoreApplication>
#include <memory>

class Device;
class DeviceHolder;
class QComboBox;
class QGridLayout;
class QPushButton;
class QWidget;

// A "Connect"/"Disconnect" button beside a combo box of a holder's devices, the list's label
// above them, the entry of the connected device marked "(Connected)".
class VYRInstrumentSelector
{
    Q_DECLARE_TR_FUNCTIONS(VYRInstrumentSelector)

public:
    VYRInstrumentSelector(QWidget* parent, const QString& listLabel, DeviceHolder* holder);

    QGridLayout* layout() const { return m_pLayout; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QComboBox* combo() const { return m_pCombo; }

    // Refills the combo box from the holder; the selection stays on its serial number.
    void showDevices();
    // The chosen device while it is listed, or none.
    std::shared_ptr<Device> selectedDevice() const;
    void setConnected(bool connected);

private:
    DeviceHolder* m_pHolder;
    QGridLayout* m_pLayout;
    QPushButton* m_pConnectButton;
    QComboBox* m_pCombo;
};
