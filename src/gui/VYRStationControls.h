/*
 * Declares a builder that creates the station controls and hands them out; it is not a QObject and
 * connects no signals itself, so the tab uses the accessors to connect the buttons. The group
 * boxes are children of the parent widget, and every control is a child of its group, so Qt's
 * parent chain owns them, not this class.
 */
#pragma once

#include <QCoreApplication>
#include <QList>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QWidget;
class VYRTestStationFrequencySettings;
class VYRTestStationSupply;
class VYRTestStationWaveformSettings;

// The manual test tab's test-station controls, group by group: waveform and frequency
// measurements (their choices bound to the settings sets), supply (bound to the supply set),
// dynamic load, the channel 2 switches and the two calibrations.
class VYRStationControls
{
    // Gives the class tr() for its texts without deriving from QObject.
    Q_DECLARE_TR_FUNCTIONS(VYRStationControls)

public:
    // Every group is created as a child of `parent`; the three sets are handed to the bindings of
    // the controls that edit them.
    VYRStationControls(QWidget* parent, VYRTestStationWaveformSettings* waveform,
                       VYRTestStationFrequencySettings* frequency, VYRTestStationSupply* supply);

    // Waveform, Frequency, Supply, Load, Channel 2, Calibration.
    QList<QGroupBox*> groups() const { return m_groups; }
    // Disabling a group also disables every control inside it.
    void setConnected(bool connected);

    // The combo boxes are really UIWidgetFor<QComboBox>, but they are returned as plain combo
    // boxes.
    QComboBox* measurementType() const { return m_pMeasurementType; }
    QComboBox* sampleRate() const { return m_pSampleRate; }
    QComboBox* frequencyType() const { return m_pFrequencyType; }
    QComboBox* frequencyRange() const { return m_pFrequencyRange; }
    QDoubleSpinBox* supplyVoltage() const { return m_pSupplyVoltage; }
    // Not bound to any set; whoever handles Update load reads the value from here.
    QSpinBox* load() const { return m_pLoad; }

    QPushButton* measureWaveform() const { return m_pMeasureWaveform; }
    QPushButton* measureRipple() const { return m_pMeasureRipple; }
    QPushButton* measureFrequency() const { return m_pMeasureFrequency; }
    QPushButton* measureRawAverages() const { return m_pMeasureRawAverages; }
    QPushButton* updateSupply() const { return m_pUpdateSupply; }
    QPushButton* supplyOn() const { return m_pSupplyOn; }
    QPushButton* supplyOff() const { return m_pSupplyOff; }
    QPushButton* updateLoad() const { return m_pUpdateLoad; }
    QPushButton* loadOff() const { return m_pLoadOff; }
    QPushButton* ch2ResistorOn() const { return m_pCh2ResistorOn; }
    QPushButton* ch2ResistorOff() const { return m_pCh2ResistorOff; }
    QPushButton* ch2DividerOn() const { return m_pCh2DividerOn; }
    QPushButton* ch2DividerOff() const { return m_pCh2DividerOff; }
    QPushButton* calibrateZeros() const { return m_pCalibrateZeros; }
    QPushButton* calibrateGains() const { return m_pCalibrateGains; }

private:
    QGroupBox* group(QWidget* parent, const QString& title);
    QPushButton* button(const QString& text);
    void buildWaveform(VYRTestStationWaveformSettings* settings);
    void buildFrequency(VYRTestStationFrequencySettings* settings);
    void buildSupply(VYRTestStationSupply* supply);
    void buildLoad();
    void buildSwitches();

    // The parent given to every group.
    QWidget* m_pParent;
    // Kept in creation order; the last element is where button() puts new buttons.
    QList<QGroupBox*> m_groups;
    // Each control pointer stays null until the constructor's build functions set it, and all of
    // them are set by the time it returns.
    QComboBox* m_pMeasurementType = nullptr;
    QComboBox* m_pSampleRate = nullptr;
    QComboBox* m_pFrequencyType = nullptr;
    QComboBox* m_pFrequencyRange = nullptr;
    QDoubleSpinBox* m_pSupplyVoltage = nullptr;
    QSpinBox* m_pLoad = nullptr;
    QPushButton* m_pMeasureWaveform = nullptr;
    QPushButton* m_pMeasureRipple = nullptr;
    QPushButton* m_pMeasureFrequency = nullptr;
    QPushButton* m_pMeasureRawAverages = nullptr;
    QPushButton* m_pUpdateSupply = nullptr;
    QPushButton* m_pSupplyOn = nullptr;
    QPushButton* m_pSupplyOff = nullptr;
    QPushButton* m_pUpdateLoad = nullptr;
    QPushButton* m_pLoadOff = nullptr;
    QPushButton* m_pCh2ResistorOn = nullptr;
    QPushButton* m_pCh2ResistorOff = nullptr;
    QPushButton* m_pCh2DividerOn = nullptr;
    QPushButton* m_pCh2DividerOff = nullptr;
    QPushButton* m_pCalibrateZeros = nullptr;
    QPushButton* m_pCalibrateGains = nullptr;
};
