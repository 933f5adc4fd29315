/*
 * Shows one measurement of the found runs: a chooser of measurement names, a figures line, a
 * histogram and a run chart. setNames refills the chooser and, when the choice changes, emits
 * measurementChosen; show() then redraws everything from the stats and points it is given,
 * clearing first. Limit lines come from the tight and tolerant limits of the stats and are drawn
 * in both plots.
 */
#include "gui/VYRResultsMeasurementView.h"

#include "gui/Plot.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

VYRResultsMeasurementView::VYRResultsMeasurementView(QWidget* parent)
    : QWidget(parent)
    , m_pChooser(new QComboBox(this))
    , m_pHistogram(new Plot(this))
    , m_pRunChart(new Plot(this))
    , m_pFigures(new QLabel(this))
{
    m_pChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pFigures->setTextFormat(Qt::PlainText);
    m_pHistogram->setTitle(tr("Histogram"));
    m_pHistogram->setValueLabel(tr("Runs"));
    m_pRunChart->setTitle(tr("Run chart"));
    m_pRunChart->setKeyLabel(tr("Started"));
    m_pRunChart->addSeries(tr("Value"), QString());
    // The run chart's keys are seconds since the epoch, which this ticker expects; drawRunChart
    // converts the start times to match.
    QSharedPointer<QCPAxisTickerDateTime> pTicker(new QCPAxisTickerDateTime);
    pTicker->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nHH:mm"));
    m_pRunChart->widget()->xAxis->setTicker(pTicker);
    m_pRunChart->series(0)->setColor(QColor(0, 90, 200));
    // Runs are drawn as single dots, not joined by lines.
    m_pRunChart->widget()->graph(0)->setLineStyle(QCPGraph::lsNone);
    m_pRunChart->widget()->graph(0)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));

    auto* pChooserRow = new QHBoxLayout;
    pChooserRow->addWidget(new QLabel(tr("Measurement"), this));
    pChooserRow->addWidget(m_pChooser, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addLayout(pChooserRow);
    pLayout->addWidget(m_pFigures);
    pLayout->addWidget(m_pHistogram->widget(), 1);
    pLayout->addWidget(m_pRunChart->widget(), 1);
    connect(m_pChooser, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        // An empty text, as when the chooser is cleared, emits nothing.
        if (!name.isEmpty())
            emit measurementChosen(name);
    });
}

QString VYRResultsMeasurementView::measurement() const
{
    return m_pChooser->currentText();
}

void VYRResultsMeasurementView::setNames(const QStringList& names)
{
    const QString chosen = measurement();
    // No names and nothing chosen: nothing to change, so nothing is redrawn.
    if (names == QStringList() && chosen.isEmpty())
        return;
    // Clearing and refilling would pass through other current texts; blocked, they emit nothing.
    QSignalBlocker blocker(m_pChooser);
    m_pChooser->clear();
    m_pChooser->addItems(names);
    const int index = names.indexOf(chosen);
    // A name still in the list is chosen again silently, so its plots stay as drawn; a missing one
    // gives index -1. With "Vout" chosen, names {"Iin", "Vout"} keep "Vout" without a signal,
    // while {"Iin"} moves to "Iin" after the unblock and emits it.
    m_pChooser->setCurrentIndex(index);
    blocker.unblock();
    // A new choice draws; the same one stays as drawn.
    if (index < 0 && !names.isEmpty())
        m_pChooser->setCurrentIndex(0);
    // An emptied list leaves nothing to show, so the plots and figures are cleared.
    if (names.isEmpty())
        clear();
}

void VYRResultsMeasurementView::clear()
{
    for (Plot* pPlot : {m_pHistogram, m_pRunChart}) {
        pPlot->clearData();
        pPlot->marks().clear();
        pPlot->rescale();
    }
    m_pFigures->clear();
}

void VYRResultsMeasurementView::show(const ResultsMeasurementStats& stats,
                                     const QVector<ResultsMeasurementPoint>& points)
{
    // Clears first so the bars and limit lines of an earlier measurement do not stay.
    clear();
    drawHistogram(stats);
    drawRunChart(stats, points);
    m_pFigures->setText(figuresText(stats));
}

void VYRResultsMeasurementView::drawHistogram(const ResultsMeasurementStats& stats)
{
    QVector<double> keys;
    QVector<double> counts;
    double width = 1.0;
    // Bars sit at each bin's middle and all take the width of the last bin: bins 0–2 and 2–4 give
    // keys 1 and 3 with width 2. Without bins, or with a width not above zero, the width is 1.
    for (const ResultsHistogramBin& bin : stats.histogram) {
        keys << (bin.from + bin.to) / 2.0;
        counts << bin.count;
        width = bin.to - bin.from;
    }
    const QString unit =
        stats.unit.isEmpty() ? stats.name : QStringLiteral("%1 [%2]").arg(stats.name, stats.unit);
    m_pHistogram->setKeyLabel(unit);
    m_pHistogram->marks().addBars(m_pHistogram->valueAxis(0), stats.name, keys, counts,
                                  width > 0 ? width : 1.0);
    // In the histogram values run along the horizontal axis, so limits are vertical lines; in the
    // run chart they are horizontal.
    drawLimits(m_pHistogram, stats, Qt::Vertical);
    m_pHistogram->rescale();
    pad(m_pHistogram->widget()->xAxis);
}

void VYRResultsMeasurementView::drawRunChart(const ResultsMeasurementStats& stats,
                                             const QVector<ResultsMeasurementPoint>& points)
{
    QVector<QPointF> data;
    for (const ResultsMeasurementPoint& point : points)
        data << QPointF(point.started.toMSecsSinceEpoch() / 1000.0, point.value);
    m_pRunChart->setValueLabel(stats.unit);
    m_pRunChart->series(0)->setData(data);
    drawLimits(m_pRunChart, stats, Qt::Horizontal);
    m_pRunChart->rescale();
    pad(m_pRunChart->valueAxis(0));
}

void VYRResultsMeasurementView::pad(QCPAxis* pAxis)
{
    // Limit lines at the ends of the range stay inside, their names readable.
    const QCPRange range = pAxis->range();
    // Widens by a tenth of the size at each end: 10 to 20 becomes 9 to 21; a range of size zero
    // stays as it is.
    pAxis->setRange(range.lower - 0.1 * range.size(), range.upper + 0.1 * range.size());
    pAxis->parentPlot()->replot();
}

void VYRResultsMeasurementView::drawLimits(Plot* pPlot, const ResultsMeasurementStats& stats,
                                           Qt::Orientation orientation)
{
    const struct
    {
        const ResultsLimits& interval;
        QString name;
        QPen pen;
    } limits[] = {{stats.tight, tr("tight"), QPen(QColor(200, 0, 0), 1.5)},
                  {stats.tolerant, tr("tolerant"), QPen(QColor(230, 130, 0), 1.5, Qt::DashLine)}};
    for (const auto& limit : limits) {
        // A limit pair that is not valid draws neither line.
        if (!limit.interval.valid)
            continue;
        pPlot->marks().addLimitLine(orientation, limit.interval.minimum, limit.name, limit.pen);
        pPlot->marks().addLimitLine(orientation, limit.interval.maximum, limit.name, limit.pen);
    }
}

QString VYRResultsMeasurementView::figuresText(const ResultsMeasurementStats& stats)
{
    // Five significant digits: 12.34567 shows as "12.346".
    const auto number = [](double value) { return QString::number(value, 'g', 5); };
    // A NaN Cpk shows as a dash.
    const QString cpk = std::isnan(stats.cpk) ? QStringLiteral("–") : QString::number(stats.cpk, 'f', 2);
    if (stats.count == 0)
        return tr("No values of %1 in the runs found.").arg(stats.name);
    return tr("%1 values: mean %2, standard deviation %3, min %4, max %5 %6; Cpk %7")
        .arg(stats.count)
        .arg(number(stats.mean), number(stats.stddev), number(stats.min), number(stats.max), stats.unit, cpk);
}
