/*
 * Draws the desktop application's icons with QPainter from vector shapes. File-local helpers turn
 * ArtShapes paths into gradient-filled, outlined or stroked shapes. Each draw function paints one
 * icon in the coordinates of its design grid, with later shapes covering earlier ones. catalogue
 * pairs each picture's file name with its pixel size, resource prefix, draw function and design
 * size. render scales the design grid onto a transparent image of the pixel size and runs the draw
 * function, and applicationIcon renders the application drawing at any requested size.
 */
#include "ArtDesktopIcons.h"

#include "ArtPalette.h"
#include "ArtShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// The colour runs from top at the upper edge of area to bottom at its lower edge, so the gradient
// is fixed to the area and not to whatever shape is painted with it.
QLinearGradient vertical(const QRectF& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// Pen and brush stay set on the painter after the call. The fillPath and fillRect calls in this
// file ignore both, and each later outlined call sets its own.
void outlined(QPainter& painter, const QPainterPath& path, const QBrush& fill, const QColor& line,
              qreal width = 1)
{
    painter.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// The gradient spans the path's bounding rectangle, so the top colour lands on the shape's highest
// point wherever the shape sits on the grid.
void shaded(QPainter& painter, const QPainterPath& path, const QColor& top, const QColor& bottom,
            const QColor& line, qreal width = 1)
{
    outlined(painter, path, vertical(path.boundingRect(), top, bottom), line, width);
}

// Fills the path that ArtShapes::stroke builds from the points at the given width instead of
// stroking with a pen, so the painter's current pen and brush play no part.
void line(QPainter& painter, std::initializer_list<QPointF> points, const QColor& colour, qreal width)
{
    painter.fillPath(ArtShapes::stroke(ArtShapes::polyline(points), width), colour);
}

// Maps a path made for ArtShapes::unitTransform's space into box. The gear and the plus are placed
// on the whole 32 × 32 grid this way.
QPainterPath inPixels(const QPainterPath& unitPath, const QRectF& box)
{
    return ArtShapes::unitTransform(box).map(unitPath);
}

// A small handheld device seen from the front, the target of the transfer buttons.
void drawHandheld(QPainter& painter)
{
    // The body runs from x 15.5 to 29.5, and the transfer arrows drawn after it overlap its left
    // edge.
    shaded(painter, ArtShapes::roundedRect(QRectF(15.5, 3.5, 14, 25), 3), ArtPalette::slateLight(),
           ArtPalette::slate(), ArtPalette::outline());
    // Screen first, then the wave on it, then three buttons, each painted over the body.
    painter.fillPath(ArtShapes::roundedRect(QRectF(18, 6.5, 9, 8), 1), ArtPalette::screenGlass());
    painter.fillPath(ArtShapes::stroke(ArtShapes::sineWave(19, 26, 10.5, 1.8, 1), 1),
                     ArtPalette::screenWave());
    painter.fillPath(ArtShapes::circle(QPointF(22.5, 20.5), 2.3), ArtPalette::greyLight());
    painter.fillPath(ArtShapes::circle(QPointF(19.5, 25), 1), ArtPalette::greyLight());
    painter.fillPath(ArtShapes::circle(QPointF(25.5, 25), 1), ArtPalette::greyLight());
}

void drawArrow(QPainter& painter, const QPainterPath& arrow, const QColor& top, const QColor& bottom,
               const QColor& line)
{
    // A light halo separates the arrow from the device it overlaps.
    painter.fillPath(ArtShapes::stroke(arrow, 3.5), QColor(0xff, 0xff, 0xff));
    // The 3.5 wide halo reaches 1.75 beyond the arrow's edge and the 1 wide outline only 0.5,
    // leaving a white rim of about 1.25 around the arrow.
    shaded(painter, arrow, top, bottom, line);
}

void drawConnect(QPainter& painter)
{
    // Cables come first, so the plug and socket bodies drawn afterwards hide their inner ends.
    line(painter, {{1, 16}, {7, 16}}, ArtPalette::slate(), 3);
    line(painter, {{28, 16}, {31, 16}}, ArtPalette::slate(), 3);
    // The prongs span x 16 to 21 and are painted before both bodies. The plug ends at 16.5 and the
    // socket starts at 19.5, so only the middle 3 units of each prong stay visible.
    painter.fillRect(QRectF(16, 11, 5, 2.5), ArtPalette::grey());
    painter.fillRect(QRectF(16, 18.5, 5, 2.5), ArtPalette::grey());
    shaded(painter, ArtShapes::roundedRect(QRectF(6.5, 9.5, 10, 13), 2), QColor(0x4c, 0xc4, 0x6d),
           ArtPalette::green(), ArtPalette::greenDark());
    shaded(painter, ArtShapes::roundedRect(QRectF(19.5, 7.5, 9, 17), 2), ArtPalette::slateLight(),
           ArtPalette::slate(), ArtPalette::outline());
    painter.fillPath(ArtShapes::circle(QPointF(24, 11.5), 1.3), QColor(0x7d, 0xf0, 0x9a));
}

// The same parts as drawConnect, in grey and pulled apart: the plug ends at 12.5 and the socket
// starts at 23.5, and the red slash crosses the gap between them.
void drawDisconnect(QPainter& painter)
{
    line(painter, {{0.5, 16}, {4, 16}}, ArtPalette::grey(), 3);
    painter.fillRect(QRectF(12, 11, 4.5, 2.5), ArtPalette::grey());
    painter.fillRect(QRectF(12, 18.5, 4.5, 2.5), ArtPalette::grey());
    shaded(painter, ArtShapes::roundedRect(QRectF(3.5, 9.5, 9, 13), 2), ArtPalette::greyLight(),
           ArtPalette::grey(), ArtPalette::slate());
    shaded(painter, ArtShapes::roundedRect(QRectF(23.5, 7.5, 7, 17), 2), ArtPalette::greyLight(),
           ArtPalette::grey(), ArtPalette::slate());
    line(painter, {{21.5, 8.5}, {18.5, 23.5}}, ArtPalette::red(), 2.2);
}

void drawCommit(QPainter& painter)
{
    drawHandheld(painter);
    // Points right, with its tip at x 18.5, just past the device's left edge at 15.5.
    const QPainterPath arrow =
        ArtShapes::polygon({{1.5, 13}, {9.5, 13}, {9.5, 8}, {18.5, 16}, {9.5, 24}, {9.5, 19}, {1.5, 19}});
    drawArrow(painter, arrow, QColor(0x4c, 0xc4, 0x6d), ArtPalette::green(), ArtPalette::greenDark());
}

void drawImport(QPainter& painter)
{
    drawHandheld(painter);
    // Points left, with its tail at x 21 inside the device and its tip at 2 outside, the reverse
    // of the commit arrow.
    const QPainterPath arrow =
        ArtShapes::polygon({{21, 13}, {11, 13}, {11, 8}, {2, 16}, {11, 24}, {11, 19}, {21, 19}});
    drawArrow(painter, arrow, QColor(0x5a, 0xa2, 0xe6), ArtPalette::blue(), ArtPalette::blueDark());
}

void drawSettings(QPainter& painter)
{
    // The gear is drawn first, and the ring at the centre is painted over it.
    const QPainterPath gear = inPixels(ArtShapes::gear(8, 46, 34, 14), QRectF(0, 0, 32, 32));
    shaded(painter, gear, ArtPalette::greyLight(), ArtPalette::grey(), ArtPalette::slate());
    painter.fillPath(ArtShapes::ring(QPointF(16, 16), 7.2, 1.2), ArtPalette::slateLight());
}

void drawAdd(QPainter& painter)
{
    const QPainterPath plus = inPixels(ArtShapes::plus(22, 35), QRectF(0, 0, 32, 32));
    shaded(painter, plus, QColor(0x4c, 0xc4, 0x6d), ArtPalette::green(), ArtPalette::greenDark());
}

void drawBroom(QPainter& painter)
{
    // Drawn standing up, then leant over as if sweeping.
    painter.save();
    // These four steps rotate by 35 degrees and shrink by 8% about the point (16, 16). Without the
    // first and last translations, both would turn and scale about the grid's top-left corner.
    painter.translate(16, 16);
    painter.rotate(35);
    painter.scale(0.92, 0.92);
    painter.translate(-16, -16);
    line(painter, {{16, 0.5}, {16, 18}}, ArtPalette::wood(), 3);
    const QPainterPath bristles = ArtShapes::polygon({{11, 20.5}, {21, 20.5}, {26, 31}, {6, 31}}, 1);
    outlined(painter, bristles, ArtPalette::straw(), ArtPalette::strawDark());
    // Each strand starts at 45% of its foot's offset from the centre line x = 16, so the strands
    // fan out. The foot at 9.5 starts at 16 − 6.5 × 0.45 = 13.075 on y = 22.5.
    for (const QPointF& foot : {QPointF(9.5, 30), QPointF(14, 30), QPointF(18, 30), QPointF(22.5, 30)}) {
        line(painter, {{16 + (foot.x() - 16) * 0.45, 22.5}, foot}, ArtPalette::strawDark(), 0.8);
    }
    // The band is drawn last so it covers the top of the bristles at y 20.5 and the bottom of the
    // handle at y 18.
    outlined(painter, ArtShapes::roundedRect(QRectF(11, 17, 10, 4), 1), ArtPalette::red(),
             ArtPalette::redDark());
    // Undoes the rotation and scaling, bringing back the transform set up by render.
    painter.restore();
}

void drawDelete(QPainter& painter)
{
    // Handle, lid, body and then three slats, each later part covering the one before where they
    // meet.
    line(painter, {{12.5, 6.5}, {12.5, 3.2}, {19.5, 3.2}, {19.5, 6.5}}, ArtPalette::slate(), 1.6);
    outlined(painter, ArtShapes::roundedRect(QRectF(5, 6, 22, 4), 1.2), ArtPalette::slateLight(),
             ArtPalette::outline());
    const QPainterPath body = ArtShapes::polygon({{7.5, 11.5}, {24.5, 11.5}, {22.8, 28.5}, {9.2, 28.5}});
    shaded(painter, body, ArtPalette::greyLight(), ArtPalette::grey(), ArtPalette::slate());
    for (const qreal x : {12.3, 16.0, 19.7}) {
        line(painter, {{x, 14.5}, {x, 25.5}}, ArtPalette::slateLight(), 1.6);
    }
}

void drawEdit(QPainter& painter)
{
    // Drawn lying down with the point to the left, then tilted to write towards the lower left.
    painter.save();
    // Rotates by -45 degrees about the centre, the same pattern as drawBroom but without scaling.
    painter.translate(16, 16);
    painter.rotate(-45);
    painter.translate(-16, -16);
    const QColor lead(0x3a, 0x30, 0x22);
    // The parts lie end to end along y = 16. The point runs from x 2 to 8.5, with the lead filling
    // its first 2.6 units. Then come the body from 8.5 to 23.5, the band from 23.5 to 26.3 and the
    // eraser from 26.3 to 30.3.
    outlined(painter, ArtShapes::polygon({{2, 16}, {8.5, 12.5}, {8.5, 19.5}}), QColor(0xeb, 0xcb, 0x9c), lead,
             0.8);
    painter.fillPath(ArtShapes::polygon({{2, 16}, {4.6, 14.6}, {4.6, 17.4}}), lead);
    shaded(painter, ArtShapes::roundedRect(QRectF(8.5, 12.5, 15, 7), 0.5), ArtPalette::amber(),
           ArtPalette::amberDark(), ArtPalette::amberDeep(), 0.8);
    line(painter, {{9, 16}, {23, 16}}, ArtPalette::amberDark(), 0.8);
    outlined(painter, ArtShapes::roundedRect(QRectF(23.5, 12.5, 2.8, 7), 0.3), ArtPalette::greyLight(),
             ArtPalette::grey(), 0.8);
    outlined(painter, ArtShapes::roundedRect(QRectF(26.3, 12.5, 4, 7), 1.5), ArtPalette::eraser(),
             ArtPalette::redDark(), 0.8);
    painter.restore();
}

void drawEnabledBig(QPainter& painter)
{
    const QPainterPath tick = ArtShapes::polyline({{9, 25}, {19.5, 35.5}, {39.5, 12.5}});
    // The 10 wide dark stroke under the 7 wide gradient stroke leaves a dark border 1.5 wide on
    // each side of the tick.
    painter.fillPath(ArtShapes::stroke(tick, 10), ArtPalette::greenDark());
    // The gradient box covers y 10 to 38, a little beyond the tick's own span of 12.5 to 35.5.
    painter.fillPath(ArtShapes::stroke(tick, 7),
                     vertical(QRectF(0, 10, 48, 28), QColor(0x5c, 0xd6, 0x7e), ArtPalette::green()));
}

void drawError(QPainter& painter)
{
    shaded(painter, ArtShapes::circle(QPointF(16, 16), 14.5), QColor(0xef, 0x6a, 0x5f), ArtPalette::red(),
           ArtPalette::redDark());
    const QColor white(0xff, 0xff, 0xff);
    // The bar narrows from 3.6 wide at the top to 2.2 at y 19, with the dot below it.
    painter.fillPath(ArtShapes::polygon({{14.2, 7}, {17.8, 7}, {17.1, 19}, {14.9, 19}}, 0.8), white);
    painter.fillPath(ArtShapes::circle(QPointF(16, 23.3), 2.1), white);
}

// The back panel with its tab, shared by both folder icons. It is drawn first so the paper and the
// front cover it.
QPainterPath folderBack()
{
    return ArtShapes::polygon({{2.5, 6.5}, {11, 6.5}, {13, 8.5}, {27.5, 8.5}, {27.5, 26.5}, {2.5, 26.5}});
}

void drawOpen(QPainter& painter)
{
    outlined(painter, folderBack(), ArtPalette::amberDark(), ArtPalette::amberDeep());
    outlined(painter, ArtShapes::roundedRect(QRectF(6.5, 10.5, 17, 12), 1), ArtPalette::paper(),
             ArtPalette::greyLight());
    // The front is drawn last and slanted, its top edge running from 7.5 to 31 and its bottom from
    // 2.5 to 26.5, so it overlaps the lower part of the paper.
    shaded(painter, ArtShapes::polygon({{7.5, 14.5}, {31, 14.5}, {26.5, 26.5}, {2.5, 26.5}}),
           ArtPalette::amber(), ArtPalette::amberDark(), ArtPalette::amberDeep());
}

void drawOpenBuiltin(QPainter& painter)
{
    outlined(painter, folderBack(), ArtPalette::amberDark(), ArtPalette::amberDeep());
    outlined(painter, ArtShapes::roundedRect(QRectF(6.5, 4.5, 17, 14), 1), ArtPalette::paper(),
             ArtPalette::greyLight());
    // Three text lines on the paper, which sticks up above the front that starts at y 13.5.
    for (const qreal y : {8.0, 11.0, 14.0}) {
        line(painter, {{9.5, y}, {20.5, y}}, ArtPalette::grey(), 1.2);
    }
    shaded(painter, ArtShapes::roundedRect(QRectF(2.5, 13.5, 25, 13), 1.5), ArtPalette::amber(),
           ArtPalette::amberDark(), ArtPalette::amberDeep());
    const QPainterPath star = ArtShapes::star(QPointF(24.5, 23.5), 7.2, 3.1);
    // A white stroke 2.5 wide under the star separates it from the folder, as the halo does for
    // the transfer arrows.
    painter.fillPath(ArtShapes::stroke(star, 2.5), QColor(0xff, 0xff, 0xff));
    shaded(painter, star, QColor(0x5a, 0xa2, 0xe6), ArtPalette::blue(), ArtPalette::blueDark());
}

void drawSave(QPainter& painter)
{
    // The cut corner from (24.5, 3.5) to (28.5, 7.5) is the only departure from a rectangle.
    const QPainterPath body =
        ArtShapes::polygon({{3.5, 3.5}, {24.5, 3.5}, {28.5, 7.5}, {28.5, 28.5}, {3.5, 28.5}});
    shaded(painter, body, QColor(0x5a, 0xa2, 0xe6), ArtPalette::blue(), ArtPalette::blueDark());
    outlined(painter, ArtShapes::roundedRect(QRectF(9.5, 3.5, 13, 9), 0.5), ArtPalette::greyLight(),
             ArtPalette::grey(), 0.8);
    // A dark slot on the shutter, painted after the shutter so it shows on top.
    painter.fillRect(QRectF(17, 5, 3, 6), ArtPalette::blueDark());
    outlined(painter, ArtShapes::roundedRect(QRectF(7.5, 16.5, 17, 12), 1), ArtPalette::paper(),
             ArtPalette::greyLight(), 0.8);
    line(painter, {{10.5, 20.5}, {21.5, 20.5}}, ArtPalette::greyLight(), 1.2);
    line(painter, {{10.5, 24.5}, {21.5, 24.5}}, ArtPalette::greyLight(), 1.2);
}

void drawTipDisc(QPainter& painter, const QColor& top, const QColor& bottom, const QColor& edge)
{
    // A disc of radius 7 centred on the 16 grid, leaving 1 unit of margin on each side for both
    // tip pictures.
    shaded(painter, ArtShapes::circle(QPointF(8, 8), 7), top, bottom, edge);
}

void drawInfoSmall(QPainter& painter)
{
    drawTipDisc(painter, QColor(0x5a, 0xa2, 0xe6), ArtPalette::blue(), ArtPalette::blueDark());
    const QColor white(0xff, 0xff, 0xff);
    painter.fillPath(ArtShapes::circle(QPointF(8, 4.7), 1.3), white);
    painter.fillPath(ArtShapes::roundedRect(QRectF(7, 6.8, 2, 5.7), 0.5), white);
}

void drawErrorSmall(QPainter& painter)
{
    drawTipDisc(painter, QColor(0xef, 0x6a, 0x5f), ArtPalette::red(), ArtPalette::redDark());
    const QColor white(0xff, 0xff, 0xff);
    painter.fillPath(ArtShapes::roundedRect(QRectF(7, 3.2, 2, 6.3), 0.6), white);
    painter.fillPath(ArtShapes::circle(QPointF(8, 11.7), 1.25), white);
}

// The application: a handheld generator with a sine wave on its screen, on a 256 grid.
void drawApplication(QPainter& painter)
{
    // The shadow is the body's rectangle shifted 6 right and 8 down, in black at alpha 60. It is
    // drawn first so the body covers all but its offset edge.
    painter.fillPath(ArtShapes::roundedRect(QRectF(72, 26, 124, 222), 30), QColor(0, 0, 0, 60));
    // The stub on top is drawn before the body, which starts at y 18 and hides the stub's lower 6
    // units.
    outlined(painter, ArtShapes::roundedRect(QRectF(114, 6, 28, 18), 4), ArtPalette::greyLight(),
             ArtPalette::outline(), 4);
    shaded(painter, ArtShapes::roundedRect(QRectF(66, 18, 124, 220), 30), QColor(0x5a, 0x70, 0x86),
           ArtPalette::outline(), QColor(0x18, 0x22, 0x2d), 5);
    // A dark bezel, then the glass inset 7 units inside it with its own vertical gradient.
    painter.fillPath(ArtShapes::roundedRect(QRectF(80, 36, 96, 84), 14), QColor(0x11, 0x1a, 0x22));
    const QRectF glass(87, 43, 82, 70);
    painter.fillPath(ArtShapes::roundedRect(glass, 9),
                     vertical(glass, QColor(0x12, 0x2c, 0x40), ArtPalette::screenGlass()));
    const QPainterPath wave = ArtShapes::sineWave(96, 160, 78, 20, 1.5);
    QColor glow = ArtPalette::screenWave();
    glow.setAlpha(70);
    // A wide translucent stroke under the narrow opaque one gives the wave a glow.
    painter.fillPath(ArtShapes::stroke(wave, 18), glow);
    painter.fillPath(ArtShapes::stroke(wave, 8), ArtPalette::screenWave());

    // The gradient centre (120, 152) sits up and to the left of the knob's centre (128, 166), so
    // the knob is lighter on that side.
    QRadialGradient knob(QPointF(120, 152), 40);
    knob.setColorAt(0, QColor(0xb4, 0xc3, 0xd0));
    knob.setColorAt(1, QColor(0x4a, 0x5c, 0x6e));
    outlined(painter, ArtShapes::circle(QPointF(128, 166), 28), knob, QColor(0x18, 0x22, 0x2d), 4);
    // The pointer runs from the knob's centre and is drawn after the knob so it shows on top.
    line(painter, {{128, 166}, {142, 148}}, ArtPalette::paper(), 7);
    shaded(painter, ArtShapes::roundedRect(QRectF(86, 208, 34, 15), 7), QColor(0x5c, 0xd6, 0x7e),
           ArtPalette::green(), QColor(0x18, 0x22, 0x2d), 3);
    shaded(painter, ArtShapes::roundedRect(QRectF(136, 208, 34, 15), 7), QColor(0xef, 0x6a, 0x5f),
           ArtPalette::red(), QColor(0x18, 0x22, 0x2d), 3);
}

} // namespace

// designSize equals size for every entry except the 48 pixel application icon. That entry reuses
// the 256 grid and is scaled by 48 / 256 = 0.1875.
QVector<ArtDesktopIcons::Icon> ArtDesktopIcons::catalogue()
{
    const QString root = QStringLiteral("/");
    return {
        {"connect.png", 32, root, drawConnect, 32},
        {"disconnect.png", 32, root, drawDisconnect, 32},
        {"commit.png", 32, root, drawCommit, 32},
        {"import.png", 32, root, drawImport, 32},
        {"settings.png", 32, root, drawSettings, 32},
        {"add.png", 32, root, drawAdd, 32},
        {"broom.png", 32, root, drawBroom, 32},
        {"delete.png", 32, root, drawDelete, 32},
        {"edit.png", 32, root, drawEdit, 32},
        {"enabledbig.png", 48, root, drawEnabledBig, 48},
        {"error.png", 32, root, drawError, 32},
        {"open.png", 32, root, drawOpen, 32},
        {"openbuiltin.png", 32, root, drawOpenBuiltin, 32},
        {"save.png", 32, root, drawSave, 32},
        {"tarvo-programmer.png", 256, root, drawApplication, 256},
        {"tarvo-programmer-48.png", 48, root, drawApplication, 256},
        {"info_small.png", 16, QStringLiteral("/rc"), drawInfoSmall, 16},
        {"error_small.png", 16, QStringLiteral("/rc"), drawErrorSmall, 16},
    };
}

QImage ArtDesktopIcons::render(const Icon& icon)
{
    // Painted premultiplied, with antialiasing, onto a transparent fill, then converted to plain
    // ARGB32 for the caller.
    QImage image(icon.size, icon.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, 48 / 256 gives 0.1875, so the 256 grid fills the 48 pixel image.
    const qreal scale = qreal(icon.size) / icon.designSize;
    painter.scale(scale, scale);
    icon.draw(painter);
    // Ends painting before the conversion reads the pixels; the painter would otherwise stay
    // active on the image until it goes out of scope after the return expression.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage ArtDesktopIcons::applicationIcon(int size)
{
    // Rebuilds the catalogue's application entry with the requested size. For example, 128 scales
    // the 256 grid by 0.5.
    return render({QStringLiteral("tarvo-programmer.png"), size, QStringLiteral("/"), drawApplication, 256});
}
