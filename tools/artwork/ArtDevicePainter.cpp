/*
 * Paints the device's button pictograms and status symbols through a QPainter it holds by
 * reference, in normal or pressed colours. draw sends batteries and the slider to code laid out on
 * their own pixel grids and scaled to the box. Every other kind goes through drawSymbol under a
 * transform from ArtShapes::unitTransform. drawSymbol's shapes use coordinates around (50, 50),
 * which fillAt and drawScaled rely on to centre and resize parts. Fill order sets the overlap:
 * later fills cover earlier ones.
 */
#include "ArtDevicePainter.h"

#include "ArtPalette.h"
#include "ArtShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

// Keeps a reference to the painter, so the painter must outlive this object. pressed selects the
// pressed colours for every later call.
ArtDevicePainter::ArtDevicePainter(QPainter& painter, bool pressed)
    : m_painter(painter)
    , m_pressed(pressed)
{
}

void ArtDevicePainter::drawButton(const QRectF& rect)
{
    // Inset by 1.5 with a radius of 20% of the short side, so a 48 square gets a face from 1.5 to
    // 46.5 with corners of 9.6. Pen and brush stay set afterwards; later drawing here either fills
    // paths or sets its own pen and brush.
    const QRectF face = rect.adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = qMin(rect.width(), rect.height()) * 0.2;
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, m_pressed ? ArtPalette::devicePressedTop() : ArtPalette::deviceButtonTop());
    gradient.setColorAt(1, m_pressed ? ArtPalette::devicePressedBottom() : ArtPalette::deviceButtonBottom());
    m_painter.setPen(
        QPen(m_pressed ? ArtPalette::devicePressedBorder() : ArtPalette::deviceButtonBorder(), 1.5));
    m_painter.setBrush(gradient);
    m_painter.drawRoundedRect(face, radius, radius);
}

void ArtDevicePainter::draw(Kind kind, const QRectF& box)
{
    switch (kind) {
    case Kind::Battery0:
    case Kind::Battery1:
    case Kind::Battery2:
    case Kind::Battery3:
        // The level is the offset from Battery0, so the four battery kinds must stay consecutive
        // in that order; Battery2 gives level 2.
        drawBattery(int(kind) - int(Kind::Battery0), box);
        return;
    case Kind::Slider:
        drawSlider(box);
        return;
    default:
        break;
    }
    m_painter.save();
    // Combined with the painter's current transform rather than replacing it, so a transform
    // already set still applies. save and restore drop it afterwards.
    m_painter.setTransform(ArtShapes::unitTransform(box), true);
    drawSymbol(kind);
    m_painter.restore();
}

QColor ArtDevicePainter::ink() const
{
    return m_pressed ? ArtPalette::devicePressedInk() : ArtPalette::deviceInk();
}

void ArtDevicePainter::fill(const QPainterPath& path, const QColor& colour)
{
    m_painter.fillPath(path, colour);
}

// Moves the path's point (50, 50) to centre and scales about it. At scale 0.5 and centre (73, 50),
// the point (0, 0) lands on (48, 25).
void ArtDevicePainter::fillAt(const QPainterPath& path, const QColor& colour, const QPointF& centre,
                              qreal scale)
{
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(scale, scale);
    transform.translate(-50, -50);
    fill(transform.map(path), colour);
}

void ArtDevicePainter::drawSymbol(Kind kind)
{
    // Reversed pairs reuse one shape: Down flips the up chevron, and Prev mirrors the next shape.
    switch (kind) {
    case Kind::Up:
        return fill(ArtShapes::chevronUp(), ink());
    case Kind::Down:
        return fill(ArtShapes::flipped(ArtShapes::chevronUp()), ink());
    case Kind::Play:
        return fill(ArtShapes::play(), ink());
    case Kind::Back:
        return fill(ArtShapes::backArrow(), ink());
    case Kind::Run:
        // A ring, then a triangle inside it, both in ink.
        fill(ArtShapes::ring(QPointF(50, 50), 41, 8), ink());
        return fill(ArtShapes::polygon({{41, 31}, {41, 69}, {71, 50}}, 6), ink());
    case Kind::Pause:
        return fill(ArtShapes::pause(), ink());
    case Kind::Plus:
        return fill(ArtShapes::plus(), ink());
    case Kind::Minus:
        return fill(ArtShapes::minus(), ink());
    case Kind::Settings:
        return fill(ArtShapes::gear(8, 47, 35, 13), ink());
    case Kind::Edit:
        return fill(ArtShapes::pencil(), ink());
    case Kind::Delete:
        return fill(ArtShapes::bin(), ink());
    case Kind::Next:
        return fill(ArtShapes::skipNext(), ink());
    case Kind::Prev:
        return fill(ArtShapes::mirrored(ArtShapes::skipNext()), ink());
    case Kind::DeleteLine:
        return drawDeleteLine();
    case Kind::Return:
        return fill(ArtShapes::returnArrow(), ink());
    case Kind::ProgramAdd:
    case Kind::ProgramEdit:
    case Kind::ProgramDelete:
        return drawProgram(kind);
    case Kind::ContinuityTest:
        return drawContinuity();
    case Kind::Info:
        return drawInfo();
    case Kind::Exit:
        return fill(ArtShapes::exitDoor(), ink());
    // The answers sit on low, wide buttons: drawn larger to use the height they have.
    case Kind::Yes:
        return fillAt(ArtShapes::check(), ArtPalette::deviceGreen(), QPointF(50, 50), 1.4);
    case Kind::No:
        return fillAt(ArtShapes::cross(), ArtPalette::deviceRed(), QPointF(50, 50), 1.4);
    case Kind::All:
        return fillAt(ArtShapes::doubleCheck(), ArtPalette::deviceGreen(), QPointF(50, 50), 1.3);
    case Kind::CapsKey:
        return fill(ArtShapes::capsKey(), ink());
    case Kind::BackKey:
        return fill(ArtShapes::backKey(), ink());
    case Kind::Coil:
        return drawCoil();
    case Kind::Electrodes:
        return drawElectrodes(true);
    case Kind::CoilElectrodes:
        // Two symbols at 0.55 scale side by side, each centred by drawScaled on the given point.
        drawScaled(Kind::Coil, QPointF(17, 50), 0.55);
        return drawScaled(Kind::Electrodes, QPointF(85, 50), 0.55);
    case Kind::DualElectrodes:
        drawScaled(Kind::Electrodes, QPointF(22, 50), 0.55);
        return drawScaled(Kind::Electrodes, QPointF(78, 50), 0.55);
    case Kind::ElectrodesLeft:
        drawScaled(Kind::Electrodes, QPointF(22, 50), 0.55);
        // The right pair is drawn inactive, in the dim hollow style from drawPad.
        return drawScaled(Kind::Electrodes, QPointF(78, 50), 0.55, false);
    case Kind::Power:
        return fill(ArtShapes::lightning(), ArtPalette::deviceAmber());
    case Kind::BuzzerOn:
    case Kind::BuzzerOff:
        return drawSound(ArtShapes::bell(), kind == Kind::BuzzerOn, true);
    case Kind::SpeakerOn:
    case Kind::SpeakerOff:
        return drawSound(ArtShapes::speaker(), kind == Kind::SpeakerOn, false);
    case Kind::Shutdown:
        return fill(ArtShapes::powerSymbol(11), ink());
    case Kind::Slider:
    case Kind::Battery0:
    case Kind::Battery1:
    case Kind::Battery2:
    case Kind::Battery3:
        break; // drawn in pixels by draw()
    }
}

void ArtDevicePainter::drawDeleteLine()
{
    // The upper and lower rows are dim, or use the pressed border colour when pressed. The shorter
    // middle row in ink ends at x 50, and the half-size red cross at x 73 sits where the rest of
    // that row would be.
    const QColor rows = m_pressed ? ArtPalette::devicePressedBorder() : ArtPalette::deviceDimInk();
    fill(ArtShapes::stroke(ArtShapes::polyline({{14, 22}, {86, 22}}), 9), rows);
    fill(ArtShapes::stroke(ArtShapes::polyline({{14, 78}, {86, 78}}), 9), rows);
    fill(ArtShapes::stroke(ArtShapes::polyline({{14, 50}, {50, 50}}), 9), ink());
    fillAt(ArtShapes::cross(20, 24), ArtPalette::deviceRed(), QPointF(73, 50), 0.5);
}

void ArtDevicePainter::drawProgram(Kind kind)
{
    QPainterPath sheet = ArtShapes::polygon({{18, 8}, {56, 8}, {72, 24}, {72, 90}, {18, 90}});
    // The sheet is an outline: the stroked pentagon joined with the stroked fold line at its cut
    // corner.
    sheet = ArtShapes::stroke(sheet, 6).united(
        ArtShapes::stroke(ArtShapes::polyline({{56, 8}, {56, 24}, {72, 24}}), 5));
    fill(sheet, ink());
    fill(ArtShapes::stroke(ArtShapes::sineWave(28, 62, 38, 8, 1.5), 5), ArtPalette::deviceWave());
    fill(ArtShapes::stroke(ArtShapes::polyline({{28, 60}, {50, 60}}), 5), ink());
    fill(ArtShapes::stroke(ArtShapes::polyline({{28, 74}, {44, 74}}), 5), ink());

    const QPointF centre(72, 74);
    QColor badge = ArtPalette::deviceGreen();
    // A green plus by default. Edit and delete swap in a blue pencil or a red cross, and any other
    // kind keeps the plus.
    QPainterPath glyph = ArtShapes::plus(18, 28);
    if (kind == Kind::ProgramEdit) {
        badge = ArtPalette::deviceBlue();
        glyph = ArtShapes::pencil();
    } else if (kind == Kind::ProgramDelete) {
        badge = ArtPalette::deviceRed();
        glyph = ArtShapes::cross(18, 24);
    }
    // A ring in the button colour keeps the badge apart from the sheet behind it.
    fill(ArtShapes::circle(centre, 25), ArtPalette::deviceButtonBottom());
    fill(ArtShapes::circle(centre, 20), badge);
    // The glyph is drawn at 0.3 scale in the pressed ink colour over the badge.
    fillAt(glyph, ArtPalette::devicePressedInk(), centre, 0.3);
}

void ArtDevicePainter::drawContinuity()
{
    // The pads span x 4 to 38 and 62 to 96, with centres at 21 and 79. The arc of radius 29 about
    // (50, 62) matches that spacing, since 50 ∓ 29 gives 21 and 79.
    drawPad(QRectF(4, 62, 34, 26), true);
    drawPad(QRectF(62, 62, 34, 26), true);
    fill(ArtShapes::stroke(ArtShapes::arc(QPointF(50, 62), 29, 180, -180), 7), ink());
    // A check at 0.42 scale centred at (50, 52), between the pads.
    fillAt(ArtShapes::check(16), ArtPalette::deviceGreen(), QPointF(50, 52), 0.42);
}

void ArtDevicePainter::drawInfo()
{
    fill(ArtShapes::ring(QPointF(50, 50), 42, 8), ink());
    // The glyph is drawn at 0.62 scale, centred one unit below the ring's centre.
    fillAt(ArtShapes::infoGlyph(), ink(), QPointF(50, 51), 0.62);
}

void ArtDevicePainter::drawCoil()
{
    // A wire wound round a core, seen slightly from the side: each turn is a tilted loop whose
    // half behind the core is darker than the half in front, which makes it read as a winding.
    constexpr int turns = 7;
    constexpr int steps = 24;
    constexpr qreal left = 8;
    constexpr qreal pitch = 12;
    constexpr qreal radius = 28;
    constexpr qreal tilt = 7;
    // Gives the helix point at an angle: x advances by pitch each full turn plus tilt × sin, and y
    // swings by 28 about 50. Angle 0 gives (8, 22), and π gives (14, 78).
    const auto at = [&](qreal angle) {
        return QPointF(left + pitch * angle / (2 * M_PI) + tilt * qSin(angle), 50 - radius * qCos(angle));
    };
    QPainterPath back;
    QPainterPath front;
    // Each turn is split into two half loops of 24 segments each. The first, from top to bottom,
    // goes to front, and the second, back up to the top, goes to back.
    for (int turn = 0; turn < turns; ++turn) {
        for (int half = 0; half < 2; ++half) {
            QPainterPath& strand = half == 0 ? front : back;
            const qreal start = (2 * turn + half) * M_PI;
            strand.moveTo(at(start));
            for (int step = 1; step <= steps; ++step) {
                strand.lineTo(at(start + M_PI * step / steps));
            }
        }
    }
    // After 7 turns the wire ends at angle 14π, the point (92, 22). Leads run 14 units outward
    // from both ends, to x -6 and x 106.
    const QPointF first = at(0);
    const QPointF last = at(2 * M_PI * turns);
    front.moveTo(first);
    front.lineTo(first.x() - 14, first.y());
    back.moveTo(last);
    back.lineTo(last.x() + 14, last.y());
    // Back strands first, then the core from y 40 to 60, then the front strands, so the core hides
    // the back half and the front half crosses over it.
    fill(ArtShapes::stroke(back, 6), ArtPalette::deviceCopperDark());
    fill(ArtShapes::roundedRect(QRectF(-4, 40, 108, 20), 5), ArtPalette::deviceCore());
    fill(ArtShapes::stroke(front, 7), ArtPalette::deviceCopper());
}

void ArtDevicePainter::drawElectrodes(bool active)
{
    // Inactive electrodes use the dim colour for the cables and the connector, and drawPad draws
    // their pads hollow.
    const QColor cable = active ? ink() : ArtPalette::deviceDimInk();
    QPainterPath cables;
    cables.moveTo(24, 52);
    cables.cubicTo(24, 70, 44, 66, 46, 82);
    cables.moveTo(76, 52);
    cables.cubicTo(76, 70, 56, 66, 54, 82);
    // The cables curve from under each pad, which starts at y 8 and ends at 54, down into the
    // connector from x 39 to 61. They are filled first so the pads and the connector cover their
    // ends.
    fill(ArtShapes::stroke(cables, 5), cable);
    fill(ArtShapes::roundedRect(QRectF(39, 80, 22, 14), 3), active ? ArtPalette::deviceCore() : cable);
    drawPad(QRectF(4, 8, 40, 46), active);
    drawPad(QRectF(56, 8, 40, 46), active);
}

void ArtDevicePainter::drawPad(const QRectF& pad, bool active)
{
    if (!active) {
        // A rim 5 units wide: the rectangle inset by 5 is cut out of the outer one.
        fill(ArtShapes::roundedRect(pad, 9).subtracted(ArtShapes::roundedRect(pad.adjusted(5, 5, -5, -5), 5)),
             ArtPalette::deviceDimInk());
        return;
    }
    // The active pad gets its gel 7 units inside its edge.
    fill(ArtShapes::roundedRect(pad, 9), ArtPalette::devicePad());
    fill(ArtShapes::roundedRect(pad.adjusted(7, 7, -7, -7), 5), ArtPalette::devicePadGel());
}

void ArtDevicePainter::drawScaled(Kind kind, const QPointF& centre, qreal scale, bool active)
{
    // The same centring as fillAt, but applied on the painter, so every fill the symbol makes is
    // placed and scaled together.
    m_painter.save();
    m_painter.translate(centre);
    m_painter.scale(scale, scale);
    m_painter.translate(-50, -50);
    // Electrodes are drawn directly so that active reaches drawElectrodes; drawSymbol always draws
    // them active.
    if (kind == Kind::Electrodes) {
        drawElectrodes(active);
    } else {
        drawSymbol(kind);
    }
    m_painter.restore();
}

void ArtDevicePainter::drawSound(const QPainterPath& source, bool on, bool bothSides)
{
    if (on) {
        fill(source, ink());
        // The bell is centred 4 units higher and gets waves on both sides by mirroring; the
        // speaker gets them on the right only.
        const QPointF centre = bothSides ? QPointF(50, 46) : QPointF(50, 50);
        const QPainterPath waves = bothSides ? ArtShapes::soundWaves(centre, 2, 44, 16, 8)
                                             : ArtShapes::soundWaves(centre, 2, 20, 18, 8);
        fill(waves, ArtPalette::deviceWave());
        if (bothSides) {
            fill(ArtShapes::mirrored(waves), ArtPalette::deviceWave());
        }
        return;
    }
    fill(source, ArtPalette::deviceDimInk());
    if (bothSides) {
        // A slash across the bell, with a gap so that it stays readable over the shape.
        const QPainterPath slash = ArtShapes::polyline({{14, 90}, {86, 10}});
        // The 20 wide background stroke under the 9 wide red one leaves 5.5 units of background on
        // each side of the slash.
        fill(ArtShapes::stroke(slash, 20), ArtPalette::deviceBackground());
        fill(ArtShapes::stroke(slash, 9), ArtPalette::deviceRed());
    } else {
        // The speaker instead gets a red cross at 0.55 scale on its right, where the waves would
        // be.
        fillAt(ArtShapes::cross(20, 24), ArtPalette::deviceRed(), QPointF(82, 50), 0.55);
    }
}

void ArtDevicePainter::drawBattery(int level, const QRectF& box)
{
    // Laid out on a 50 × 30 pixel grid so that the outline and the cells fall on whole pixels.
    m_painter.save();
    m_painter.translate(box.topLeft());
    // For example, a 25 × 15 box scales the grid by 0.5 both ways.
    m_painter.scale(box.width() / 50.0, box.height() / 30.0);
    // An empty battery is outlined in red. Level 1 cells are amber and higher levels green.
    const QColor outline = level == 0 ? ArtPalette::deviceRed() : ArtPalette::deviceInk();
    m_painter.setPen(QPen(outline, 2));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRoundedRect(QRectF(6, 6, 34, 18), 2, 2);
    m_painter.fillRect(QRectF(41, 11, 3, 8), outline);
    const QColor cell = level == 1 ? ArtPalette::deviceAmber() : ArtPalette::deviceGreen();
    // Cells are 8 wide and placed every 10 units from x 9, so the third ends at 37, inside the
    // outline that runs to 40.
    for (int index = 0; index < level; ++index) {
        m_painter.fillRect(QRectF(9 + index * 10, 9, 8, 12), cell);
    }
    // Also restores the pen and brush set above.
    m_painter.restore();
}

void ArtDevicePainter::drawSlider(const QRectF& box)
{
    // Laid out on a 40 × 40 pixel grid: a piece of the slider track with the knob on it.
    m_painter.save();
    m_painter.translate(box.topLeft());
    // The track is 6 high, from y 17 to 23, across the whole width. The knob is 15 wide, centred
    // on x 20, with three grip lines centred at y 15, 20 and 25.
    m_painter.scale(box.width() / 40.0, box.height() / 40.0);
    m_painter.fillPath(ArtShapes::roundedRect(QRectF(0, 17, 40, 6), 3), ArtPalette::deviceButtonBorder());
    const QRectF knob(12.5, 3.5, 15, 33);
    QLinearGradient gradient(knob.topLeft(), knob.bottomLeft());
    gradient.setColorAt(0, m_pressed ? ArtPalette::devicePressedTop() : ArtPalette::deviceInk());
    gradient.setColorAt(1, m_pressed ? ArtPalette::devicePressedBottom() : ArtPalette::deviceDimInk());
    m_painter.setPen(QPen(m_pressed ? ArtPalette::devicePressedBorder() : ArtPalette::deviceInk(), 1));
    m_painter.setBrush(gradient);
    m_painter.drawRoundedRect(knob, 4, 4);
    // Grip lines use the background colour, or the pressed ink when pressed.
    const QColor grip = m_pressed ? ArtPalette::devicePressedInk() : ArtPalette::deviceBackground();
    for (const qreal y : {15.0, 20.0, 25.0}) {
        m_painter.fillRect(QRectF(16, y - 0.75, 8, 1.5), grip);
    }
    m_painter.restore();
}
