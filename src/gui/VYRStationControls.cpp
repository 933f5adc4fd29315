/*
 * Builds the test-station group boxes under one parent, in a fixed order, and records each one in
 * m_groups, so setConnected can enable or disable them all at once. Combo boxes are bound through
 * UIPropertyBinding to one key of a settings set, with each item's index as its value; the supply
 * voltage is bound to the supply set, and the load spin box is left unbound. Buttons are created
 * inside the most recent group, so each build function must call group() before button().
 * Construction ends in the disconnected state.
 */
#include "gui/VYRStationControls.h"

#include "teststation/VYRTestStationFrequencySettings.h"
#include "teststation/VYRTestStationSupply.h"
#include "teststation/VYRTestStationWaveformSettings.h"
#include "teststation/VYST.h"
#include "toolkit/UIPropertyBinding.h"
#include "toolkit/UIWidgetFor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
// A combo box whose item i carries the value i, bound to one key of a settings set.
template <class Traits>
UIWidgetFor<QComboBox>* choices(QWidget* parent, const QStringList& texts, Properties<Traits>* set, int key)
{
    // Item i carries the data i, so the order of `texts` must match the values the key uses.
    auto* pCombo = new UIWidgetFor<QComboBox>(parent);
    for (int i = 0; i < texts.size(); ++i)
        pCombo->addItem(texts.at(i), i);
    pCombo->setBinding(new UIPropertyBinding<Traits>(set, key));
    return pCombo;
}

// A few buttons a row: the column stays narrow enough to leave the status and the plots room.
QGridLayout* row(const QList<QPushButton*>& buttons, int columns)
{
    auto* pRows = new QGridLayout;
    for (int i = 0; i < buttons.size(); ++i)
        pRows->addWidget(buttons.at(i), i / columns, i % columns);
    return pRows;
}

// Labelled fields above a row of buttons.
void form(QGroupBox* pGroup, const QList<QPair<QString, QWidget*>>& fields,
          const QList<QPushButton*>& buttons, int columns = 2)
{
    // A QFormLayout constructed with the group becomes that group's layout.
    auto* pForm = new QFormLayout(pGroup);
    // In a narrow column a label goes above its field.
    pForm->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const auto& field : fields)
        pForm->addRow(field.first, field.second);
    // The button grid goes in as a last row spanning the whole form.
    pForm->addRow(row(buttons, columns));
}

// The measurement's display name without its unit ("CH1 Voltage [V]" gives "CH1 Voltage").
QString withoutUnit(const QString& text)
{
    // Keeps the text before the first " ["; a name without a unit comes back whole.
    return text.section(QStringLiteral(" ["), 0, 0);
}
} // namespace

VYRStationControls::VYRStationControls(QWidget* parent, VYRTestStationWaveformSettings* waveform,
                                       VYRTestStationFrequencySettings* frequency,
                                       VYRTestStationSupply* supply)
    : m_pParent(parent)
{
    buildWaveform(waveform);
    buildFrequency(frequency);
    buildSupply(supply);
    buildLoad();
    buildSwitches();
    // The groups start disabled until a station is connected.
    setConnected(false);
}

void VYRStationControls::setConnected(bool connected)
{
    for (QGroupBox* pGroup : m_groups)
        pGroup->setEnabled(connected);
}

QGroupBox* VYRStationControls::group(QWidget* parent, const QString& title)
{
    auto* pGroup = new QGroupBox(title, parent);
    m_groups << pGroup;
    return pGroup;
}

QPushButton* VYRStationControls::button(const QString& text)
{
    // The parent is the group created last, so at least one group must exist when this is called.
    return new QPushButton(text, m_groups.last());
}

void VYRStationControls::buildWaveform(VYRTestStationWaveformSettings* settings)
{
    QGroupBox* pGroup = group(m_pParent, tr("Waveform"));
    QStringList types;
    // One entry per measurement type, so an item's index is the type number.
    for (int type = 0; type < VYST::MeasurementTypeCount; ++type)
        types << withoutUnit(VYST::measurementTypeText(type));
    m_pMeasurementType = choices(pGroup, types, settings, VYRTestStationWaveformSettings::MeasurementType);
    m_pSampleRate =
        choices(pGroup, {tr("1 kS/s"), tr("5 kS/s"), tr("10 kS/s"), tr("50 kS/s"), tr("100 kS/s")}, settings,
                VYRTestStationWaveformSettings::SampleRate);
    m_pMeasureWaveform = button(tr("Measure waveform"));
    m_pMeasureRipple = button(tr("Measure ripple"));
    form(pGroup, {{tr("Measurement type"), m_pMeasurementType}, {tr("Sample rate"), m_pSampleRate}},
         {m_pMeasureWaveform, m_pMeasureRipple}, 1);
}

void VYRStationControls::buildFrequency(VYRTestStationFrequencySettings* settings)
{
    QGroupBox* pGroup = group(m_pParent, tr("Frequency"));
    m_pFrequencyType = choices(pGroup, {tr("CH1-V"), tr("CH2-V"), tr("CH2-I")}, settings,
                               VYRTestStationFrequencySettings::MeasurementType);
    m_pFrequencyRange =
        choices(pGroup, {tr("> 400 Hz"), tr("> 200 Hz"), tr("> 100 Hz"), tr("> 50 Hz"), tr("> 2 Hz")},
                settings, VYRTestStationFrequencySettings::Range);
    m_pMeasureFrequency = button(tr("Measure frequency"));
    m_pMeasureRawAverages = button(tr("Measure raw averages"));
    form(pGroup, {{tr("Frequency type"), m_pFrequencyType}, {tr("Frequency range"), m_pFrequencyRange}},
         {m_pMeasureFrequency, m_pMeasureRawAverages}, 1);
}

void VYRStationControls::buildSupply(VYRTestStationSupply* supply)
{
    QGroupBox* pGroup = group(m_pParent, tr("Supply"));
    auto* pVoltage = new UIWidgetFor<QDoubleSpinBox>(pGroup);
    // 0.00 to 4.30 V in steps of 0.1.
    pVoltage->setRange(0.0, 4.3);
    pVoltage->setSingleStep(0.1);
    pVoltage->setDecimals(2);
    pVoltage->setBinding(
        new UIPropertyBinding<VYRTestStationSupplyTraits>(supply, VYRTestStationSupply::Voltage));
    m_pSupplyVoltage = pVoltage;
    m_pUpdateSupply = button(tr("Update supply"));
    m_pSupplyOn = button(tr("Supply on"));
    m_pSupplyOff = button(tr("Supply off"));
    form(pGroup, {{tr("Supply [V]"), m_pSupplyVoltage}}, {m_pUpdateSupply, m_pSupplyOn, m_pSupplyOff}, 1);
}

void VYRStationControls::buildLoad()
{
    QGroupBox* pGroup = group(m_pParent, tr("Load"));
    m_pLoad = new QSpinBox(pGroup);
    // 5 to 100 Ohm in steps of 5.
    m_pLoad->setRange(5, 100);
    m_pLoad->setSingleStep(5);
    m_pUpdateLoad = button(tr("Update load"));
    m_pLoadOff = button(tr("Load off"));
    form(pGroup, {{tr("Dynamic load [Ohm]"), m_pLoad}}, {m_pUpdateLoad, m_pLoadOff});
}

void VYRStationControls::buildSwitches()
{
    QGroupBox* pChannel = group(m_pParent, tr("Channel 2"));
    m_pCh2ResistorOn = button(tr("CH2 Ron"));
    m_pCh2ResistorOff = button(tr("CH2 Roff"));
    m_pCh2DividerOn = button(tr("CH2 DIVon"));
    m_pCh2DividerOff = button(tr("CH2 DIVoff"));
    // The four switches form a two-by-two grid.
    pChannel->setLayout(row({m_pCh2ResistorOn, m_pCh2ResistorOff, m_pCh2DividerOn, m_pCh2DividerOff}, 2));

    QGroupBox* pCalibration = group(m_pParent, tr("Calibration"));
    m_pCalibrateZeros = button(tr("Cal Zeros"));
    m_pCalibrateGains = button(tr("Cal Gains"));
    // One column, so the two calibration buttons stand one above the other.
    pCalibration->setLayout(row({m_pCalibrateZeros, m_pCalibrateGains}, 1));
}
