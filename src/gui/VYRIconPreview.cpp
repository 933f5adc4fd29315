/*
 * The constructor lays out the grid once from the descriptor's largest icon size and icon count
 * and fixes the label to that size. update() then paints each icon centred in its cell on a white
 * pixmap, or a red square for an invalid one.
 */
#include "gui/VYRIconPreview.h"

#include "vyr/VYRApplicationDescriptor.h"

#include <QPainter>
#include <QPixmap>

namespace {
const int s_startArea = 600;
const int s_redInset = 2;
} // namespace

VYRIconPreview::VYRIconPreview(std::shared_ptr<VYRApplicationDescriptor> descriptor, QWidget* parent)
    : QLabel(parent)
    , m_pDescriptor(std::move(descriptor))
{
    layoutCells();
}

// Example: with 100 x 100 cells and a count of 50, the grids tried are 6 x 6 = 36, 7 x 6 = 42, 8 x
// 6 = 48 and 8 x 7 = 56, and 8 x 7 is returned.
QSize VYRIconPreview::gridFor(const QSize& cell, int count)
{
    if (count <= 0 || cell.width() <= 0 || cell.height() <= 0)
        return QSize(0, 0);
    QSize area(s_startArea, s_startArea);
    const QSize steps[] = {{cell.width(), 0}, {cell.width(), 0}, {0, cell.height()}, {0, cell.height()}};
    QSize grid(area.width() / cell.width(), area.height() / cell.height());
    for (const QSize& step : steps) {
        if (grid.width() * grid.height() >= count)
            return grid;
        area += step;
        grid = QSize(area.width() / cell.width(), area.height() / cell.height());
    }
    if (grid.width() * grid.height() < count)
        qt_assert("0", __FILE__, __LINE__);
    return grid;
}

void VYRIconPreview::layoutCells()
{
    // A null descriptor gives an invalid size and a count of 0, so gridFor returns 0 x 0.
    m_cellSize = m_pDescriptor ? m_pDescriptor->getMaximumIconSize() : QSize();
    const QSize grid = gridFor(m_cellSize, m_pDescriptor ? m_pDescriptor->getIconCount() : 0);
    m_columns = grid.width();
    m_rows = grid.height();
    m_previewSize = QSize(m_columns * m_cellSize.width(), m_rows * m_cellSize.height());
    setFixedSize(m_previewSize);
}

void VYRIconPreview::update()
{
    // An empty size covers a null descriptor, so m_pDescriptor is only used past this check.
    if (m_previewSize.isEmpty()) {
        setPixmap(QPixmap());
        return;
    }
    QPixmap picture(m_previewSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QList<VYRImage>& icons = m_pDescriptor->getImageCollection().getIcons();
    for (int i = 0; i < icons.size(); ++i) {
        const QRect cell(QPoint((i % m_columns) * m_cellSize.width(), (i / m_columns) * m_cellSize.height()),
                         m_cellSize);
        const VYRImage& icon = icons.at(i);
        if (!icon.isValid()) {
            // The inset leaves a 2-pixel white border: a 32 x 32 cell shows 28 x 28 of red.
            painter.fillRect(cell.adjusted(s_redInset, s_redInset, -s_redInset, -s_redInset), Qt::red);
            continue;
        }
        QRect place(QPoint(), icon.getImage().size());
        place.moveCenter(cell.center());
        painter.drawImage(place.topLeft(), icon.getImage());
    }
    painter.end();
    setPixmap(picture);
}
