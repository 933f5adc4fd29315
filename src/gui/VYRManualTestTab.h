/*
 * Declares the Manual Test tab widget, which holds the test instruction, the waveform, frequency
 * and supply settings and the wrappers for the device under test and the test station by value.
 * The selectors, control panels and plots are held through unique pointers, and the two status
 * boxes through raw pointers. A QTimer paced by CheckIntervalMs drives the once-a-second device
 * check, and the public slots are what the tab's buttons trigger. A single Stream field records
 * which station measurement stream, if any, is awaited.
 */
#pragma once

#include "gui/VYRManualTestDut.h"
#include "gui/VYRManualTestStation.h"
#include "teststation/VYRCalibrationFlow.h"
#include "teststation/VYRTestStationFrequencySettings.h"
#include "teststation/VYRTestStationSupply.h"
#include "teststation/VYRTestStationWaveformSettings.h"
#include "vyr/VYRTestInstruction.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class DeviceResult;
class QPlainTextEdit;
class VYRDutControls;
class VYRInstrumentSelector;
class VYRManualTestPlots;
class VYRSession;
class VYRStationControls;

// The "Manual Test" tab: drives the device under test's test mode and the test station by
// hand, shows the live status of both once a second, plots the station's measurements and
// calibrates the station.
class VYRManualTestTab : public QWidget
{
    Q_OBJECT
public:
    // Period of m_checkTimer in milliseconds; 1000 gives the once-a-second status refresh.
    static const int CheckIntervalMs = 1000;

    // The session connects the devices under test.
    VYRManualTestTab(QWidget* parent, std::shared_ptr<const VYRSession> session);
    // Declared out of line because the unique_ptr members point to types only forward-declared
    // here, which must be complete where they are destroyed.
    ~VYRManualTestTab() override;

    VYRTestInstruction& instruction() { return m_instruction; }
    VYRTestStationWaveformSettings& waveformSettings() { return m_waveformSettings; }
    VYRTestStationFrequencySettings& frequencySettings() { return m_frequencySettings; }
    VYRTestStationSupply& supply() { return m_supply; }
    VYRManualTestDut& dut() { return m_dut; }
    VYRManualTestStation& station() { return m_station; }
    // Dereferences the owning pointer unchecked, so these accessors may be called only while it
    // holds a widget.
    VYRInstrumentSelector& dutSelector() const { return *m_pDutSelector; }
    VYRInstrumentSelector& stationSelector() const { return *m_pStationSelector; }
    VYRDutControls& dutControls() const { return *m_pDutControls; }
    VYRStationControls& stationControls() const { return *m_pStationControls; }
    VYRManualTestPlots& plots() const { return *m_pPlots; }
    QPlainTextEdit* dutStatus() const { return m_pDutStatus; }
    QPlainTextEdit* stationStatus() const { return m_pStationStatus; }

public slots:
    void onCheckDevices();
    void onVYRConnectClicked();
    void onTestStationConnectClicked();
    void onPlayProgramClicked();
    void onContinuityClicked();
    void onStopClicked();
    void onBrightClicked();
    void onDimClicked();
    void onMeasureWaveform();
    void onMeasureFrequency();
    void onMeasureRawAverages();
    void onMeasureRipple();
    void onUpdateSupply();
    void onSupplyOn();
    void onSupplyOff();
    void onUpdateLoad();
    void onLoadOff();
    void onCH2ROn();
    void onCH2ROff();
    void onCH2DividerOn();
    void onCH2DividerOff();
    void onCalibrateZeros();
    void onCalibrateGains();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Which measurement a stream is for; None when no stream is pending.
    enum class Stream { None, Waveform, Frequency, Ripple };

    void buildLayout();
    QWidget* buildControls();
    void connectButtons();
    void sendInstruction(int kind, const QString& action);
    void stationOperation(const QString& action, const VYRManualTestStation::Operation& operation);
    void startStream(Stream kind, const QString& action, const VYRManualTestStation::Operation& operation);
    void calibrate(bool gains);
    VYRCalibrationFlow::Outcome withCalibrationDate(const VYRCalibrationFlow::Outcome& outcome);
    void setChecksPaused(bool paused);
    DeviceResult inBackground(const QString& label, const std::function<DeviceResult()>& work);
    // A failed operation's message in a box titled with the action.
    void report(const QString& action, const DeviceResult& result);
    void watchDevices();
    void refreshStatus();
    void takeStream();
    void showDutConnected();
    void showStationConnected();

    VYRTestInstruction m_instruction;
    VYRTestStationWaveformSettings m_waveformSettings;
    VYRTestStationFrequencySettings m_frequencySettings;
    VYRTestStationSupply m_supply;
    VYRManualTestDut m_dut;
    VYRManualTestStation m_station;
    // Shared ownership of the session, read-only through this pointer.
    std::shared_ptr<const VYRSession> m_pSession;
    QTimer m_checkTimer;
    // No stream is pending when the tab is built.
    Stream m_pendingStream = Stream::None;

    // Owned through unique_ptr so this header needs only the forward declarations, and the widgets
    // go with the tab.
    std::unique_ptr<VYRInstrumentSelector> m_pDutSelector;
    std::unique_ptr<VYRInstrumentSelector> m_pStationSelector;
    std::unique_ptr<VYRDutControls> m_pDutControls;
    std::unique_ptr<VYRStationControls> m_pStationControls;
    std::unique_ptr<VYRManualTestPlots> m_pPlots;
    QPlainTextEdit* m_pDutStatus = nullptr;
    QPlainTextEdit* m_pStationStatus = nullptr;
};
