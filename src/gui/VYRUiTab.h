#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class VYRApplicationRegistry;
class VYRDevice;
class VYRDocument;
class VYRUIConfigurationWidget;
template <class W> class UIWidgetFor;

// The UI tab of one device model: one configuration widget per firmware major version, the
// choice between them, and the upload of the chosen styling into a connected device of the
// model. The tab's frame (button, version choice, pages) is built when the tab is first shown,
// its device connected or a part of it asked for; a configuration widget when its page is first
// shown, its device connected, its styling configured or it is asked for: a start-up with every
// model's tab builds neither.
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
    // The parts of the frame, built now if it was not yet.
    QPushButton* configureButton();
    QComboBox* versionCombo();
    QStackedWidget* stack();
    // The line above the page that says why a connected device's page cannot be used as it is.
    QLabel* deviceNote();
    // Why a model tab is locked while `device` (of another model) is connected.
    static QString lockedText(const std::shared_ptr<VYRDevice>& device);
    // The widget of the major version, built now if it was not yet; null for another version.
    VYRUIConfigurationWidget* configurationWidget(int major);
    VYRUIConfigurationWidget* currentConfigurationWidget();

public slots:
    void onFirmwareVersionChanged();
    void onConfigureClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame();
    int currentMajor();
    void showMajor(int major);
    void showDeviceNote(const VYRDevice& device);

    VYRDocument* m_pDocument;
    std::shared_ptr<VYRApplicationRegistry> m_pRegistry;
    DeviceDescriptor m_descriptor;
    QList<FirmwareVersion> m_versions;
    std::shared_ptr<VYRDevice> m_pDevice;
    // Holds the frame once built, null before.
    QWidget* m_pFrame = nullptr;
    QPushButton* m_pConfigureButton = nullptr;
    QLabel* m_pDeviceNote = nullptr;
    UIWidgetFor<QComboBox>* m_pVersionCombo = nullptr;
    QStackedWidget* m_pStack = nullptr;
    // One scrolling page per major version; its widget once built.
    QMap<int, QScrollArea*> m_pages;
    QMap<int, VYRUIConfigurationWidget*> m_widgets;
};
