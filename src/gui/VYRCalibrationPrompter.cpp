#include "gui/VYRCalibrationPrompter.h"

#include <QInputDialog>
#include <QMessageBox>

VYRCalibrationPrompter::VYRCalibrationPrompter(QWidget* parent)
    : m_pParent(parent)
{
}

namespace {
bool okOrCancel(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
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
    value = QInputDialog::getDouble(m_pParent, title, label, 0.0, 0.0, maximum, 3, &ok);
    return ok;
}
