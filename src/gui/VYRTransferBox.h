#pragma once

#include <QGroupBox>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>

class DeviceResult;
class QCheckBox;
class QPushButton;
class VYRDevice;
class VYRDevicePanel;
class VYRDocument;
class VYRIProgress;

// The "Upload/Download" box: writes the document's programs into the device the panel has
// connected, or reads the device's programs into the document (programs already there are
// kept), with a progress dialog. Enabled while a device is connected. With "Read twice" a
// download reads the table twice and takes it only when both reads agree.
class VYRTransferBox : public QGroupBox
{
    Q_OBJECT
public:
    VYRTransferBox(QWidget* parent, VYRDocument* document, VYRDevicePanel* devices);

    QPushButton* uploadButton() const { return m_pUploadButton; }
    QPushButton* downloadButton() const { return m_pDownloadButton; }
    QCheckBox* verifyDownloadBox() const { return m_pVerifyDownload; }

    // Refuses to write an empty list and says how to fill it.
    static void showEmptyList(QWidget* parent);

signals:
    // After a download, whether it succeeded or not.
    void programsChanged();
    // What a finished transfer did ("1920 programs written to ZVBH016010005"); empty after a
    // failed one.
    void statusMessage(const QString& text);

public slots:
    void onConfigureClicked();
    void onDownloadClicked();

private:
    using Transfer = std::function<DeviceResult(VYRDevice& device, VYRIProgress& progress)>;

    void setTransferEnabled(bool enabled);
    // After a transfer: enabled again while a device is connected.
    void restoreTransferButtons();
    // Tells which downloaded program names were changed so that a list file can hold them.
    void reportRenamed(const QList<QPair<QString, QString>>& renamed);
    // Adds the downloaded programs whose names the document does not hold yet.
    QList<QPair<QString, QString>> takeDownloaded(VYRDocument& scratch);
    // Runs an upload or download with a progress dialog; a failure thrown from inside the
    // device's steps comes back as the result.
    DeviceResult runTransfer(const Transfer& transfer);

    VYRDocument* m_pDocument;
    VYRDevicePanel* m_pDevices;
    QPushButton* m_pUploadButton = nullptr;
    QPushButton* m_pDownloadButton = nullptr;
    QCheckBox* m_pVerifyDownload = nullptr;
};
