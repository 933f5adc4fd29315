// Redrawing one plot of 1000 points (a waveform of the production test) at 800 × 300 pixels, in
// full quality and in the fast mode used while dragging, and a dense jagged series in full
// quality. Goal: full-quality redraw under 16 ms.
#include "BenchUtil.h"
#include "gui/Plot.h"

#include <QApplication>
#include <cmath>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 51;

    Plot plot;
    plot.setTitle(QStringLiteral("CH1 Unipolar Max"));
    plot.setKeyLabel(QStringLiteral("Time [s]"));
    plot.setValueLabel(QStringLiteral("Voltage [V]"));
    auto pSeries = plot.addSeries(QStringLiteral("CH1"), QStringLiteral("V"));
    QVector<QPointF> points;
    for (int i = 0; i < 1000; ++i)
        points << QPointF(i * 1e-4, 27.0 * std::sin(i * 0.0628) + 0.05 * std::sin(i * 7.0));
    pSeries->setData(points);
    plot.widget()->resize(800, 300);
    plot.widget()->show();
    plot.rescale();
    QCoreApplication::processEvents();

    const double full = medianMs(runs, [&] { plot.widget()->replot(QCustomPlot::rpImmediateRefresh); });
    // New data each time: what a redraw after a measurement costs.
    const double withData = medianMs(runs, [&] {
        pSeries->setData(points);
        plot.rescale();
    });
    plot.widget()->setNotAntialiasedElements(QCP::aeAll);
    const double fast = medianMs(runs, [&] { plot.widget()->replot(QCustomPlot::rpImmediateRefresh); });

    // A dense, jagged series (a continuity current's thousand noisy samples): the hardest case
    // for the painter's wide-line stroker.
    Plot jagged;
    auto pJagged = jagged.addSeries(QStringLiteral("I"), QStringLiteral("mA"));
    QVector<QPointF> noise;
    for (int i = 0; i < 1000; ++i)
        noise << QPointF(i * 1e-4, 182.5 + ((i * 7919) % 11 - 5));
    pJagged->setData(noise);
    jagged.widget()->resize(400, 180);
    jagged.widget()->show();
    jagged.rescale();
    QCoreApplication::processEvents();
    const double jaggedFull = medianMs(11, [&] { jagged.widget()->replot(QCustomPlot::rpImmediateRefresh); });
    printFigure("plot 1000 jagged points (a current's noise) at 400 x 180: full-quality redraw", jaggedFull,
                "ms");

    printFigure("plot 1000 points: full-quality redraw", full, "ms");
    printFigure("plot 1000 points: new data, rescale and redraw", withData, "ms");
    printFigure("plot 1000 points: fast redraw (dragging)", fast, "ms");
    printFigure("plot 1000 points: fast / full", fast / full, "x");
    return 0;
}
