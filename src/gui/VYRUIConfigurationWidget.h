#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;
class UIHistoryLineEdit;
class UIIWidget;
class VYRApplicationDescriptor;
class VYRApplicationRegistry;
class VYRDevice;
class VYRDocument;
class VYRIconPreview;
class VYRStyling;
template <class W> class UIWidgetFor;

// Edits the styling of one (model, firmware major) pair: one row per styling key the model
// uses, bound to the document's styling; the status of the style file and of every picture;
// the splash and icon previews; saving the style file.
class VYRUIConfigurationWidget : public QWidget
{
    Q_OBJECT
public:
    VYRUIConfigurationWidget(QWidget* parent, VYRDocument* document,
                             std::shared_ptr<VYRApplicationRegistry> registry,
                             const DeviceDescriptor& descriptor, const FirmwareVersion& version);

    // Enabled, and true, for a device of this pair's model and firmware major; else disabled.
    bool deviceConnected(const std::shared_ptr<VYRDevice>& device);

    // The editor of a styling key, or null when the model does not use the key.
    UIIWidget* editor(int key) const { return m_editors.value(key); }
    UIWidgetFor<UIHistoryLineEdit>* styleFolderEdit() const { return m_pStyleFolderEdit; }
    QTextEdit* statusPane() const { return m_pStatusPane; }
    QLabel* splashPreview() const { return m_pSplashPreview; }
    VYRIconPreview* iconPreview() const { return m_pIconPreview; }
    QPushButton* saveButton() const { return m_pSaveButton; }
    int majorVersion() const { return m_version.majorVersion; }

    // Rebuilds the pair's registered application descriptor from the styling.
    void updateApplicationDescriptor();

public slots:
    void onStyleDirectoryChanged();
    void onSplashScreenSettingsChanged();
    void updateStatusInfo();
    void onSaveStyleClicked();

private:
    QWidget* buildStylingBox();
    UIIWidget* createEditor(int key, QWidget* parent);
    QWidget* buildPreviewBox();
    // Style file, descriptor, previews and status again, after the style folder changed.
    void reload();
    void refreshPreviews();
    void refreshSplashPreview();

    VYRStyling& styling() const;
    std::shared_ptr<VYRApplicationDescriptor> applicationDescriptor() const;
    // The registered descriptor was built from the styling's current values.
    bool descriptorMatchesStyling() const;

    VYRDocument* m_pDocument;
    std::shared_ptr<VYRApplicationRegistry> m_pRegistry;
    DeviceDescriptor m_descriptor;
    FirmwareVersion m_version;
    QMap<int, UIIWidget*> m_editors;
    UIWidgetFor<UIHistoryLineEdit>* m_pStyleFolderEdit = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QTextEdit* m_pStatusPane = nullptr;
    QLabel* m_pSplashPreview = nullptr;
    VYRIconPreview* m_pIconPreview = nullptr;
};
