/*
 * Builds one Plot per test-run plot in a two-column grid inside a scroll area and fills them from
 * test log events. While hidden, drawing is deferred: the indices of plots whose data changed are
 * gathered in m_undrawn and rescaled when setShown(true) comes.
 */
#include "gui/VYRAutoTestPlots.h"

#include "gui/Plot.h"
#include "gui/VYRTestLogEvent.h"
#include "teststation/VYRTestRun.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QScrollArea>

namespace {
// The run names its plots and axes in English, for the record; the window shows them translated.
QString translated(const QString& text)
{
    // The English text doubles as the lookup key in the VYRTestRun context.
    return QCoreApplication::translate("VYRTestRun", text.toUtf8().constData());
}
} // namespace

VYRAutoTestPlots::VYRAutoTestPlots(QWidget* parent)
{
    auto* pArea = new QScrollArea(parent);
    auto* pHolder = new QWidget(pArea);
    auto* pGrid = new QGridLayout(pHolder);
    for (int i = 0; i < VYRTestRun::PlotCount; ++i) {
        const VYRTestRun::PlotInfo info = VYRTestRun::plotInfo(i);
        auto* pPlot = new Plot(pHolder);
        const QString title = translated(info.title);
        pPlot->setTitle(title);
        pPlot->setKeyLabel(translated(info.timeAxis));
        pPlot->setValueLabel(translated(info.valueAxis));
        // The unit is what sits inside the brackets: an axis label such as "Voltage [V]" gives
        // "V".
        pPlot->addSeries(title, info.valueAxis.section(QLatin1Char('['), 1).chopped(1));
        pPlot->widget()->setMinimumSize(260, 180);
        pPlot->rescale();
        // For example, plot 3 lands at row 1, column 1.
        pGrid->addWidget(pPlot->widget(), i / 2, i % 2);
        m_plots.append(pPlot);
    }
    pArea->setWidget(pHolder);
    pArea->setWidgetResizable(true);
    m_pArea = pArea;
}

void VYRAutoTestPlots::clear()
{
    // Emptied first; while hidden, every plot is then listed again.
    m_undrawn.clear();
    for (int i = 0; i < m_plots.size(); ++i) {
        m_plots.at(i)->clearData();
        if (m_shown)
            m_plots.at(i)->rescale();
        else
            m_undrawn.insert(i);
    }
}

void VYRAutoTestPlots::rescale()
{
    for (Plot* pPlot : qAsConst(m_plots))
        pPlot->rescale();
}

void VYRAutoTestPlots::show(const VYRTestLogEvent& event)
{
    // The event's number is the plot index; numbers outside the list are ignored.
    const int index = event.number();
    if (index < 0 || index >= m_plots.size())
        return;
    QVector<QPointF> points;
    switch (int(event.type())) {
    case VYRTestLogEvent::WaveformRecorded:
        points = event.waveform().points();
        break;
    case VYRTestLogEvent::RippleRecorded:
        // Ripple and frequency values are keyed by their position: 0, 1, 2, and so on.
        for (double kilohertz : event.ripple().kilohertz())
            points << QPointF(points.size(), kilohertz);
        break;
    case VYRTestLogEvent::FrequencyRecorded:
        for (double frequency : event.frequency().frequencies())
            points << QPointF(points.size(), frequency);
        break;
    default:
        return;
    }
    m_plots.at(index)->series(0)->setData(points);
    if (m_shown)
        m_plots.at(index)->rescale();
    else
        m_undrawn.insert(index);
}

void VYRAutoTestPlots::setShown(bool shown)
{
    m_shown = shown;
    if (!shown)
        return;
    for (int index : qAsConst(m_undrawn))
        m_plots.at(index)->rescale();
    m_undrawn.clear();
}
