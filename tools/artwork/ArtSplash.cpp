#include "ArtSplash.h"

#include "ArtPalette.h"
#include "ArtShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {
constexpr qreal s_letterWidth = 60;
constexpr qreal s_letterGap = 24;
constexpr qreal s_letterStroke = 17;
} // namespace

QImage ArtSplash::render(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ArtPalette::deviceBackground());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter, size);
    drawName(painter, size);
    drawWave(painter, size);
    return image;
}

void ArtSplash::drawBackground(QPainter& painter, const QSize& size)
{
    // The corners keep the plain screen colour: the configuration tab fills the space around
    // a splash preview with the top-left pixel.
    const QPointF centre(size.width() / 2.0, size.height() * 0.42);
    QRadialGradient glow(centre, qMax(size.width(), size.height()) * 0.55);
    glow.setColorAt(0, QColor(0x1d, 0x36, 0x4f));
    glow.setColorAt(1, ArtPalette::deviceBackground());
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), glow);
}

QPainterPath ArtSplash::bowl(qreal inset)
{
    // The closed "D" of the R, grown (negative inset) or shrunk by half the stroke.
    const qreal radius = 27 - inset;
    QPainterPath shape;
    shape.moveTo(inset, inset);
    shape.lineTo(28, inset);
    shape.arcTo(QRectF(28 - radius, 27 - radius, 2 * radius, 2 * radius), 90, -180);
    shape.lineTo(inset, 54 - inset);
    shape.closeSubpath();
    return shape;
}

QPainterPath ArtSplash::name()
{
    const qreal half = s_letterStroke / 2;
    const auto stroked = [](std::initializer_list<QPointF> points) {
        return ArtShapes::stroke(ArtShapes::polyline(points), s_letterStroke, Qt::SquareCap, Qt::MiterJoin);
    };
    const qreal pitch = s_letterWidth + s_letterGap;
    QPainterPath letters = stroked({{0, 0}, {30, 100}, {60, 0}});
    letters = letters.united(stroked({{pitch, 0}, {pitch + 30, 50}, {pitch + 60, 0}}));
    letters = letters.united(stroked({{pitch + 30, 50}, {pitch + 30, 100}}));

    // The R's bowl is the difference of two outlines, so its inside stays a clean curve.
    QPainterPath r;
    r.addRect(QRectF(-half, -half, s_letterStroke, 100 + s_letterStroke));
    r = r.united(bowl(-half).subtracted(bowl(half)));
    // The leg starts flat inside the bowl's lower stroke so that nothing pokes into the counter;
    // its foot runs past the baseline and is cut there.
    r = r.united(
        ArtShapes::stroke(ArtShapes::polyline({{26, 54}, {68.5, 111.5}}), s_letterStroke, Qt::FlatCap));
    letters = letters.united(QTransform::fromTranslate(2 * pitch, 0).map(r));

    // Cut to the height of the letters: flat tops and feet, and no long spike under the V.
    QPainterPath band;
    band.addRect(QRectF(-s_letterStroke, -half, 4 * pitch, 100 + s_letterStroke));
    return letters.intersected(band);
}

void ArtSplash::drawName(QPainter& painter, const QSize& size)
{
    const QPainterPath outline = name();
    const QRectF bounds = outline.boundingRect();
    const qreal height = size.height() * 0.3;
    const qreal scale = qMin(height / bounds.height(), size.width() * 0.72 / bounds.width());
    QTransform transform;
    transform.translate(size.width() / 2.0, size.height() * 0.4);
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath placed = transform.map(outline);

    const QRectF area = placed.boundingRect();
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, QColor(0xff, 0xff, 0xff));
    shade.setColorAt(1, QColor(0xa9, 0xdc, 0xf7));
    painter.fillPath(placed, shade);
}

void ArtSplash::drawWave(QPainter& painter, const QSize& size)
{
    const qreal margin = size.width() * 0.12;
    const qreal centre = size.height() * 0.74;
    const qreal amplitude = size.height() * 0.06;
    const qreal periods = size.width() > size.height() ? 3 : 2;
    const QPainterPath wave =
        ArtShapes::stroke(ArtShapes::sineWave(margin, size.width() - margin, centre, amplitude, periods),
                          size.height() * 0.022);
    QLinearGradient colour(QPointF(margin, 0), QPointF(size.width() - margin, 0));
    colour.setColorAt(0, ArtPalette::deviceWave());
    colour.setColorAt(1, ArtPalette::deviceGreen());
    painter.fillPath(wave, colour);
}
