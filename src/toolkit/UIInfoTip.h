#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// Shows a small icon with a tool tip over a widget for a while. Constructing it is all there
// is to it: the label lives on its own and deletes itself when its time is up. A new tip for
// the same widget reuses the label still shown.
class UIInfoTip : public QObject
{
    Q_OBJECT
public:
    enum Kind { Information = 0, Error = 1 };

    UIInfoTip(int kind, QWidget* widget, const QString& message, int timeoutMs);

    // The label currently showing a tip for the widget, if any.
    static QLabel* findLabel(const QWidget* widget);

private:
    static QWidget* labelParent(QWidget* widget);
    static QLabel* labelFor(QWidget* widget);
    static QPixmap pixmapFor(int kind, const QWidget* widget);
    static void place(QLabel* label, QWidget* widget, QSize size);
    static void expireAfter(QLabel* label, int timeoutMs);
};
