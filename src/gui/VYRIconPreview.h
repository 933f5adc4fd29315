#pragma once

#include <QLabel>
#include <QSize>
#include <memory>

class VYRApplicationDescriptor;

// The icons of one model drawn in a grid of equal cells, each cell as large as the largest
// icon width and height; an icon that cannot be used shows as a red cell.
class VYRIconPreview : public QLabel
{
public:
    VYRIconPreview(std::shared_ptr<VYRApplicationDescriptor> descriptor, QWidget* parent = nullptr);

    // The grid for `count` cells of `cell` size: the columns and rows of a 600 x 600 area,
    // widened by up to two cells, then heightened by up to two cells, until every cell fits.
    static QSize gridFor(const QSize& cell, int count);

    // Redraws the icons from the descriptor's current pictures.
    void update();

    QSize cellSize() const { return m_cellSize; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

private:
    void layoutCells();

    std::shared_ptr<VYRApplicationDescriptor> m_pDescriptor;
    QSize m_cellSize;
    int m_columns = 0;
    int m_rows = 0;
    QSize m_previewSize;
};
