#pragma once

#include <QIcon>
#include <QPushButton>

// The buttons of the programs tab: a 32-pixel icon, and they act when pressed, not when
// released.
class VYRIconButton
{
public:
    template <class Receiver>
    static QPushButton* create(QWidget* parent, const QString& icon, const QString& text,
                               const QString& toolTip, Receiver* receiver, void (Receiver::*slot)())
    {
        auto* pButton = new QPushButton(QIcon(icon), text, parent);
        pButton->setIconSize(QSize(32, 32));
        pButton->setToolTip(toolTip);
        QObject::connect(pButton, &QPushButton::pressed, receiver, slot);
        return pButton;
    }
};
