/*
 * Builds each pictogram as a filled QPainterPath in the 100-unit square from a few primitives.
 * polyline gives an open centre line, stroke turns a line into a filled outline, and polygon,
 * circle, roundedRect and arc supply the other pieces. The named shapes combine these with united,
 * cut them with subtracted, and place them with rotated, mirrored or flipped. No state is shared
 * and every call rebuilds its path from scratch; unitTransform maps the square onto a target box.
 */
#include "ArtShapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>

// The square is scaled by the shorter side and centred. For example, a 200 × 100 box at the origin
// gives scale 1 and an offset of (50, 0), so unit (0,0) lands at (50,0) and unit (100,100) at
// (150,100).
QTransform ArtShapes::unitTransform(const QRectF& box)
{
    const qreal scale = qMin(box.width(), box.height()) / 100.0;
    QTransform transform;
    transform.translate(box.center().x() - 50 * scale, box.center().y() - 50 * scale);
    transform.scale(scale, scale);
    return transform;
}

QPainterPath ArtShapes::stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap,
                               Qt::PenJoinStyle join)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    // The miter limit only takes effect for callers that ask for Qt::MiterJoin, such as the lid
    // handle in bin().
    stroker.setMiterLimit(3);
    // The stroker's outline may overlap itself; simplifying gives one clean, non-zero filled shape.
    return stroker.createStroke(line).simplified();
}

// The path is left open so that stroke() traces only the given segments; filling it directly would
// close it implicitly.
QPainterPath ArtShapes::polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    return path;
}

// closeSubpath makes a later stroke also trace the edge from the last point back to the first.
QPainterPath ArtShapes::polygon(std::initializer_list<QPointF> points, qreal rounding)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    path.closeSubpath();
    // With no rounding, the bare closed outline is returned; capsKey and backKey stroke that
    // outline into a hollow frame.
    if (rounding <= 0) {
        return path;
    }
    // Growing the polygon by a round-joined stroke rounds every corner; shrinking the points
    // first is not needed at the sizes used here.
    return path.united(stroke(path, rounding));
}

QPainterPath ArtShapes::circle(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath ArtShapes::ring(const QPointF& centre, qreal radius, qreal width)
{
    // `radius` is the centre line of the band. For example, ring(c, 20, 4) covers radii 18 to 22.
    return circle(centre, radius + width / 2).subtracted(circle(centre, radius - width / 2));
}

QPainterPath ArtShapes::roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ArtShapes::arc(const QPointF& centre, qreal radius, qreal startDegrees, qreal sweepDegrees)
{
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // arcMoveTo starts a new subpath at the arc's first point; otherwise arcTo would draw a line
    // to it from (0,0). Angles follow Qt's rule: 0 is at three o'clock and positive angles turn
    // counter-clockwise on screen.
    path.arcMoveTo(bounds, startDegrees);
    path.arcTo(bounds, startDegrees, sweepDegrees);
    return path;
}

QPainterPath ArtShapes::mirrored(const QPainterPath& path)
{
    // Maps x to 100 − x, a reflection across the square's vertical centre line, so (20,64) becomes
    // (80,64).
    return QTransform(-1, 0, 0, 1, 100, 0).map(path);
}

QPainterPath ArtShapes::flipped(const QPainterPath& path)
{
    // Maps y to 100 − y, a reflection across the horizontal centre line.
    return QTransform(1, 0, 0, -1, 0, 100).map(path);
}

QPainterPath ArtShapes::rotated(const QPainterPath& path, qreal degrees, const QPointF& centre)
{
    // Qt applies the last call to points first, so a point is moved to the origin, rotated, then
    // moved back: the rotation turns about `centre`.
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(path);
}

QPainterPath ArtShapes::chevronUp(qreal width)
{
    return stroke(polyline({{20, 64}, {50, 34}, {80, 64}}), width);
}

QPainterPath ArtShapes::play()
{
    return polygon({{34, 22}, {34, 78}, {80, 50}}, 7);
}

QPainterPath ArtShapes::pause()
{
    return roundedRect(QRectF(27, 22, 16, 56), 4).united(roundedRect(QRectF(57, 22, 16, 56), 4));
}

QPainterPath ArtShapes::plus(qreal width, qreal reach)
{
    return minus(width, reach).united(stroke(polyline({{50, 50 - reach}, {50, 50 + reach}}), width));
}

QPainterPath ArtShapes::minus(qreal width, qreal reach)
{
    return stroke(polyline({{50 - reach, 50}, {50 + reach, 50}}), width);
}

QPainterPath ArtShapes::check(qreal width)
{
    return stroke(polyline({{22, 52}, {41, 71}, {79, 31}}), width);
}

QPainterPath ArtShapes::doubleCheck(qreal width)
{
    const QPainterPath first = stroke(polyline({{2, 52}, {20, 70}, {56, 32}}), width);
    const QPainterPath second = stroke(polyline({{40, 60}, {50, 70}, {86, 32}}), width);
    return first.united(second);
}

QPainterPath ArtShapes::cross(qreal width, qreal reach)
{
    const QPainterPath down = stroke(polyline({{50 - reach, 50 - reach}, {50 + reach, 50 + reach}}), width);
    const QPainterPath up = stroke(polyline({{50 + reach, 50 - reach}, {50 - reach, 50 + reach}}), width);
    return down.united(up);
}

// Each tooth adds five points: a root point at −0.30 pitch, two tip points at ±0.16 pitch, a root
// point at +0.30 pitch, and a valley point at +0.5 pitch. Tooth 0 is centred at −π/2, which is
// straight up because y grows downwards. With 8 teeth the pitch is 45°, so each tip spans ±7.2°
// and each base ±13.5°.
QPainterPath ArtShapes::gear(int teeth, qreal outer, qreal root, qreal hole, const QPointF& centre)
{
    const qreal pitch = 2 * M_PI / teeth;
    const auto at = [&](qreal radius, qreal angle) {
        return centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    };
    QPolygonF outline;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const qreal middle = tooth * pitch - M_PI / 2;
        outline << at(root, middle - pitch * 0.30) << at(outer, middle - pitch * 0.16)
                << at(outer, middle + pitch * 0.16) << at(root, middle + pitch * 0.30)
                << at(root, middle + pitch * 0.5);
    }
    QPainterPath body;
    body.addPolygon(outline);
    body.closeSubpath();
    return body.subtracted(circle(centre, hole));
}

// rotate(−45) turns the shape counter-clockwise on screen. The tip at (8,50) ends near (20,80),
// lower left of the centre.
QPainterPath ArtShapes::pencil()
{
    // Drawn lying down with the point to the left, then tilted so that it writes towards the
    // lower left like a hand would hold it.
    QPainterPath flat = polygon({{8, 50}, {26, 40}, {26, 60}}, 3);
    flat = flat.united(roundedRect(QRectF(30, 40, 42, 20), 2));
    flat = flat.united(roundedRect(QRectF(76, 40, 14, 20), 5));
    return rotated(flat, -45);
}

QPainterPath ArtShapes::bin()
{
    QPainterPath shape = roundedRect(QRectF(16, 20, 68, 9), 3);
    // Flat caps and a miter join keep the handle's corners square where it meets the lid.
    shape = shape.united(
        stroke(polyline({{40, 21}, {40, 12}, {60, 12}, {60, 21}}), 6, Qt::FlatCap, Qt::MiterJoin));
    // The slots are cut from the body alone, before the lid is added, so the lid stays whole. The
    // three 6-unit slots at x 36, 47 and 58 leave 5-unit bars between them.
    QPainterPath body = polygon({{24, 34}, {76, 34}, {71, 88}, {29, 88}}, 5);
    for (const qreal x : {36.0, 47.0, 58.0}) {
        body = body.subtracted(roundedRect(QRectF(x, 43, 6, 36), 3));
    }
    return shape.united(body);
}

QPainterPath ArtShapes::backArrow()
{
    QPainterPath shaft;
    shaft.moveTo(34, 36);
    shaft.lineTo(60, 36);
    // arcTo first draws a line from (60,36) to the arc's start at (61,36). The negative sweep then
    // turns clockwise from the top of the circle to its bottom at (61,74), which forms the U-turn
    // on the right.
    shaft.arcTo(QRectF(42, 36, 38, 38), 90, -180);
    shaft.lineTo(36, 74);
    return stroke(shaft, 11).united(polygon({{12, 36}, {38, 16}, {38, 56}}, 5));
}

QPainterPath ArtShapes::returnArrow()
{
    const QPainterPath shaft = stroke(polyline({{78, 20}, {78, 62}, {36, 62}}), 11);
    return shaft.united(polygon({{14, 62}, {40, 42}, {40, 82}}, 5));
}

QPainterPath ArtShapes::skipNext()
{
    return polygon({{22, 24}, {22, 76}, {62, 50}}, 7).united(roundedRect(QRectF(66, 22, 13, 56), 4));
}

QPainterPath ArtShapes::infoGlyph()
{
    QPainterPath glyph = circle(QPointF(50, 27), 7.5);
    glyph = glyph.united(roundedRect(QRectF(43, 40, 14, 38), 3));
    return glyph.united(roundedRect(QRectF(37, 40, 14, 8), 2)).united(roundedRect(QRectF(37, 72, 26, 8), 2));
}

QPainterPath ArtShapes::exclamationGlyph()
{
    return polygon({{43, 17}, {57, 17}, {54, 61}, {46, 61}}, 5).united(circle(QPointF(50, 77), 7.5));
}

QPainterPath ArtShapes::powerSymbol(qreal width)
{
    // The arc starts at 120° and sweeps 300° to 60°, leaving a 60° gap centred on the top. The
    // vertical bar fills that gap.
    const QPainterPath ring = stroke(arc(QPointF(50, 54), 32, 120, 300), width);
    return ring.united(stroke(polyline({{50, 14}, {50, 50}}), width));
}

QPainterPath ArtShapes::lightning()
{
    return polygon({{62, 6}, {24, 56}, {48, 56}, {38, 94}, {78, 40}, {54, 40}}, 3);
}

QPainterPath ArtShapes::bell()
{
    QPainterPath body;
    body.moveTo(18, 74);
    body.lineTo(82, 74);
    body.lineTo(75, 64);
    body.cubicTo(68, 54, 74, 20, 50, 18);
    body.cubicTo(26, 20, 32, 54, 25, 64);
    body.closeSubpath();
    // Uniting the body with its own 4-unit stroke grows it by 2 units and rounds its corners, the
    // same trick polygon() uses.
    body = body.united(stroke(body, 4));
    return body.united(circle(QPointF(50, 83), 8)).united(circle(QPointF(50, 16), 6));
}

QPainterPath ArtShapes::speaker()
{
    return polygon({{14, 38}, {32, 38}, {54, 18}, {54, 82}, {32, 62}, {14, 62}}, 5);
}

QPainterPath ArtShapes::soundWaves(const QPointF& centre, int count, qreal firstRadius, qreal spacing,
                                   qreal width)
{
    QPainterPath waves;
    for (int index = 0; index < count; ++index) {
        // Every arc spans −42° to +42°, facing right. Radii step by `spacing`: count 3, first 10
        // and spacing 8 give radii 10, 18 and 26.
        const QPainterPath wave = stroke(arc(centre, firstRadius + index * spacing, -42, 84), width);
        waves = waves.united(wave);
    }
    return waves;
}

QPainterPath ArtShapes::star(const QPointF& centre, qreal outer, qreal inner)
{
    QPolygonF points;
    for (int corner = 0; corner < 10; ++corner) {
        // Ten corners sit 36° apart, starting at the top with an outer point, so outer and inner
        // radii alternate.
        const qreal angle = -M_PI / 2 + corner * M_PI / 5;
        const qreal radius = (corner % 2 == 0) ? outer : inner;
        points << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath ArtShapes::exitDoor()
{
    const QPainterPath frame =
        stroke(polyline({{54, 32}, {54, 16}, {16, 16}, {16, 84}, {54, 84}, {54, 68}}), 9);
    const QPainterPath shaft = stroke(polyline({{34, 50}, {74, 50}}), 10);
    return frame.united(shaft).united(polygon({{94, 50}, {72, 32}, {72, 68}}, 5));
}

QPainterPath ArtShapes::capsKey()
{
    const QPainterPath arrow =
        stroke(polygon({{50, 10}, {88, 50}, {67, 50}, {67, 68}, {33, 68}, {33, 50}, {12, 50}}), 9);
    return arrow.united(roundedRect(QRectF(31, 78, 38, 11), 2));
}

QPainterPath ArtShapes::backKey()
{
    const QPainterPath key = stroke(polygon({{6, 50}, {34, 20}, {92, 20}, {92, 80}, {34, 80}}), 9);
    const QPainterPath mark =
        stroke(polyline({{50, 38}, {74, 62}}), 9).united(stroke(polyline({{74, 38}, {50, 62}}), 9));
    return key.united(mark);
}

QPainterPath ArtShapes::sineWave(qreal x0, qreal x1, qreal y, qreal amplitude, qreal periods)
{
    // Uses 48 segments per period with a floor of 16. For example, 3 periods give 144 segments.
    const int steps = qMax(16, int(periods * 48));
    QPainterPath wave;
    for (int step = 0; step <= steps; ++step) {
        const qreal part = qreal(step) / steps;
        // The sine is subtracted because y grows downwards, so the first half-period rises on
        // screen.
        const QPointF point(x0 + part * (x1 - x0), y - amplitude * qSin(part * periods * 2 * M_PI));
        if (step == 0) {
            wave.moveTo(point);
        } else {
            wave.lineTo(point);
        }
    }
    return wave;
}
