#pragma once

#include "teststation/VYRCalibrationFlow.h"

class QWidget;

// Asks the operator through modal boxes: instructions as information boxes with "OK" and
// "Cancel", readings through a number dialog (3 decimals, from 0 up to the given maximum).
// Closing a box or the dialog counts as cancelling.
class VYRCalibrationPrompter : public VYRCalibrationFlow::IPrompter
{
public:
    explicit VYRCalibrationPrompter(QWidget* parent);

    bool inform(const QString& title, const QString& text) override;
    bool askReading(const QString& title, const QString& label, double maximum, double& value) override;
    // A question with "OK" and "Cancel"; Escape cancels.
    bool confirm(const QString& title, const QString& text) override;

private:
    QWidget* m_pParent;
};
