#pragma once

#include <QMainWindow>

class QLabel;
class QTabWidget;

// The main window: the tab widget with one tab per function and the status-bar picture.
class VYRMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    VYRMainWindow();
    ~VYRMainWindow() override;

    static bool isSuperUser(const QStringList& arguments);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* m_pTabs = nullptr;
    QLabel* m_pStatusLabel = nullptr;
};
