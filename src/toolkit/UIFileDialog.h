#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// File dialogs that remember, per name, the folder last used and their own state, in the user
// settings store (group "files"). Cancelling returns an empty string and stores nothing. A save
// dialog may propose a file name in the remembered folder.
class UIFileDialog
{
public:
    static QString getOpenFileName(QWidget* parent, const QString& name, const QString& caption,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& name, const QString& caption,
                                   const QString& filter, const QString& suggestedName = QString());

private:
    enum class Purpose { Open, Save };

    static QString run(QWidget* parent, const QString& name, const QString& caption, const QString& filter,
                       Purpose purpose, const QString& suggestedName = QString());
    static void configure(QFileDialog& dialog, Purpose purpose);
};
