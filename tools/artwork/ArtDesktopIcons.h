#pragma once

#include <QImage>
#include <QString>
#include <QVector>

class QPainter;

// The pictures of the desktop application itself: button and status icons of the tabs, the
// two tip pictures and the application icon. Drawn for a light window on a transparent
// background, each at the pixel size it is shown at.
class ArtDesktopIcons
{
public:
    struct Icon
    {
        QString fileName;
        int size;
        // Resource prefix under which the picture is compiled in ("/" or "/rc").
        QString prefix;
        void (*draw)(QPainter& painter);
        // Size of the grid the drawing is laid out on; it is scaled to `size`.
        int designSize;
    };

    static QVector<Icon> catalogue();
    static QImage render(const Icon& icon);
    static QImage applicationIcon(int size);
};
