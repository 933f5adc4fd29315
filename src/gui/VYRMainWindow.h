#pragma once

#include "gui/VYRTableTab.h"
#include "programs/VYRDocument.h"

#include <QCoreApplication>
#include <QList>
#include <QMainWindow>
#include <memory>

class QLabel;
class QTabWidget;
class VYRApplicationTraits;
class VYRUiTab;

// The main window: owns the document; the tab widget with one tab per function and the
// status-bar picture. Hears from the programs tab when a device is connected or let go.
class VYRMainWindow : public QMainWindow, public VYRTableTab::IActionObserver
{
    Q_OBJECT
public:
    // The tabs follow the arguments ("--super-user"); the application's own by default.
    explicit VYRMainWindow(const QStringList& arguments = QCoreApplication::arguments());
    ~VYRMainWindow() override;

    static bool isSuperUser(const QStringList& arguments);

    VYRDocument& document() { return m_document; }
    QTabWidget* tabs() const { return m_pTabs; }
    VYRTableTab* tableTab() const { return m_pTableTab; }
    const QList<VYRUiTab*>& uiTabs() const { return m_uiTabs; }

    void deviceConnected(const std::shared_ptr<VYRDevice>& device) override;
    void deviceDisconnected() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One UI-configuration tab per device model, with the model's firmware generations.
    void addUiTabs();

    std::shared_ptr<VYRApplicationTraits> m_pApplicationTraits;
    VYRDocument m_document;
    QTabWidget* m_pTabs = nullptr;
    VYRTableTab* m_pTableTab = nullptr;
    QList<VYRUiTab*> m_uiTabs;
    QLabel* m_pStatusLabel = nullptr;
};
