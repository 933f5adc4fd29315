#pragma once

#include <QList>

class Plot;
class QWidget;
class VYRTestLogEvent;

// The auto test tab's plots, one per record of a run (VYRTestRun::PlotIndex), in a scrolling
// grid of two columns.
class VYRAutoTestPlots
{
public:
    explicit VYRAutoTestPlots(QWidget* parent);

    QWidget* widget() const { return m_pArea; }
    const QList<Plot*>& plots() const { return m_plots; }

    void clear();
    void rescale();
    // Shows a recorded measurement in the plot of its index; other events are ignored.
    void show(const VYRTestLogEvent& event);

private:
    QWidget* m_pArea;
    QList<Plot*> m_plots;
};
