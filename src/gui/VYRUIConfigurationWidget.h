#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QMap>
#include <QVariant>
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
class VYRStyleFolderRow;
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
    // What the last save wrote where; empty before a save and after a reload.
    QLabel* saveStatus() const { return m_pSaveStatus; }
    VYRStyleFolderRow* folderRow() const { return m_pFolderRow; }
    // The colours, fonts or splash name differ from the style file last loaded or saved.
    bool hasUnsavedChanges() const;
    // The first picture that cannot be used, with its file; empty when all can.
    QString pictureProblem() const;
    // The style file of the folder was loaded.
    bool isStyleLoaded() const;
    QString styleFolder() const;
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
    // What the style file holds now, to tell unsaved changes.
    void takeSavedState();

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
    VYRStyleFolderRow* m_pFolderRow = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QLabel* m_pSaveStatus = nullptr;
    QMap<int, QVariant> m_savedValues;
    QString m_savedFolder;
    QTextEdit* m_pStatusPane = nullptr;
    QLabel* m_pSplashPreview = nullptr;
    VYRIconPreview* m_pIconPreview = nullptr;
};
