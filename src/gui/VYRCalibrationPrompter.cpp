#include "gui/VYRCalibrationPrompter.h"

#include <QInputDialog>
#include <QMessageBox>

VYRCalibrationPrompter::VYRCalibrationPrompter(QWidget* parent)
    : m_pParent(parent)
{
}

bool VYRCalibrationPrompter::inform(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel, m_pParent);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

bool VYRCalibrationPrompter::askReading(const QString& title, const QString& label, double maximum,
                                        double& value)
{
    bool ok = false;
    value = QInputDialog::getDouble(m_pParent, title, label, 0.0, 0.0, maximum, 3, &ok);
    return ok;
}
