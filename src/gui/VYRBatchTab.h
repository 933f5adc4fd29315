#pragma once

#include "vyr/VYRBatchJob.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class DeviceWatcher;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VYRBatchUIDevice;
class VYRDocument;
class VYRSession;

// The "Batch" tab: configures every attached, supported device at once (programs, device UI
// or both), one worker thread and one progress row per device, and sums the run up below the
// rows. The rows of the last run stay until the next one.
class VYRBatchTab : public QWidget
{
    Q_OBJECT
public:
    // The session gives the device filter and the application descriptors.
    VYRBatchTab(QWidget* parent, VYRDocument* document, std::shared_ptr<const VYRSession> session);
    // Waits for running workers.
    ~VYRBatchTab() override;

    // Runs a batch; returns when every worker has ended.
    void run(VYRBatchJob::Mode mode);

    QPushButton* programsButton() const { return m_pProgsButton; }
    QPushButton* guiButton() const { return m_pGUIButton; }
    QPushButton* allButton() const { return m_pAllButton; }
    QList<VYRBatchUIDevice*> devices() const { return m_devices; }
    QLabel* summaryLabel() const { return m_pSummaryLabel; }
    QScrollArea* rowArea() const { return m_pRowArea; }

signals:
    // A batch started (true) or every worker ended (false). The window keeps the operator on
    // this tab meanwhile, so no other tab changes what the workers read.
    void runningChanged(bool running);

public slots:
    void onConfigureProgsClicked();
    void onConfigureGUIClicked();
    void onConfigureAllClicked();

private:
    QPushButton* createButton(const QString& text, const QString& toolTip, void (VYRBatchTab::*slot)());
    void setButtonsEnabled(bool enabled);
    void clearRows();
    QList<QPointer<DeviceWatcher>> pauseDeviceChecks();
    static void resumeDeviceChecks(const QList<QPointer<DeviceWatcher>>& paused);
    void prepareDescriptors();
    void startRows(VYRBatchJob::Mode mode);
    void waitForRows();
    QString summary() const;

    VYRDocument* m_pDocument;
    QPushButton* m_pProgsButton = nullptr;
    QPushButton* m_pGUIButton = nullptr;
    QPushButton* m_pAllButton = nullptr;
    QVBoxLayout* m_pDeviceLayout = nullptr;
    QScrollArea* m_pRowArea = nullptr;
    QList<VYRBatchUIDevice*> m_devices;
    QLabel* m_pSummaryLabel = nullptr;
    std::shared_ptr<const VYRSession> m_pSession;
};
