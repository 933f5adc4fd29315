#pragma once

#include "device/USBDeviceList.h"
#include "gui/VYRProgramTable.h"

#include <QWidget>
#include <memory>

class DeviceWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;
class QTextEdit;
class VYRDevice;
class VYRDevicePanel;
class VYRDocument;
class VYRProgramEditBox;
class VYRProgramListBar;
class VYRSession;
class VYRTransferBox;

// The "Programs" tab: the list buttons, the device row, a name filter over the program table
// with the information pane of the current program, the custom-treatment buttons and the
// upload/download box. It composes those parts and keeps the current program in step.
class VYRTableTab : public QWidget
{
    Q_OBJECT
public:
    // Layout figures that help the tab fit the window's 850 x 600 pixels.
    static const int Margin = 6;
    static const int InformationMinimumHeight = 24;

    // Told when the tab has connected to a device and when it dropped the connection.
    class IActionObserver
    {
    public:
        virtual ~IActionObserver() = default;
        virtual void deviceConnected(const std::shared_ptr<VYRDevice>& device) = 0;
        virtual void deviceDisconnected() = 0;
    };

    VYRTableTab(QWidget* parent, VYRDocument* document, IActionObserver* observer,
                std::shared_ptr<const VYRSession> session);
    ~VYRTableTab() override;

    void refreshTable();
    void showProgramInfo(int row);
    void selectProgram(const QString& name);

    int currentRow() const { return m_currentRow; }

    // Programs added or changed since the list was last loaded or saved.
    bool hasUnsavedPrograms() const;
    // Before the window closes: true when nothing unsaved is lost or the operator accepts it.
    bool confirmQuit();

    VYRProgramListBar* listBar() const { return m_pListBar; }
    VYRDevicePanel* devicePanel() const { return m_pDevicePanel; }
    VYRProgramTable* table() const { return m_pTable; }
    VYRProgramEditBox* editBox() const { return m_pEditBox; }
    VYRTransferBox* transferBox() const { return m_pTransferBox; }
    QLineEdit* filterEdit() const { return m_pFilterEdit; }
    QTextEdit* informationPane() const { return m_pInformationPane; }

    // Shortcuts to the parts' widgets.
    USBDeviceList::DeviceList devices() const;
    std::shared_ptr<VYRDevice> device() const;
    QLabel* statusLabel() const;
    QPushButton* connectButton() const;
    QLabel* informationLabel() const;
    QPushButton* addButton() const;
    QPushButton* editButton() const;
    QPushButton* deleteButton() const;
    QPushButton* uploadButton() const;
    QPushButton* downloadButton() const;
    // The six list buttons, left to right: Options, Clear list, Extended list, Standard list,
    // Import list, Save to file.
    QList<QPushButton*> listButtons() const;

signals:
    // What a finished transfer did, for the status bar; empty after a failed one.
    void statusMessage(const QString& text);

private slots:
    void onItemClicked(QTableWidgetItem* pItem);
    void onFilterChanged(const QString& text);
    void onProgramStored(const QString& name);
    void onProgramRemoved();
    void onProgramsChanged();
    void markUnsaved();

private:
    QLayout* buildProgramArea();
    void clearProgramInfo();

    VYRDocument* m_pDocument;
    VYRProgramListBar* m_pListBar = nullptr;
    VYRDevicePanel* m_pDevicePanel = nullptr;
    QLineEdit* m_pFilterEdit = nullptr;
    VYRProgramTable* m_pTable = nullptr;
    QTextEdit* m_pInformationPane = nullptr;
    VYRProgramEditBox* m_pEditBox = nullptr;
    VYRTransferBox* m_pTransferBox = nullptr;
    qint32 m_currentRow = -1;
};
