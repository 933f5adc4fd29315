#pragma once

#include "device/USBDeviceList.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestRun.h"

#include <QWidget>
#include <memory>

class DeviceWatcher;
class Plot;
class QComboBox;
class QPushButton;
class QTextEdit;
class VYRTestLogEvent;
class VYRTestStation;

// The production test tab: lists the attached test stations and devices under test, connects
// the station, runs the scripted test on the selected device and shows its progress as a
// coloured log with one plot per recorded measurement. Two device watchers keep the lists current
// every second; the station's watcher holds it while connected. The run calls the logger on its own
// thread; every call becomes an event handled here on the GUI thread, in posting order.
class VYRAutoTestTab : public QWidget, public VYRTestRun::ILogger
{
    Q_OBJECT

public:
    explicit VYRAutoTestTab(QWidget* parent = nullptr);
    ~VYRAutoTestTab() override;

    // ILogger, called from the test thread: each call posts one VYRTestLogEvent to the tab.
    void testStarted() override;
    void testFinished(const DeviceResult& result, qint32 elapsedMs) override;
    void groupStarted(const QString& title) override;
    void stationStep(const QString& text, const DeviceResult& result) override;
    void dutStep(const QString& text, const DeviceResult& result) override;
    void checkDone(int number, const QString& text, const DeviceResult& result) override;
    void waveformRecorded(int plotIndex, const VYRTestStationWaveform& waveform) override;
    void rippleRecorded(int plotIndex, const VYRTestStationRipple& ripple) override;
    void frequencyRecorded(int plotIndex, const VYRTestStationFrequency& frequency) override;

    QComboBox* stationList() const { return m_pStationList; }
    QComboBox* dutList() const { return m_pDutList; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QPushButton* testButton() const { return m_pTestButton; }
    QPushButton* reportButton() const { return m_pReportButton; }
    QTextEdit* log() const { return m_pLog; }
    const QList<Plot*>& plots() const { return m_plots; }
    std::shared_ptr<VYRTestStation> station() const { return m_pStation; }
    bool isRunning() const;
    const VYRTestReport& report() const { return m_report; }
    QStringList warningTexts() const { return m_warnings; }
    // The log's lines as HTML, outside text escaped.
    QStringList logHtml() const { return m_logHtml; }

    // The finished run as one self-contained HTML file (log and plots embedded).
    bool saveReport(const QString& fileName, QString* pError) const;

public slots:
    void onTestStationConnectClicked();
    void onVYRTestClicked();
    // Refills both lists from their watchers.
    void onCheckDevices();
    void onSaveReportClicked();

protected:
    void customEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void buildLayout();
    QWidget* buildPlots();
    void post(VYRTestLogEvent* pEvent);
    void appendLog(const QString& html);
    void handleFinished(const VYRTestLogEvent& event);
    void handleRecord(const VYRTestLogEvent& event);
    void showStationConnected(bool connected);
    void refill(QComboBox* pCombo, const USBDeviceList::DeviceList& devices, const QString& connectedSerial);
    void updateButtons();
    void onStationLost();
    // Device checks stay off the bus while a run drives its devices.
    void pauseWatchers(bool paused);
    QString stationSerial() const;

    DeviceWatcher* m_pStationWatcher;
    DeviceWatcher* m_pDutWatcher;
    QComboBox* m_pStationList;
    QComboBox* m_pDutList;
    QPushButton* m_pConnectButton;
    QPushButton* m_pTestButton;
    QPushButton* m_pReportButton;
    QTextEdit* m_pLog;
    QList<Plot*> m_plots;
    std::shared_ptr<VYRTestStation> m_pStation;
    std::shared_ptr<VYRTestRun> m_pRun;
    qint64 m_startedMs = 0;
    QStringList m_warnings;
    QStringList m_logHtml;
    VYRTestReport m_report;
};
