#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <memory>

class QComboBox;
class QPushButton;
class QStackedWidget;
class VYRApplicationRegistry;
class VYRDevice;
class VYRDocument;
class VYRUIConfigurationWidget;
template <class W> class UIWidgetFor;

// The UI tab of one device model: one configuration widget per firmware major version, the
// choice between them, and the upload of the chosen styling into a connected device of the
// model.
class VYRUiTab : public QWidget
{
    Q_OBJECT
public:
    // The registry holds the descriptors the configuration widgets update.
    VYRUiTab(QWidget* parent, VYRDocument* document, std::shared_ptr<VYRApplicationRegistry> registry,
             const DeviceDescriptor& descriptor, const QList<FirmwareVersion>& versions);

    // A device of another model disables the tab (false); one of this model is kept for the
    // upload and fixes the firmware choice to its own (true).
    bool deviceConnected(const std::shared_ptr<VYRDevice>& device);
    void deviceDisconnected();

    DeviceDescriptor descriptor() const { return m_descriptor; }
    QPushButton* configureButton() const { return m_pConfigureButton; }
    QComboBox* versionCombo() const;
    QStackedWidget* stack() const { return m_pStack; }
    VYRUIConfigurationWidget* configurationWidget(int major) const { return m_widgets.value(major); }
    VYRUIConfigurationWidget* currentConfigurationWidget() const;

public slots:
    void onFirmwareVersionChanged();
    void onConfigureClicked();

private:
    int currentMajor() const;
    void showMajor(int major);

    VYRDocument* m_pDocument;
    DeviceDescriptor m_descriptor;
    std::shared_ptr<VYRDevice> m_pDevice;
    QPushButton* m_pConfigureButton = nullptr;
    UIWidgetFor<QComboBox>* m_pVersionCombo = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QMap<int, VYRUIConfigurationWidget*> m_widgets;
};
