#pragma once

#include "device/DeviceResult.h"
#include "device/USBDeviceList.h"

#include <QWidget>
#include <memory>

class Device;
class DeviceHolder;
class QComboBox;
class DeviceWatcher;
class QLabel;
class QPushButton;
class VYRDevice;
class VYRSession;

// The device row of the programs tab: looks for supported VYR devices once a second through
// its holder, shows whether any is attached, connects the chosen one (the first unless the
// operator picks another; start flag 0) and shows its serial number, firmware version and
// firmware date; notices when it is lost.
class VYRDevicePanel : public QWidget
{
    Q_OBJECT
public:
    static const int CheckIntervalMs = 1000;

    VYRDevicePanel(QWidget* parent, std::shared_ptr<const VYRSession> session);
    // Stops looking for devices and lets the connected one go without telling anyone.
    ~VYRDevicePanel() override;

    USBDeviceList::DeviceList devices() const;
    std::shared_ptr<VYRDevice> device() const { return m_pDevice; }
    DeviceWatcher* watcher() const;
    DeviceHolder& holder() const { return *m_pHolder; }

    QLabel* statusLabel() const { return m_pStatusLabel; }
    // The choice of device, shown while several are attached.
    QComboBox* deviceChoice() const { return m_pDeviceChoice; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QLabel* informationLabel() const { return m_pInformationLabel; }

    void updateDeviceStatus();
    // While a transfer runs, its progress dialog handles events: the device check must not run.
    void setTransferring(bool transferring);

signals:
    void deviceConnected(const std::shared_ptr<VYRDevice>& device);
    // The connected device was let go or lost.
    void deviceDisconnected();

public slots:
    void onConnectClicked();

private slots:
    void onDeviceLost();

private:
    void connectDevice();
    DeviceResult connectInBackground(const std::shared_ptr<Device>& device);
    void disconnectDevice();
    // Forgets the connected device and shows the disconnected state.
    void dropDevice();
    void showDeviceInformation();
    void updateDeviceChoice();
    // The device of the choice; the first when the choice is empty.
    std::shared_ptr<Device> chosenDevice() const;

    std::shared_ptr<const VYRSession> m_pSession;
    DeviceHolder* m_pHolder = nullptr;
    std::shared_ptr<VYRDevice> m_pDevice;
    QLabel* m_pStatusLabel = nullptr;
    QComboBox* m_pDeviceChoice = nullptr;
    QPushButton* m_pConnectButton = nullptr;
    QLabel* m_pInformationLabel = nullptr;
};
