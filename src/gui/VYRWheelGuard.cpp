#include "gui/VYRWheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

VYRWheelGuard::VYRWheelGuard(QObject* owner)
    : QObject(owner)
{
}

void VYRWheelGuard::install(QObject* owner)
{
    QCoreApplication::instance()->installEventFilter(new VYRWheelGuard(owner));
}

bool VYRWheelGuard::isSetting(QObject* object)
{
    return qobject_cast<QComboBox*>(object) || qobject_cast<QAbstractSpinBox*>(object);
}

bool VYRWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!isSetting(watched))
        return false;
    auto* pWidget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // Wheel focus would hand the focus to the box under the pointer before the wheel turns it.
        if (pWidget->focusPolicy() == Qt::WheelFocus)
            pWidget->setFocusPolicy(Qt::StrongFocus);
        return false;
    case QEvent::Wheel:
        if (pWidget->hasFocus())
            return false;
        // Not taken here: the event goes on to the scroll area around the box.
        event->ignore();
        return true;
    default:
        return false;
    }
}
