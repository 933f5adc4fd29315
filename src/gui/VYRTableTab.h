#pragma once

#include "device/USBDeviceList.h"
#include "vyr/VYRApplicationTraits.h"

#include <QList>
#include <QPair>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class DeviceResult;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTextEdit;
class VYRDevice;
class VYRDocument;
class VYRIProgress;
class VYRIProgram;

// The "Programs" tab: the document's programs as a table with a detail pane, the built-in and
// external lists, program creation and editing, and one connected device to upload the programs
// into or download them from. Looks for attached devices once a second.
class VYRTableTab : public QWidget
{
    Q_OBJECT
public:
    // Told when the tab has connected to a device and when it dropped the connection.
    class IActionObserver
    {
    public:
        virtual ~IActionObserver() = default;
        virtual void deviceConnected(const std::shared_ptr<VYRDevice>& device) = 0;
        virtual void deviceDisconnected() = 0;
    };

    static const int CheckIntervalMs = 1000;
    // Layout figures that let the tab fit the window's 850 x 600 pixels.
    static const int ListButtonsPerRow = 3;
    static const int TabMargin = 6;
    static const int InformationMinimumHeight = 40;
    static const int ProgramButtonSpacing = 4;

    VYRTableTab(QWidget* parent, VYRDocument* document, IActionObserver* observer);
    // Stops looking for devices and lets the connected one go without telling the observer.
    ~VYRTableTab() override;

    void refreshTable();
    void showProgramInfo(int row);
    void selectProgram(const QString& name);
    void updateDeviceStatus();

    int currentRow() const { return m_currentRow; }
    USBDeviceList::DeviceList devices() const { return m_devices; }
    std::shared_ptr<VYRDevice> device() const { return m_pDevice; }

    QLabel* statusLabel() const { return m_pStatusLabel; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QLabel* informationLabel() const { return m_pInformationLabel; }
    QTableWidget* table() const { return m_pTable; }
    QTextEdit* informationPane() const { return m_pInformationPane; }
    QPushButton* addButton() const { return m_pAddButton; }
    QPushButton* editButton() const { return m_pEditButton; }
    QPushButton* deleteButton() const { return m_pDeleteButton; }
    QPushButton* uploadButton() const { return m_pUploadButton; }
    QPushButton* downloadButton() const { return m_pDownloadButton; }
    // The six list buttons, left to right: Options, Clear list, Extended list, Standard list,
    // Import list, Save to file.
    QList<QPushButton*> listButtons() const { return m_listButtons; }

    // "%1:%2:%3" hours (not padded), minutes and seconds: 3725 s gives "1:02:05".
    static QString formatDuration(qint32 seconds);
    // The options column: "B", "M", "D" for the set flags, "-" for the others.
    static QString optionsText(qint32 flags);

public slots:
    void onChangeSettingsClicked();
    void onClearClicked();
    void onOpenExtendedClicked();
    void onOpenBasicClicked();
    void onOpenExternalClicked();
    void onOpenAddExternalClicked();
    void onSaveExternalClicked();
    void onCheckDevices();
    void onConnectClicked();
    void onConfigureClicked();
    void onDownloadClicked();
    void onItemClicked(QTableWidgetItem* pItem);
    void onAddProgramClicked();
    void onEditProgramClicked();
    void onRemoveProgramClicked();

private:
    using Transfer = std::function<DeviceResult(VYRDevice& device, VYRIProgress& progress)>;

    void buildLayout();
    QLayout* buildListButtons();
    QLayout* buildDeviceRow();
    QLayout* buildProgramArea();
    QPushButton* createButton(const QString& icon, const QString& text, const QString& toolTip,
                              void (VYRTableTab::*slot)());

    static QString toolTipText(const VYRIProgram& program);
    static QString plainToolTip(const QString& text);
    QString programInformation(const VYRIProgram& program) const;
    void paintRow(int row, Qt::GlobalColor colour);
    void clearProgramInfo();
    // The name in the current row, or an empty string when no row is current.
    QString currentProgramName() const;

    USBDeviceList::DeviceList findDevices() const;
    bool differsFromHeld(const USBDeviceList::DeviceList& devices) const;
    void connectDevice();
    void disconnectDevice();
    // Forgets the connected device and shows the disconnected state.
    void dropDevice();
    void showDeviceInformation();
    void setTransferEnabled(bool enabled);
    // After a transfer: enabled again while a device is connected.
    void restoreTransferButtons();
    // Tells which downloaded program names were changed so that a list file can hold them.
    void reportRenamed(const QList<QPair<QString, QString>>& renamed);
    // Runs an upload or download with a progress dialog; a failure thrown from inside the
    // device's steps comes back as the result.
    DeviceResult runTransfer(const Transfer& transfer);

    // Reads a built-in list or a list file into a scratch document and, when it loaded,
    // replaces the document's programs (or adds to them).
    void loadList(const std::function<bool(VYRDocument& scratch, QString& errors)>& read, bool replace);
    void loadResourceList(const QString& resource);
    void loadExternalList(bool replace);

    std::shared_ptr<VYRIProgram> runCreateDialogs();

    VYRDocument* m_pDocument;
    IActionObserver* m_pObserver;
    USBDeviceList::DeviceList m_devices;
    std::shared_ptr<VYRDevice> m_pDevice;
    QTimer m_checkTimer;
    VYRApplicationTraits m_traits;
    // While an upload or download runs, its progress dialog handles events: the device check
    // must not run then.
    bool m_transferring = false;

    QLabel* m_pStatusLabel = nullptr;
    QPushButton* m_pConnectButton = nullptr;
    QLabel* m_pInformationLabel = nullptr;
    QTableWidget* m_pTable = nullptr;
    QTextEdit* m_pInformationPane = nullptr;
    QPushButton* m_pAddButton = nullptr;
    QPushButton* m_pEditButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pUploadButton = nullptr;
    QPushButton* m_pDownloadButton = nullptr;
    QList<QPushButton*> m_listButtons;

    qint32 m_currentRow = -1;
};
