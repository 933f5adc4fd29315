#pragma once

#include "gui/VYRTableTab.h"
#include "programs/VYRDocument.h"

#include <QCoreApplication>
#include <QList>
#include <QMainWindow>
#include <memory>

class QLabel;
class QTabWidget;
class VYRSession;
class VYRUiTab;

// The main window: owns the document and the VYR session built from it at start-up (the
// application descriptor registry, super-user mode), the tab widget with one tab per function
// and the status-bar picture. Hears from the programs tab when a device is connected or let go.
class VYRMainWindow : public QMainWindow, public VYRTableTab::IActionObserver
{
    Q_OBJECT
public:
    explicit VYRMainWindow(bool superUser = isSuperUser(QCoreApplication::arguments()));
    ~VYRMainWindow() override;

    static bool isSuperUser(const QStringList& arguments);

    VYRDocument& document() { return m_document; }
    std::shared_ptr<VYRSession> session() const { return m_pSession; }
    QTabWidget* tabs() const { return m_pTabs; }
    VYRTableTab* tableTab() const { return m_pTableTab; }
    const QList<VYRUiTab*>& uiTabs() const { return m_uiTabs; }

    void deviceConnected(const std::shared_ptr<VYRDevice>& device) override;
    void deviceDisconnected() override;

    // Plugged while the programs tab holds a device, unplugged otherwise.
    QLabel* connectionPicture() const { return m_pConnectionPicture; }

protected:
    // Asks before unsaved programs are lost and before running production tests are stopped.
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreWindowGeometry();
    void saveWindowGeometry();
    bool stopRunningTests();
    // Batch, the model tabs, Manual Test, Auto Test and Results, in that order.
    void addSuperUserTabs();
    QWidget* createBatchTab(QWidget* parent);
    // One UI-configuration tab per device model, with the model's firmware generations.
    void addUiTabs();

    VYRDocument m_document;
    std::shared_ptr<VYRSession> m_pSession;
    QTabWidget* m_pTabs = nullptr;
    VYRTableTab* m_pTableTab = nullptr;
    QList<VYRUiTab*> m_uiTabs;
    QLabel* m_pConnectionPicture = nullptr;
};
