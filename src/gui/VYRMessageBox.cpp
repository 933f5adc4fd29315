/*
 * The three one-button kinds go through show with their icon, while question builds its own box
 * with OK and Cancel.
 */
#include "gui/VYRMessageBox.h"

#include <QMessageBox>

void VYRMessageBox::critical(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, QMessageBox::Critical, title, text);
}

void VYRMessageBox::information(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, QMessageBox::Information, title, text);
}

void VYRMessageBox::warning(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, QMessageBox::Warning, title, text);
}

void VYRMessageBox::show(QWidget* parent, int icon, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::Ok, parent);
    // Plain text, so markup characters in the text show exactly as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool VYRMessageBox::question(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    // Escape or the window's close button does not return Ok, so closing the box counts as Cancel.
    return box.exec() == QMessageBox::Ok;
}
