/*
 * Collects pictures in rows, each with a background colour, and renders them onto one sheet.
 * startRow opens a row, and add appends to the last row, opening a white one if none exists.
 * render first computes every position and each row's band, wrapping a row onto new lines when it
 * would pass the maximum width. It then fills the bands and draws the pictures on top.
 */
#include "ArtContactSheet.h"

#include <QPainter>

namespace {
// Spacing in pixels around and between pictures and lines. A row wraps once a picture would reach
// past 1400.
constexpr int s_gap = 8;
constexpr int s_maximumWidth = 1400;
} // namespace

void ArtContactSheet::startRow(const QColor& background)
{
    m_rows.append({background, {}});
}

void ArtContactSheet::add(const QImage& image)
{
    if (m_rows.isEmpty()) {
        startRow(Qt::white);
    }
    m_rows.last().images.append(image);
}

QImage ArtContactSheet::render() const
{
    // Lay the pictures out first, wrapping long rows, then paint the bands and the pictures.
    struct Placed
    {
        QPoint at;
        const QImage* image;
    };
    struct Band
    {
        int top;
        int bottom;
        QColor colour;
    };
    QVector<Placed> placed;
    QVector<Band> bands;
    int y = 0;
    int width = 0;
    for (const Row& row : m_rows) {
        const int top = y;
        y += s_gap;
        int x = s_gap;
        int lineHeight = 0;
        for (const QImage& image : row.images) {
            // The x > s_gap test keeps a picture wider than the limit on a line of its own instead
            // of wrapping before the first picture. For example, a 1500 wide picture at x = 8 is
            // placed there and widens the sheet to 1516.
            if (x + image.width() > s_maximumWidth && x > s_gap) {
                x = s_gap;
                y += lineHeight + s_gap;
                lineHeight = 0;
            }
            // Holds a pointer into m_rows, which this const call leaves unchanged until painting
            // is done.
            placed.append({QPoint(x, y), &image});
            x += image.width() + s_gap;
            lineHeight = qMax(lineHeight, image.height());
            width = qMax(width, x);
        }
        y += lineHeight + s_gap;
        bands.append({top, y, row.background});
    }
    // At least 1 × 1, so an empty sheet still gives a non-null image.
    QImage sheet(qMax(width, 1), qMax(y, 1), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (const Band& band : bands) {
        painter.fillRect(QRect(0, band.top, sheet.width(), band.bottom - band.top), band.colour);
    }
    for (const Placed& item : placed) {
        painter.drawImage(item.at, *item.image);
    }
    return sheet;
}
