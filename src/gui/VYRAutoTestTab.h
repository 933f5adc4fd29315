#pragma once

#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestRun.h"

#include <QWidget>
#include <memory>

class Device;
class DeviceHolder;
class Plot;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class VYRAutoTestLayout;
class VYRAutoTestSlot;
class VYRAutoTestSlots;
class VYRResultsTodayLine;
class VYRTestStation;

// The production test tab: lists the attached test stations and devices under test, and shows
// one slot (VYRAutoTestSlot) per connected station, up to MaxSlots, each running its own test
// of the unit on it. "Connect" adds the chosen station's slot, "Connect all" one for every
// listed station; the operator scans a unit's serial number into a slot, or picks the unit and
// presses "Test" for the selected slot. The selected slot's log and plots fill the lower half,
// and "Stop" and "Save report…" act on it. With one station it is the one slot; before any, a
// slot without a station stands in. Two holders keep the lists current every second.
class VYRAutoTestTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxSlots = 8;

    explicit VYRAutoTestTab(QWidget* parent = nullptr);
    ~VYRAutoTestTab() override;

    // The logger of the selected slot's runs.
    VYRTestRun::ILogger& relay();

    QComboBox* stationList() const;
    QComboBox* dutList() const;
    QPushButton* connectButton() const;
    QPushButton* connectAllButton() const;
    QPushButton* testButton() const;
    QPushButton* reportButton() const;
    QPushButton* stopButton() const;
    // The operator's name for the records, kept in the settings.
    QLineEdit* operatorEdit() const;
    VYRResultsTodayLine* todayLine() const { return m_pToday; }

    const QList<VYRAutoTestSlot*>& testSlots() const;
    VYRAutoTestSlot* selectedSlot() const;
    // The slot of a station, connected or lost; null when there is none.
    VYRAutoTestSlot* slotOf(const QString& stationSerial) const;
    // As the operator's click on it does.
    void selectSlot(VYRAutoTestSlot* pSlot);

    // --- the selected slot ---
    QTextEdit* log() const;
    const QList<Plot*>& plots() const;
    std::shared_ptr<VYRTestStation> station() const;
    const VYRTestReport& report() const;
    QStringList warningTexts() const;
    // The log's lines as HTML, outside text escaped.
    QStringList logHtml() const;
    // The finished run as one self-contained HTML file (log and plots embedded).
    bool saveReport(const QString& fileName, QString* pError) const;

    // Whether any slot's run is going.
    bool isRunning() const;
    // Asks every run to stop and waits until all have cleaned up (closing the window).
    void stopAndWait();

public slots:
    void onTestStationConnectClicked();
    void onConnectAllClicked();
    void onVYRTestClicked();
    // Refills both lists from their holders.
    void onCheckDevices();
    void onSaveReportClicked();
    void onStopClicked();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void watchDevices();
    // Connects `pDevice` in its own slot, the stand-in or a new one.
    DeviceResult connectStation(const std::shared_ptr<Device>& pDevice);
    void disconnectStation(VYRAutoTestSlot* pSlot);
    // A scanned or chosen unit for `pSlot`: started, or refused in the slot.
    void pair(VYRAutoTestSlot* pSlot, const QString& serialNumber);
    void onSlotSelected();
    void onSlotStateChanged();
    void onSlotFinished(VYRAutoTestSlot* pSlot);
    void onStationChosen();
    void updateButtons();
    // Device checks stay off the bus while runs drive their devices.
    void pauseWatchers(bool paused);
    // One look at the bus now, paused or not: a unit scanned may have just been plugged in.
    void checkDutsNow();
    QString selectedStationSerial() const;

    DeviceHolder* m_pStationHolder;
    DeviceHolder* m_pDutHolder;
    VYRAutoTestSlots* m_pSlots;
    std::unique_ptr<VYRAutoTestLayout> m_pLayout;
    VYRResultsTodayLine* m_pToday;
};
