#pragma once

#include "teststation/VYRCalibrationFlow.h"

#include <QCoreApplication>

class QWidget;

// Asks the operator through modal boxes: instructions as information boxes with "OK" and
// "Cancel", readings through a number dialog (3 decimals, from 0 up to the given maximum).
// Closing a box or the dialog counts as cancelling.
class VYRCalibrationPrompter : public VYRCalibrationFlow::IPrompter
{
    Q_DECLARE_TR_FUNCTIONS(VYRCalibrationPrompter)

public:
    explicit VYRCalibrationPrompter(QWidget* parent);

    bool inform(const QString& title, const QString& text) override;
    bool askReading(const QString& title, const QString& label, double maximum, double& value) override;
    // A question with "OK" and "Cancel"; Escape cancels.
    bool confirm(const QString& title, const QString& text) override;

    // How the calibration ended, and how it left the station's supply when it stopped early.
    void showOutcome(const QString& title, const VYRCalibrationFlow::Outcome& outcome);

private:
    QWidget* m_pParent;
};
