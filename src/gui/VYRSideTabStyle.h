#pragma once

#include <QProxyStyle>

class QTabWidget;

// Draws the tabs of a bar on the window's side with level, readable titles: thirteen titles
// side by side do not fit an 850 pixel wide window, one above the other they do.
class VYRSideTabStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Pixels beside a lying title, and between its icon and its text.
    static const int TextMargin = 2;
    static const int IconSpacing = 4;

    // The tab widget's tabs go to its left side, drawn by a style owned by the bar.
    static void applyTo(QTabWidget* tabs);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
