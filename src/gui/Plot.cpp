/*
 * Wraps a QCustomPlot widget: a bold title row, a bottom key axis and left value axes added by
 * index, and graphs fed from PlotSeries objects. m_series and m_graphs are filled in step, so
 * index i pairs a series with its graph. Before every replot, onBeforeReplot copies each changed
 * series into its graph. Mouse handlers switch to unantialiased drawing while a gesture is under
 * way, and a single-shot timer restores the saved antialiasing afterwards. Rescaling merges the
 * series' ranges with the marks, and pictures and CSV are written through PlotFileWriter.
 */
#include "Plot.h"

#include "PlotFileWriter.h"
#include "VYRSaveDialog.h"

#include <QMenu>

// The widget and the QObject share the same parent widget, which decides who deletes the widget in
// the destructor.
Plot::Plot(QWidget* parentWidget)
    : QObject(parentWidget)
    , m_pPlot(new QCustomPlot(parentWidget))
    , m_pTitle(new QCPTextElement(m_pPlot))
    , m_marks(m_pPlot)
{
    setObjectName(QStringLiteral("Plot"));
    // A new top row holds the title, and the axis rectangle moves down to row 1.
    m_pPlot->plotLayout()->insertRow(0);
    m_pPlot->plotLayout()->addElement(0, 0, m_pTitle);
    m_pTitle->setFont(QFont(m_pTitle->font().family(), m_pTitle->font().pointSize() + 1, QFont::Bold));
    m_pPlot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes | QCP::iSelectLegend |
                             QCP::iSelectPlottables);
    // Top and right axes are shown as a frame, with their ranges not tied to the bottom and left
    // axes.
    m_pPlot->axisRect()->setupFullAxesBox(false);
    m_pPlot->legend->setSelectableParts(QCPLegend::spItems);
    m_pPlot->setContextMenuPolicy(Qt::CustomContextMenu);
    // The widget's initial antialiasing sets are saved so setToHighQuality can restore them after
    // setToFastDrawing has turned antialiasing off for everything.
    m_antialiased = m_pPlot->antialiasedElements();
    m_notAntialiased = m_pPlot->notAntialiasedElements();
    m_pPlot->setMinimumSize(160, 120);
    // Lines drawn segment by segment: the painter strokes a dense, jagged series (a thousand
    // noisy samples of a current) as one wide antialiased polyline ten times slower, long
    // enough to stall the window while a test runs.
    m_pPlot->setPlottingHint(QCP::phFastPolylines, true);

    // Single-shot: each restart pushes the full-quality redraw back, so it fires 250 ms after the
    // last gesture.
    m_highQualityTimer.setSingleShot(true);
    m_highQualityTimer.setInterval(s_highQualityDelayMs);
    connect(&m_highQualityTimer, &QTimer::timeout, this, &Plot::setToHighQuality);

    connect(m_pPlot, &QCustomPlot::selectionChangedByUser, this, &Plot::selectionChanged);
    connect(m_pPlot, &QCustomPlot::mouseMove, this, &Plot::mouseMove);
    connect(m_pPlot, &QCustomPlot::mousePress, this, &Plot::mousePress);
    connect(m_pPlot, &QCustomPlot::mouseRelease, this, &Plot::mouseRelease);
    connect(m_pPlot, &QCustomPlot::mouseWheel, this, &Plot::mouseWheel);
    connect(m_pPlot, &QCustomPlot::axisDoubleClick, this, &Plot::axisLabelDoubleClick);
    connect(m_pPlot, &QCustomPlot::legendDoubleClick, this, &Plot::legendDoubleClick);
    connect(m_pPlot, &QCustomPlot::plottableClick, this, &Plot::graphClicked);
    connect(m_pPlot, &QCustomPlot::customContextMenuRequested, this, &Plot::contextMenuRequest);
    connect(m_pPlot, &QCustomPlot::beforeReplot, this, &Plot::onBeforeReplot);
    // Emitted from any thread; the widget redraws on its own thread.
    connect(this, &Plot::replot, m_pPlot, [this] { m_pPlot->replot(QCustomPlot::rpQueuedReplot); });
}

Plot::~Plot()
{
    // The widget belongs to the parent widget; without one, the plot owns it.
    if (!m_pPlot->parent())
        delete m_pPlot;
}

void Plot::setTitle(const QString& title)
{
    m_pTitle->setText(title);
}

QString Plot::title() const
{
    return m_pTitle->text();
}

void Plot::setKeyLabel(const QString& label)
{
    m_pPlot->xAxis->setLabel(label);
}

QString Plot::keyLabel() const
{
    return m_pPlot->xAxis->label();
}

void Plot::setValueLabel(const QString& label, int axisIndex)
{
    valueAxis(axisIndex)->setLabel(label);
}

QString Plot::valueLabel(int axisIndex) const
{
    // Reads through axis() rather than valueAxis(), so asking for a label never adds an axis. An
    // index with no axis gives an empty string.
    QCPAxis* pAxis = m_pPlot->axisRect()->axis(QCPAxis::atLeft, axisIndex);
    return pAxis ? pAxis->label() : QString();
}

QCPAxis* Plot::valueAxis(int axisIndex)
{
    const QCPAxis::AxisType yAxisType = QCPAxis::atLeft;
    // An index equal to the count adds the next left axis. With one axis, index 1 adds a second;
    // index 2 is out of range.
    Q_ASSERT(axisIndex <= m_pPlot->axisRect()->axisCount(yAxisType));
    if (axisIndex == m_pPlot->axisRect()->axisCount(yAxisType))
        return m_pPlot->axisRect()->addAxis(yAxisType);
    return m_pPlot->axisRect()->axis(yAxisType, axisIndex);
}

int Plot::valueAxisCount() const
{
    return m_pPlot->axisRect()->axisCount(QCPAxis::atLeft);
}

std::shared_ptr<PlotSeries> Plot::addSeries(const QString& name, const QString& unit, int axisIndex)
{
    static const QColor s_colors[] = {QColor(0, 90, 200), QColor(210, 60, 40), QColor(30, 150, 60),
                                      QColor(150, 60, 180), QColor(220, 140, 0)};
    auto pSeries = std::make_shared<PlotSeries>(name, unit);
    // Colours cycle every five series: the sixth series (size 5, 5 % 5 = 0) gets the first colour
    // again.
    pSeries->setColor(s_colors[m_series.size() % 5]);
    // The graph is appended at the same index as its series, and onBeforeReplot and
    // rescaleValueAxis rely on that pairing.
    QCPGraph* pGraph = m_pPlot->addGraph(m_pPlot->xAxis, valueAxis(axisIndex));
    pGraph->setName(name);
    pGraph->setPen(QPen(pSeries->color(), 1.5));
    pGraph->setAdaptiveSampling(true);
    m_series.append(pSeries);
    m_graphs.append(pGraph);
    // The legend appears automatically once there are two series. The context menu can still
    // toggle it.
    m_pPlot->legend->setVisible(m_series.size() > 1);
    return pSeries;
}

std::shared_ptr<PlotSeries> Plot::series(int index) const
{
    return index >= 0 && index < m_series.size() ? m_series.at(index) : nullptr;
}

void Plot::clearData()
{
    for (const auto& pSeries : m_series)
        pSeries->clear();
}

void Plot::rescale()
{
    // Pending series data is moved into the graphs first, then every axis is fitted and the plot
    // drawn.
    onBeforeReplot();
    rescaleKeyAxis();
    for (int i = 0; i < valueAxisCount(); ++i)
        rescaleValueAxis(m_pPlot->axisRect()->axis(QCPAxis::atLeft, i));
    redraw();
}

void Plot::redraw()
{
    // Draws synchronously, then emits replot, whose connection queues one further replot.
    m_pPlot->replot(QCustomPlot::rpImmediateRefresh);
    emit replot();
}

void Plot::requestRedraw()
{
    emit replot();
}

QPixmap Plot::picture(const QSize& size) const
{
    // An empty size means the widget's current size.
    const QSize wanted = size.isEmpty() ? m_pPlot->size() : size;
    // The series in 1 px lines: a dense, jagged series (a thousand points of a square wave)
    // drawn with the window's thicker antialiased pen keeps the painter busy for a second,
    // in thin lines a few milliseconds.
    QList<QPen> pens;
    for (QCPGraph* pGraph : m_graphs) {
        pens << pGraph->pen();
        pGraph->setPen(QPen(pGraph->pen().color(), 1.0));
    }
    const QPixmap pixmap = m_pPlot->toPixmap(wanted.width(), wanted.height());
    // Pens are restored by index from the list saved above, so the widget keeps its 1.5 px pens.
    for (int i = 0; i < m_graphs.size(); ++i)
        m_graphs.at(i)->setPen(pens.at(i));
    return pixmap;
}

bool Plot::savePicture(const QString& fileName, QString* pError) const
{
    // The file gets the widget's current pixel size.
    return PlotFileWriter::writePicture(m_pPlot, fileName, m_pPlot->width(), m_pPlot->height(), pError);
}

QString Plot::csv() const
{
    QStringList lines;
    // A header such as "Series,Time (s),Value,Unit", followed by one row per point from each
    // series' report data.
    lines << QStringList({QStringLiteral("Series"), PlotFileWriter::csvField(keyLabel()),
                          QStringLiteral("Value"), QStringLiteral("Unit")})
                 .join(QLatin1Char(','));
    for (const auto& pSeries : m_series) {
        const QString name = PlotFileWriter::csvField(pSeries->name());
        const QString unit = PlotFileWriter::csvField(pSeries->unit());
        for (const QPointF& point : pSeries->reportData())
            lines << QStringList({name, QString::number(point.x(), 'g', 12),
                                  QString::number(point.y(), 'g', 12), unit})
                         .join(QLatin1Char(','));
    }
    // The text always ends with a newline, even when there are no series.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool Plot::exportData(const QString& fileName, QString* pError) const
{
    return PlotFileWriter::writeText(fileName, csv(), pError);
}

QMenu* Plot::createContextMenu(QWidget* pParent)
{
    auto* pMenu = new QMenu(pParent);
    pMenu->addAction(tr("Rescale"), this, &Plot::rescale);
    QAction* pLegend = pMenu->addAction(tr("Show legend"));
    pLegend->setCheckable(true);
    // The check mark reflects the legend's state when the menu is built.
    pLegend->setChecked(m_pPlot->legend->visible());
    connect(pLegend, &QAction::toggled, this, [this](bool visible) {
        m_pPlot->legend->setVisible(visible);
        emit updatePlotLegend();
        redraw();
    });
    pMenu->addSeparator();
    pMenu->addAction(tr("Save picture…"), this, &Plot::onSavePictureTriggered);
    pMenu->addAction(tr("Export data…"), this, &Plot::onExportDataTriggered);
    return pMenu;
}

void Plot::selectionChanged()
{
    // An axis is selected as a whole (line, ticks and labels), so that dragging and zooming can
    // follow it; a graph and its legend entry are selected together.
    for (QCPAxis* pAxis : m_pPlot->axisRect()->axes()) {
        if (pAxis->selectedParts() != QCPAxis::spNone)
            pAxis->setSelectedParts(QCPAxis::spAxis | QCPAxis::spTickLabels | QCPAxis::spAxisLabel);
    }
    // A graph selected through either itself or its legend entry gets both selected, with its
    // whole data range, so clicking one point highlights the whole line.
    for (int i = 0; i < m_pPlot->graphCount(); ++i) {
        QCPGraph* pGraph = m_pPlot->graph(i);
        QCPPlottableLegendItem* pItem = m_pPlot->legend->itemWithPlottable(pGraph);
        if ((pItem && pItem->selected()) || pGraph->selected()) {
            if (pItem)
                pItem->setSelected(true);
            pGraph->setSelection(QCPDataSelection(pGraph->data()->dataRange()));
        }
    }
    emit updatePlotLegend();
}

void Plot::mouseMove(QMouseEvent* pEvent)
{
    // Only the first move with a button held switches modes; m_dragging keeps later moves from
    // repeating it.
    if (pEvent->buttons() != Qt::NoButton && !m_dragging) {
        m_dragging = true;
        setToFastDrawing();
    }
}

void Plot::mousePress(QMouseEvent* pEvent)
{
    Q_UNUSED(pEvent);
    // With an axis selected, dragging moves only along it.
    QCPAxis* pAxis = selectedAxis();
    // With no axis selected, dragging pans both directions on every axis of the rectangle.
    m_pPlot->axisRect()->setRangeDrag(pAxis ? pAxis->orientation() : Qt::Horizontal | Qt::Vertical);
    m_pPlot->axisRect()->setRangeDragAxes(pAxis ? QList<QCPAxis*>{pAxis} : m_pPlot->axisRect()->axes());
}

void Plot::mouseRelease()
{
    // A click without movement never left high quality, so no timer is needed.
    if (!m_dragging)
        return;
    m_dragging = false;
    m_highQualityTimer.start();
}

void Plot::mouseWheel(QWheelEvent* pEvent)
{
    Q_UNUSED(pEvent);
    QCPAxis* pAxis = selectedAxis();
    m_pPlot->axisRect()->setRangeZoom(pAxis ? pAxis->orientation() : Qt::Horizontal | Qt::Vertical);
    m_pPlot->axisRect()->setRangeZoomAxes(pAxis ? QList<QCPAxis*>{pAxis} : m_pPlot->axisRect()->axes());
    // Every wheel step drops to fast drawing and restarts the timer, so steady scrolling stays
    // fast until 250 ms after the last step.
    setToFastDrawing();
    m_highQualityTimer.start();
}

void Plot::axisLabelDoubleClick(QCPAxis* pAxis, QCPAxis::SelectablePart part)
{
    if (!pAxis || part == QCPAxis::spNone)
        return;
    // Any horizontal axis, top included, refits the bottom key axis; a vertical axis refits only
    // itself.
    if (pAxis->orientation() == Qt::Horizontal)
        rescaleKeyAxis();
    else
        rescaleValueAxis(pAxis);
    redraw();
}

void Plot::legendDoubleClick(QCPLegend* pLegend, QCPAbstractLegendItem* pItem)
{
    Q_UNUSED(pLegend);
    auto* pPlottableItem = qobject_cast<QCPPlottableLegendItem*>(pItem);
    if (!pPlottableItem)
        return;
    QCPAbstractPlottable* pPlottable = pPlottableItem->plottable();
    pPlottable->setVisible(!pPlottable->visible());
    // A hidden graph's legend text turns gray until it is shown again.
    pPlottableItem->setTextColor(pPlottable->visible() ? Qt::black : Qt::gray);
    emit updatePlotLegend();
    redraw();
}

void Plot::graphClicked(QCPAbstractPlottable* pPlottable)
{
    if (QCPPlottableLegendItem* pItem = m_pPlot->legend->itemWithPlottable(pPlottable))
        pItem->setSelected(true);
    emit updatePlotLegend();
}

void Plot::contextMenuRequest(QPoint pos)
{
    QMenu* pMenu = createContextMenu(m_pPlot);
    // The menu belongs to the caller and is deleted once it closes.
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(m_pPlot->mapToGlobal(pos));
}

void Plot::onBeforeReplot()
{
    bool changed = false;
    QVector<QPointF> data;
    for (int i = 0; i < m_series.size(); ++i) {
        // Unchanged series return false and are skipped, so a replot copies only data that
        // changed.
        if (!m_series.at(i)->handOutData(&data))
            continue;
        // QCPGraph takes keys and values as separate arrays, so the points are split.
        QVector<double> keys(data.size());
        QVector<double> values(data.size());
        for (int j = 0; j < data.size(); ++j) {
            keys[j] = data.at(j).x();
            values[j] = data.at(j).y();
        }
        m_graphs.at(i)->setData(keys, values);
        changed = true;
    }
    // Emitted once per replot, however many series changed.
    if (changed)
        emit updatePlotData();
}

void Plot::setToHighQuality()
{
    // Also stopped when the call comes from outside the timer, so it cannot fire a second time.
    m_highQualityTimer.stop();
    if (m_highQuality)
        return;
    m_highQuality = true;
    m_pPlot->setNotAntialiasedElements(m_notAntialiased);
    m_pPlot->setAntialiasedElements(m_antialiased);
    redraw();
}

void Plot::setToFastDrawing()
{
    // Nothing is redrawn here; the next replot, usually the gesture's own, draws without
    // antialiasing.
    if (!m_highQuality)
        return;
    m_highQuality = false;
    m_pPlot->setNotAntialiasedElements(QCP::aeAll);
}

void Plot::onSavePictureTriggered()
{
    // The suggested file name is built from the title and a date part, with png as the default
    // suffix.
    PlotFileWriter::askAndWrite(
        m_pPlot, QStringLiteral("plots"), tr("Save picture"), tr("PNG image (*.png);;PDF document (*.pdf)"),
        QStringLiteral("png"), {title(), VYRSaveDialog::datePart()},
        [this](const QString& fileName, QString* pError) { return savePicture(fileName, pError); });
}

void Plot::onExportDataTriggered()
{
    PlotFileWriter::askAndWrite(
        m_pPlot, QStringLiteral("plotdata"), tr("Export data"), tr("CSV file (*.csv)"), QStringLiteral("csv"),
        {title(), VYRSaveDialog::datePart()},
        [this](const QString& fileName, QString* pError) { return exportData(fileName, pError); });
}

void Plot::rescaleKeyAxis()
{
    bool found = false;
    // With no keyed series, the axis falls back to 0..1 unless marks widen it.
    double low = 0.0, high = 1.0;
    for (const auto& pSeries : m_series) {
        double seriesLow, seriesHigh;
        if (!pSeries->keyRange(&seriesLow, &seriesHigh))
            continue;
        low = found ? std::min(low, seriesLow) : seriesLow;
        // Union of the series' ranges: keys 0..10 and 5..20 give 0..20.
        high = found ? std::max(high, seriesHigh) : seriesHigh;
        found = true;
    }
    m_marks.include(Qt::Horizontal, nullptr, &found, &low, &high);
    // A single key, e.g. 3, gives 3..4 so the range is never empty.
    if (high <= low)
        high = low + 1.0;
    m_pPlot->xAxis->setRange(low, high);
}

void Plot::rescaleValueAxis(QCPAxis* pAxis)
{
    bool found = false;
    double low = -1.0, high = 1.0;
    for (int i = 0; i < m_series.size(); ++i) {
        // Only series whose graph is on this axis count. With none, the range is -1..1 unless
        // marks widen it.
        if (m_graphs.at(i)->valueAxis() != pAxis)
            continue;
        double seriesLow, seriesHigh;
        m_series.at(i)->valueRange(&seriesLow, &seriesHigh);
        low = found ? std::min(low, seriesLow) : seriesLow;
        high = found ? std::max(high, seriesHigh) : seriesHigh;
        found = true;
    }
    m_marks.include(Qt::Vertical, pAxis, &found, &low, &high);
    // All values equal to 2.5 give 2.5..3.5.
    if (high <= low)
        high = low + 1.0;
    pAxis->setRange(low, high);
}

QCPAxis* Plot::selectedAxis() const
{
    for (QCPAxis* pAxis : m_pPlot->axisRect()->axes()) {
        // selectionChanged selects an axis as a whole, so spAxis is set whenever any part of it is
        // selected; the first such axis wins.
        if (pAxis->selectedParts().testFlag(QCPAxis::spAxis))
            return pAxis;
    }
    return nullptr;
}
