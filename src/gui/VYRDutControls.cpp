/*
 * Builds two group boxes under the caller's widget: the instruction group, whose combo box, check
 * boxes and spin boxes are each tied by a UIPropertyBinding to one key of the given test
 * instruction, and the action group of five push buttons. The constructor builds the instruction
 * group, then the action group, then disables the actions until setConnected(true).
 */
#include "gui/VYRDutControls.h"

#include "toolkit/UIPropertyBinding.h"
#include "toolkit/UIWidgetFor.h"
#include "vyr/VYROutputMode.h"
#include "vyr/VYRTestInstruction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Attaches a binding for one instruction key and hands back the same pointer with its own type, so
// the caller can keep the concrete widget.
template <class W> W* bound(W* widget, VYRTestInstruction* instruction, int key)
{
    widget->setBinding(new UIPropertyBinding<VYRTestInstructionTraits>(instruction, key));
    return widget;
}

// The range bounds what can be entered; the step is what one arrow press adds or removes.
UIWidgetFor<QSpinBox>* spinBox(QWidget* parent, int minimum, int maximum, int step)
{
    auto* pSpinBox = new UIWidgetFor<QSpinBox>(parent);
    pSpinBox->setRange(minimum, maximum);
    pSpinBox->setSingleStep(step);
    return pSpinBox;
}
} // namespace

VYRDutControls::VYRDutControls(QWidget* parent, VYRTestInstruction* instruction)
{
    buildInstructionGroup(parent, instruction);
    buildActionGroup(parent);
    // Must come after buildActionGroup, since setConnected uses the action group.
    setConnected(false);
}

void VYRDutControls::buildInstructionGroup(QWidget* parent, VYRTestInstruction* instruction)
{
    m_pInstructionGroup = new QGroupBox(tr("Instruction"), parent);
    auto* pMode = new UIWidgetFor<QComboBox>(m_pInstructionGroup);
    // Each item's data is the VYROutputMode value as an int, listed as Voltage, Both, Current.
    pMode->addItem(tr("Voltage"), int(VYROutputMode::Voltage));
    pMode->addItem(tr("Both"), int(VYROutputMode::Both));
    pMode->addItem(tr("Current"), int(VYROutputMode::Current));
    m_pOutputMode = bound(pMode, instruction, VYRTestInstruction::OutputMode);
    m_pBipolar = bound(new UIWidgetFor<QCheckBox>(tr("Bipolar"), m_pInstructionGroup), instruction,
                       VYRTestInstruction::Bipolar);
    m_pModulated = bound(new UIWidgetFor<QCheckBox>(tr("Modulated"), m_pInstructionGroup), instruction,
                         VYRTestInstruction::Modulated);
    m_pDwell = bound(new UIWidgetFor<QCheckBox>(tr("Dwell"), m_pInstructionGroup), instruction,
                     VYRTestInstruction::Dwell);
    // Duration runs from 10 to 600 and frequency from 1 to 10000, both stepped by 10.
    m_pDuration = bound(spinBox(m_pInstructionGroup, 10, 600, 10), instruction, VYRTestInstruction::Duration);
    m_pFrequency =
        bound(spinBox(m_pInstructionGroup, 1, 10000, 10), instruction, VYRTestInstruction::Frequency);

    // This layout has no parent until addRow takes it into the form; Bipolar and Modulated share
    // row 0, and Dwell is alone on row 1.
    auto* pFlags = new QGridLayout;
    pFlags->addWidget(m_pBipolar, 0, 0);
    pFlags->addWidget(m_pModulated, 0, 1);
    pFlags->addWidget(m_pDwell, 1, 0);
    auto* pForm = new QFormLayout(m_pInstructionGroup);
    // In a narrow column a label goes above its field.
    pForm->setRowWrapPolicy(QFormLayout::WrapLongRows);
    pForm->addRow(tr("Output mode"), m_pOutputMode);
    pForm->addRow(pFlags);
    pForm->addRow(tr("Duration [s]"), m_pDuration);
    pForm->addRow(tr("Frequency [Hz]"), m_pFrequency);
}

void VYRDutControls::buildActionGroup(QWidget* parent)
{
    m_pActionGroup = new QGroupBox(tr("DUT actions"), parent);
    m_pPlay = new QPushButton(tr("Play program"), m_pActionGroup);
    m_pContinuity = new QPushButton(tr("Continuity"), m_pActionGroup);
    m_pStop = new QPushButton(tr("Stop"), m_pActionGroup);
    m_pBright = new QPushButton(tr("Bright"), m_pActionGroup);
    m_pDim = new QPushButton(tr("Dim"), m_pActionGroup);
    // Two a row: the column stays narrow.
    auto* pLayout = new QGridLayout(m_pActionGroup);
    const QList<QPushButton*> buttons{m_pPlay, m_pContinuity, m_pStop, m_pBright, m_pDim};
    // Row i / 2, column i % 2: Play and Continuity on row 0, Stop and Bright on row 1, Dim alone
    // on row 2.
    for (int i = 0; i < buttons.size(); ++i)
        pLayout->addWidget(buttons.at(i), i / 2, i % 2);
}

void VYRDutControls::setConnected(bool connected)
{
    // Only the action group follows the connection; the instruction group stays editable.
    m_pActionGroup->setEnabled(connected);
}
