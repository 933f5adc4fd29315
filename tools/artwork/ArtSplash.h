#pragma once

#include <QImage>
#include <QPainterPath>
#include <QSize>

class QPainter;

// The splash picture of a device style: the name "VYR" over a sine wave on the dark screen.
// The letters are drawn as strokes, so the picture does not depend on the fonts installed.
class ArtSplash
{
public:
    static QImage render(const QSize& size);

private:
    static void drawBackground(QPainter& painter, const QSize& size);
    static void drawName(QPainter& painter, const QSize& size);
    static void drawWave(QPainter& painter, const QSize& size);
    // The outline of "VYR" in letter cells of 60 × 100 units.
    static QPainterPath name();
    static QPainterPath bowl(qreal inset);
};
