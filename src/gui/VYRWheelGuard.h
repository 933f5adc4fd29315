#pragma once

#include <QObject>

// Keeps the mouse wheel from changing a setting the operator only scrolls past: combo boxes and
// spin boxes take the wheel only while they have the keyboard focus, and no longer take the
// focus from the wheel. Unfocused, the wheel scrolls whatever holds them. Watches the whole
// application, so every tab and dialog is covered.
class VYRWheelGuard : public QObject
{
    Q_OBJECT
public:
    // Watches the application for as long as `owner` lives.
    static void install(QObject* owner);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VYRWheelGuard(QObject* owner);
    static bool isSetting(QObject* object);
};
