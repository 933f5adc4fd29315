/*
 * Declares a plain helper, not a QObject, that builds the manual test tab's two group boxes and
 * hands out their widgets; the caller places the groups and wires the buttons. Every widget is a
 * Qt child of the given parent or of a group, so this object owns none of them and may go before
 * they do.
 */
#pragma once

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QWidget;
class VYRTestInstruction;

// The manual test tab's device-under-test controls: the test instruction's widgets, bound to
// the instruction's keys 0 to 5, and the five instruction buttons.
class VYRDutControls
{
    // Gives tr() the context VYRDutControls, since the class has no QObject base.
    Q_DECLARE_TR_FUNCTIONS(VYRDutControls)

public:
    VYRDutControls(QWidget* parent, VYRTestInstruction* instruction);

    QGroupBox* instructionGroup() const { return m_pInstructionGroup; }
    QGroupBox* actionGroup() const { return m_pActionGroup; }

    // These return plain Qt types, though the widgets are built as UIWidgetFor wrappers carrying
    // their bindings.
    QComboBox* outputMode() const { return m_pOutputMode; }
    QCheckBox* bipolar() const { return m_pBipolar; }
    QCheckBox* modulated() const { return m_pModulated; }
    QCheckBox* dwell() const { return m_pDwell; }
    QSpinBox* duration() const { return m_pDuration; }
    QSpinBox* frequency() const { return m_pFrequency; }

    QPushButton* playButton() const { return m_pPlay; }
    QPushButton* continuityButton() const { return m_pContinuity; }
    QPushButton* stopButton() const { return m_pStop; }
    QPushButton* brightButton() const { return m_pBright; }
    QPushButton* dimButton() const { return m_pDim; }

    // Buttons that need a connected device under test.
    void setConnected(bool connected);

private:
    void buildInstructionGroup(QWidget* parent, VYRTestInstruction* instruction);
    void buildActionGroup(QWidget* parent);

    QGroupBox* m_pInstructionGroup = nullptr;
    QGroupBox* m_pActionGroup = nullptr;
    QComboBox* m_pOutputMode = nullptr;
    QCheckBox* m_pBipolar = nullptr;
    QCheckBox* m_pModulated = nullptr;
    QCheckBox* m_pDwell = nullptr;
    QSpinBox* m_pDuration = nullptr;
    QSpinBox* m_pFrequency = nullptr;
    QPushButton* m_pPlay = nullptr;
    QPushButton* m_pContinuity = nullptr;
    QPushButton* m_pStop = nullptr;
    QPushButton* m_pBright = nullptr;
    QPushButton* m_pDim = nullptr;
};
