#pragma once

#include <QList>
#include <QSet>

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
    // Plots out of sight (a slot not selected) take their data but are drawn only once they
    // are shown: several runs at once would otherwise redraw every slot's plots on the GUI
    // thread.
    void setShown(bool shown);

private:
    QWidget* m_pArea;
    QList<Plot*> m_plots;
    bool m_shown = true;
    QSet<int> m_undrawn;
};
