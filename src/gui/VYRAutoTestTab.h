#pragma once

#include "gui/VYRAutoTestRelay.h"
#include "gui/VYRAutoTestReport.h"
#include "teststation/VYRTestRun.h"

#include <QWidget>
#include <memory>

class DeviceHolder;
class Plot;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class VYRAutoTestLayout;
class VYRAutoTestLog;
class VYRAutoTestPlots;
class VYRResultsTodayLine;
class VYRTestLogEvent;
class VYRTestStation;

// The production test tab: lists the attached test stations and devices under test, connects
// the station, runs the scripted test on the selected device and shows its progress as a
// coloured log with one plot per recorded measurement. Two holders keep the lists current every
// second; the station's holds it while connected. The run's logger calls arrive here as events
// (VYRAutoTestRelay), handled on the GUI thread in posting order. The record shown and saved is
// the run's own; "Stop" ends a run cleanly (ABORTED), and a run refused before it starts still
// leaves an ERROR record naming the unit.
class VYRAutoTestTab : public QWidget
{
    Q_OBJECT

public:
    explicit VYRAutoTestTab(QWidget* parent = nullptr);
    ~VYRAutoTestTab() override;

    // The logger a run of this tab reports to.
    VYRTestRun::ILogger& relay() { return m_relay; }

    QComboBox* stationList() const;
    QComboBox* dutList() const;
    QPushButton* connectButton() const;
    QPushButton* testButton() const;
    QPushButton* reportButton() const;
    QPushButton* stopButton() const;
    // The operator's name for the records, kept in the settings.
    QLineEdit* operatorEdit() const;
    QTextEdit* log() const;
    VYRResultsTodayLine* todayLine() const { return m_pToday; }
    const QList<Plot*>& plots() const;
    std::shared_ptr<VYRTestStation> station() const;
    bool isRunning() const;
    const VYRTestReport& report() const { return m_report.record(); }
    QStringList warningTexts() const;
    // The log's lines as HTML, outside text escaped.
    QStringList logHtml() const;

    // The finished run as one self-contained HTML file (log and plots embedded).
    bool saveReport(const QString& fileName, QString* pError) const;
    // Asks the run to stop and waits until it has cleaned up (closing the window).
    void stopAndWait();

public slots:
    void onTestStationConnectClicked();
    void onVYRTestClicked();
    // Refills both lists from their holders.
    void onCheckDevices();
    void onSaveReportClicked();
    void onStopClicked();

protected:
    void customEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void watchDevices();
    void handleFinished(const VYRTestLogEvent& event);
    // The run's record, its outcome in the log.
    void takeRecord();
    void showStationConnected(bool connected);
    void updateButtons();
    void onStationLost();
    // Device checks stay off the bus while a run drives its devices.
    void pauseWatchers(bool paused);
    // Clears the log, the plots and the report for a new run.
    void startOver();
    QString stationSerial() const;

    DeviceHolder* m_pStationHolder;
    DeviceHolder* m_pDutHolder;
    std::unique_ptr<VYRAutoTestLog> m_pLog;
    std::unique_ptr<VYRAutoTestPlots> m_pPlots;
    std::unique_ptr<VYRAutoTestLayout> m_pLayout;
    VYRResultsTodayLine* m_pToday;
    VYRAutoTestReport m_report;
    VYRAutoTestRelay m_relay;
    std::shared_ptr<VYRTestRun> m_pRun;
};
