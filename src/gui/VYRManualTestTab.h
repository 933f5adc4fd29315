#pragma once

#include "device/USBDeviceList.h"
#include "gui/VYRManualTestDut.h"
#include "vyr/VYRTestInstruction.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class DeviceResult;
class QPlainTextEdit;
class VYRDutControls;
class VYRInstrumentSelector;

// The "Manual Test" tab: drives the device under test's test mode and the test station by
// hand, shows the live status of both once a second, plots the station's measurements and
// calibrates the station.
class VYRManualTestTab : public QWidget
{
    Q_OBJECT
public:
    static const int CheckIntervalMs = 1000;

    explicit VYRManualTestTab(QWidget* parent = nullptr);
    ~VYRManualTestTab() override;

    VYRTestInstruction& instruction() { return m_instruction; }
    VYRManualTestDut& dut() { return m_dut; }
    VYRInstrumentSelector& dutSelector() const { return *m_pDutSelector; }
    VYRDutControls& dutControls() const { return *m_pDutControls; }
    QPlainTextEdit* dutStatus() const { return m_pDutStatus; }

public slots:
    void onCheckDevices();
    void onVYRConnectClicked();
    void onPlayProgramClicked();
    void onContinuityClicked();
    void onStopClicked();
    void onBrightClicked();
    void onDimClicked();

private:
    void buildLayout();
    void connectButtons();
    void sendInstruction(int kind, const QString& action);
    // A failed operation's message in a box titled with the action.
    void report(const QString& action, const DeviceResult& result);
    void refreshDutList();
    void refreshDutStatus();
    void showDutConnected();

    VYRTestInstruction m_instruction;
    VYRManualTestDut m_dut;
    USBDeviceList m_dutList;
    QTimer m_checkTimer;

    std::unique_ptr<VYRInstrumentSelector> m_pDutSelector;
    std::unique_ptr<VYRDutControls> m_pDutControls;
    QPlainTextEdit* m_pDutStatus = nullptr;
};
