/*
 * Adds bars and limit lines to a QCustomPlot and remembers them, so that clear() takes off exactly
 * what was added and include() widens a rescale range to cover them. Each limit line is two items,
 * the line and its label, and both are kept in m_items.
 */
#include "PlotMarks.h"

#include <qcustomplot.h>

PlotMarks::PlotMarks(QCustomPlot* pPlot)
    : m_pPlot(pPlot)
{
}

QCPBars* PlotMarks::addBars(QCPAxis* pValueAxis, const QString& name, const QVector<double>& keys,
                            const QVector<double>& values, double width)
{
    // The key axis is always the plot's bottom axis and only the value axis varies, so include()
    // filters bars by value axis alone.
    auto* pBars = new QCPBars(m_pPlot->xAxis, pValueAxis);
    pBars->setName(name);
    pBars->setWidth(width);
    // The last argument declares the keys ascending, so callers must pass them sorted.
    pBars->setData(keys, values, true);
    const QColor color(0, 90, 200);
    pBars->setPen(QPen(color.darker(130)));
    pBars->setBrush(QColor(color.red(), color.green(), color.blue(), 90));
    m_bars.append(pBars);
    return pBars;
}

void PlotMarks::addLimitLine(Qt::Orientation orientation, double position, const QString& name,
                             const QPen& pen)
{
    const bool vertical = orientation == Qt::Vertical;
    auto* pLine = new QCPItemStraightLine(m_pPlot);
    pLine->setPen(pen);
    // The line runs endlessly through both points: (position, 0) and (position, 1) make it
    // vertical at that key, and (0, position) and (1, position) make it horizontal at that value.
    pLine->point1->setCoords(vertical ? position : 0.0, vertical ? 0.0 : position);
    pLine->point2->setCoords(vertical ? position : 1.0, vertical ? 1.0 : position);
    // The name stays inside the axis rectangle whatever the range shown.
    auto* pLabel = new QCPItemText(m_pPlot);
    pLabel->setText(name);
    pLabel->setColor(pen.color());
    // Along the line in plot units, across it as a fraction of the axis rectangle: at key 5 the
    // label hangs at x = 5 from 1 % below the top, and at value 3 it sits on the line at 99 % of
    // the width.
    pLabel->position->setTypeX(vertical ? QCPItemPosition::ptPlotCoords : QCPItemPosition::ptAxisRectRatio);
    pLabel->position->setTypeY(vertical ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    pLabel->position->setCoords(vertical ? position : 0.99, vertical ? 0.01 : position);
    pLabel->setPositionAlignment(vertical ? Qt::AlignHCenter | Qt::AlignTop
                                          : Qt::AlignRight | Qt::AlignBottom);
    m_limitLines.append(LimitLine{orientation, position, name});
    m_items << pLine << pLabel;
}

void PlotMarks::clear()
{
    for (QCPBars* pBars : qAsConst(m_bars))
        m_pPlot->removePlottable(pBars);
    for (QCPAbstractItem* pItem : qAsConst(m_items))
        m_pPlot->removeItem(pItem);
    m_bars.clear();
    m_items.clear();
    m_limitLines.clear();
}

void PlotMarks::include(Qt::Orientation orientation, const QCPAxis* pValueAxis, bool* pFound, double* pLow,
                        double* pHigh) const
{
    // The first range found replaces *pLow and *pHigh whatever they held; later ones only widen
    // them.
    const auto widen = [pFound, pLow, pHigh](double low, double high) {
        *pLow = *pFound ? std::min(*pLow, low) : low;
        *pHigh = *pFound ? std::max(*pHigh, high) : high;
        *pFound = true;
    };
    const bool keys = orientation == Qt::Horizontal;
    for (QCPBars* pBars : m_bars) {
        if (!keys && pBars->valueAxis() != pValueAxis)
            continue;
        bool valid = false;
        if (keys) {
            // Whole bars: the key range the bars report hangs on the axis' pixels of the moment.
            const QCPRange range = pBars->data()->keyRange(valid);
            if (valid)
                widen(range.lower - pBars->width() / 2, range.upper + pBars->width() / 2);
            continue;
        }
        // Room above the highest bar.
        const QCPRange range = pBars->getValueRange(valid);
        if (valid)
            widen(range.lower, range.upper + 0.1 * range.size());
    }
    // A vertical line marks a key; a horizontal one a value of the left axis.
    const bool leftAxis = pValueAxis == m_pPlot->axisRect()->axis(QCPAxis::atLeft, 0);
    for (const LimitLine& line : m_limitLines) {
        // Vertical lines count only for keys; horizontal ones count only when the axis asked about
        // is the left axis.
        if ((line.orientation == Qt::Vertical) == keys && (keys || leftAxis))
            widen(line.position, line.position);
    }
}
