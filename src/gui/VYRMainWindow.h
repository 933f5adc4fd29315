#pragma once

#include "gui/VYRTableTab.h"
#include "programs/VYRDocument.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QTabWidget;
class VYRApplicationTraits;

// The main window: owns the document; the tab widget with one tab per function and the
// status-bar picture. Hears from the programs tab when a device is connected or let go.
class VYRMainWindow : public QMainWindow, public VYRTableTab::IActionObserver
{
    Q_OBJECT
public:
    VYRMainWindow();
    ~VYRMainWindow() override;

    static bool isSuperUser(const QStringList& arguments);

    VYRDocument& document() { return m_document; }
    QTabWidget* tabs() const { return m_pTabs; }
    VYRTableTab* tableTab() const { return m_pTableTab; }

    void deviceConnected(const std::shared_ptr<VYRDevice>& device) override;
    void deviceDisconnected() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<VYRApplicationTraits> m_pApplicationTraits;
    VYRDocument m_document;
    QTabWidget* m_pTabs = nullptr;
    VYRTableTab* m_pTableTab = nullptr;
    QLabel* m_pStatusLabel = nullptr;
};
