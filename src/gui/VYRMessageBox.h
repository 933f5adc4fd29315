#pragma once

#include <QString>

class QWidget;

// Modal message boxes with one "OK" button whose text is always shown as plain text: the texts
// carry program names, file names and device messages, which must never render as markup.
class VYRMessageBox
{
public:
    static void critical(QWidget* parent, const QString& title, const QString& text);
    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    // Asks before something that cannot be undone: true for OK, false for Cancel (the default
    // button, so that a stray Enter loses nothing).
    static bool question(QWidget* parent, const QString& title, const QString& text);

private:
    static void show(QWidget* parent, int icon, const QString& title, const QString& text);
};
