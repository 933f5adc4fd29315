#pragma once

#include <QList>
#include <QPen>
#include <QString>
#include <QVector>

class QCPAbstractItem;
class QCPAxis;
class QCPBars;
class QCustomPlot;

// What a plot draws besides its series: bar charts (a histogram) and named straight lines that
// mark limits. Both take part in the plot's rescale.
class PlotMarks
{
public:
    struct LimitLine
    {
        Qt::Orientation orientation;
        double position;
        QString name;
    };

    explicit PlotMarks(QCustomPlot* pPlot);

    // One bar per key on `valueAxis`, `width` wide in keys.
    QCPBars* addBars(QCPAxis* pValueAxis, const QString& name, const QVector<double>& keys,
                     const QVector<double>& values, double width);
    // Vertical at a key or horizontal at a value of the left axis, its name at its end.
    void addLimitLine(Qt::Orientation orientation, double position, const QString& name, const QPen& pen);
    QList<QCPBars*> bars() const { return m_bars; }
    QList<LimitLine> limitLines() const { return m_limitLines; }
    void clear();

    // Widens [low, high] (or sets it when nothing was found yet) to the bars and lines: the keys
    // for Qt::Horizontal, the values of `pValueAxis` for Qt::Vertical.
    void include(Qt::Orientation orientation, const QCPAxis* pValueAxis, bool* pFound, double* pLow,
                 double* pHigh) const;

private:
    QCustomPlot* m_pPlot;
    QList<QCPBars*> m_bars;
    QList<LimitLine> m_limitLines;
    QList<QCPAbstractItem*> m_items;
};
