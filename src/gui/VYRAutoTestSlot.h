#pragma once

#include "gui/VYRAutoTestRelay.h"
#include "gui/VYRAutoTestReport.h"
#include "teststation/VYRTestRun.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QTimer>
#include <memory>

class Device;
class DeviceHolder;
class Plot;
class QLabel;
class QLineEdit;
class QToolButton;
class QTextEdit;
class VYRAutoTestLog;
class VYRAutoTestPlots;
class VYRTestLogEvent;
class VYRTestStation;
class VYRVerdictBanner;

// One test station of the Auto Test tab and the unit on it: the station's serial number, a
// field the operator scans the unit's serial number into, the verdict banner, the progress
// ("Check n of N", elapsed time) and a Stop button. The slot holds its station, runs its own
// test run with its own relay, log, plots and record; nothing of it is shared with another
// slot. The tab shows the selected slot's log and plots; a click on the slot or into its field
// selects it. A slot without a station stands in while none is connected.
class VYRAutoTestSlot : public QFrame
{
    Q_OBJECT

public:
    // `logParent` and `plotsParent` take the log's and the plots' widgets (the tab's stacks).
    VYRAutoTestSlot(QWidget* parent, QWidget* logParent, QWidget* plotsParent);
    // Waits for the run, which posts to the slot until it ends.
    ~VYRAutoTestSlot() override;

    VYRTestRun::ILogger& relay() { return m_relay; }

    // --- the station ---
    // The station this slot is for (kept when it was lost, so that it comes back here); empty
    // for the stand-in slot.
    QString stationSerial() const { return m_stationSerial; }
    bool isConnected() const;
    std::shared_ptr<VYRTestStation> station() const;
    DeviceResult connectStation(const std::shared_ptr<Device>& pStation);
    // Lets the station go; the slot keeps its record and log.
    void releaseStation();

    // --- the run ---
    bool isRunning() const;
    bool stopRequested() const;
    // The unit under test while running, else the last one tested.
    QString unitSerial() const { return m_unitSerial; }
    // Starts the test of `pDut`; a unit held elsewhere ends ERROR at once, the record says so.
    void start(const std::shared_ptr<Device>& pDut, const QString& operatorName,
               const QDateTime& calibratedAt);
    void requestStop();
    void stopAndWait();
    // A scanned serial number the tab would not pair, told in the slot.
    void refuse(const QString& message);
    void clearMessage();

    const VYRTestReport& report() const { return m_report.record(); }
    QTextEdit* log() const;
    QStringList logHtml() const;
    QStringList warningTexts() const;
    const QList<Plot*>& plots() const;
    void rescalePlots();
    QWidget* logWidget() const;
    QWidget* plotsWidget() const;
    bool saveReport(const QString& fileName, QString* pError) const;
    void askAndSaveReport(QWidget* parent) const;

    // --- the widgets ---
    QLabel* stationLabel() const { return m_pStationLabel; }
    QLineEdit* serialEdit() const { return m_pSerialEdit; }
    QLabel* messageLabel() const { return m_pMessage; }
    VYRVerdictBanner* banner() const { return m_pBanner; }
    QLabel* progressLabel() const { return m_pProgress; }
    QToolButton* stopButton() const { return m_pStopButton; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void clicked();
    // Return in the serial field.
    void serialEntered(const QString& serialNumber);
    // The run started, was asked to stop or ended; the station came or went.
    void stateChanged();
    // The run's record is complete (report()).
    void finished();
    void stationLost();

protected:
    void customEvent(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void buildCard();
    void startOver();
    void handleFinished(const VYRTestLogEvent& event);
    void takeRecord();
    void showStation();
    void showProgress();
    void onLost();
    void updateStop();

    DeviceHolder* m_pHolder;
    std::unique_ptr<VYRAutoTestLog> m_pLog;
    std::unique_ptr<VYRAutoTestPlots> m_pPlots;
    VYRAutoTestReport m_report;
    VYRAutoTestRelay m_relay;
    std::shared_ptr<VYRTestRun> m_pRun;
    QString m_stationSerial;
    QString m_unitSerial;
    bool m_selected = false;
    int m_checks = 0;
    int m_checkTotal = 0;
    qint64 m_elapsedMs = -1;
    QElapsedTimer m_clock;
    QTimer m_tick;

    QLabel* m_pStationLabel = nullptr;
    QLineEdit* m_pSerialEdit = nullptr;
    QLabel* m_pMessage = nullptr;
    VYRVerdictBanner* m_pBanner = nullptr;
    QLabel* m_pProgress = nullptr;
    QToolButton* m_pStopButton = nullptr;
};
