#pragma once

#include "results/ResultsStore.h"

#include <QWidget>

class Plot;
class QCPAxis;
class QComboBox;
class QLabel;

// One measurement across the runs found: a chooser of the measurements the shown record holds,
// the histogram of the values with the tight and tolerant limits drawn across it, the run chart
// of the values over time with the same limits, and a line of figures (count, mean, spread, Cpk).
class VYRResultsMeasurementView : public QWidget
{
    Q_OBJECT
public:
    explicit VYRResultsMeasurementView(QWidget* parent = nullptr);

    QComboBox* chooser() const { return m_pChooser; }
    Plot* histogram() const { return m_pHistogram; }
    Plot* runChart() const { return m_pRunChart; }
    QLabel* figures() const { return m_pFigures; }
    QString measurement() const;

    // Keeps the chosen measurement where the new list has it.
    void setNames(const QStringList& names);
    void show(const ResultsMeasurementStats& stats, const QVector<ResultsMeasurementPoint>& points);
    void clear();

signals:
    void measurementChosen(const QString& name);

private:
    void drawHistogram(const ResultsMeasurementStats& stats);
    void drawRunChart(const ResultsMeasurementStats& stats, const QVector<ResultsMeasurementPoint>& points);
    // The tight and tolerant limits as lines across `pPlot`.
    static void drawLimits(Plot* pPlot, const ResultsMeasurementStats& stats, Qt::Orientation orientation);
    static QString figuresText(const ResultsMeasurementStats& stats);
    static void pad(QCPAxis* pAxis);

    QComboBox* m_pChooser;
    Plot* m_pHistogram;
    Plot* m_pRunChart;
    QLabel* m_pFigures;
};
