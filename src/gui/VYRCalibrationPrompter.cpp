/*
 * Implements the calibration flow's prompts with modal message boxes and a number dialog parented
 * to the given widget, and reports how the flow ended.
 */
#include "gui/VYRCalibrationPrompter.h"

#include "gui/VYRMessageBox.h"

#include <QInputDialog>
#include <QMessageBox>

VYRCalibrationPrompter::VYRCalibrationPrompter(QWidget* parent)
    : m_pParent(parent)
{
}

namespace {
void information(const QString& title, const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Plain text, so messages and notes are never rendered as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool okOrCancel(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // Escape picks Cancel, so dismissing the box counts as cancelling; only OK returns true.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
} // namespace

bool VYRCalibrationPrompter::inform(const QString& title, const QString& text)
{
    return okOrCancel(QMessageBox::Information, title, text, m_pParent);
}

bool VYRCalibrationPrompter::confirm(const QString& title, const QString& text)
{
    return okOrCancel(QMessageBox::Question, title, text, m_pParent);
}

bool VYRCalibrationPrompter::askReading(const QString& title, const QString& label, double maximum,
                                        double& value)
{
    bool ok = false;
    // The dialog starts at 0, is limited to 0 through maximum with 3 decimals, and overwrites
    // value even when cancelled, so only the returned flag tells whether value holds a reading.
    value = QInputDialog::getDouble(m_pParent, title, label, 0.0, 0.0, maximum, 3, &ok);
    return ok;
}

void VYRCalibrationPrompter::showOutcome(const QString& title, const VYRCalibrationFlow::Outcome& outcome)
{
    // The supply note goes on its own line and only when there is one; a successful run shows its
    // message without it.
    const QString note = outcome.supplyNote.isEmpty() ? QString() : QLatin1Char('\n') + outcome.supplyNote;
    switch (outcome.status) {
    case VYRCalibrationFlow::Status::Done:
        information(title, outcome.message, m_pParent);
        break;
    case VYRCalibrationFlow::Status::Cancelled:
        information(title, tr("Calibration cancelled: nothing was written to the test station.") + note,
                    m_pParent);
        break;
    case VYRCalibrationFlow::Status::Failed:
        VYRMessageBox::critical(
            m_pParent, title,
            tr("Calibration failed: nothing was written to the test station.\n%1").arg(outcome.message) +
                note);
        break;
    }
}
