#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <initializer_list>

// Outlines of the pictograms, as fillable paths in a 100 × 100 unit square (y down). Strokes
// are turned into outlines here so that every picture is made of filled shapes only: a shape
// can then be cut out of another (bin slots, gear hole) and stays transparent on any background.
class ArtShapes
{
public:
    // Maps the unit square onto the largest square centred in `box`.
    static QTransform unitTransform(const QRectF& box);

    static QPainterPath stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
                               Qt::PenJoinStyle join = Qt::RoundJoin);
    static QPainterPath polyline(std::initializer_list<QPointF> points);
    // A filled polygon whose corners are rounded off by `rounding` units.
    static QPainterPath polygon(std::initializer_list<QPointF> points, qreal rounding = 0);
    static QPainterPath circle(const QPointF& centre, qreal radius);
    static QPainterPath ring(const QPointF& centre, qreal radius, qreal width);
    static QPainterPath roundedRect(const QRectF& rect, qreal radius);
    static QPainterPath arc(const QPointF& centre, qreal radius, qreal startDegrees, qreal sweepDegrees);
    static QPainterPath mirrored(const QPainterPath& path);
    static QPainterPath flipped(const QPainterPath& path);
    static QPainterPath rotated(const QPainterPath& path, qreal degrees, const QPointF& centre = {50, 50});

    static QPainterPath chevronUp(qreal width = 14);
    static QPainterPath play();
    static QPainterPath pause();
    static QPainterPath plus(qreal width = 14, qreal reach = 30);
    static QPainterPath minus(qreal width = 14, qreal reach = 30);
    static QPainterPath check(qreal width = 13);
    static QPainterPath doubleCheck(qreal width = 11);
    static QPainterPath cross(qreal width = 13, qreal reach = 23);
    static QPainterPath gear(int teeth, qreal outer, qreal root, qreal hole,
                             const QPointF& centre = {50, 50});
    static QPainterPath pencil();
    static QPainterPath bin();
    static QPainterPath backArrow();
    static QPainterPath returnArrow();
    static QPainterPath skipNext();
    static QPainterPath infoGlyph();
    static QPainterPath exclamationGlyph();
    static QPainterPath powerSymbol(qreal width = 10);
    static QPainterPath lightning();
    static QPainterPath bell();
    static QPainterPath speaker();
    // Concentric arcs opening to the right around `centre`, the sound of a speaker or buzzer.
    static QPainterPath soundWaves(const QPointF& centre, int count, qreal firstRadius, qreal spacing,
                                   qreal width);
    static QPainterPath star(const QPointF& centre, qreal outer, qreal inner);
    static QPainterPath exitDoor();
    static QPainterPath capsKey();
    static QPainterPath backKey();

    // Centre lines, to be stroked by the caller.
    static QPainterPath sineWave(qreal x0, qreal x1, qreal y, qreal amplitude, qreal periods);
};
