#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QVector>
#include <memory>

class Plot;
class PlotSeries;
class QLabel;
class QWidget;
class VYRTestStationFrequency;
class VYRTestStationRipple;
class VYRTestStationWaveform;

// The manual test tab's three plots (waveform, frequency, ripple), each above its statistics
// line: average, minimum and maximum, and for the waveform the two levels of a square wave
// (SqrMin, SqrMax: the means of the samples below and above the middle of the range).
class VYRManualTestPlots
{
    Q_DECLARE_TR_FUNCTIONS(VYRManualTestPlots)

public:
    struct Statistics
    {
        bool valid = false;
        double average = 0;
        double minimum = 0;
        double maximum = 0;
        double lowLevel = 0;
        double highLevel = 0;
    };

    explicit VYRManualTestPlots(QWidget* parent);
    ~VYRManualTestPlots();

    QWidget* widget() const { return m_pWidget; }
    Plot& waveformPlot() const { return *m_pWaveform; }
    Plot& frequencyPlot() const { return *m_pFrequency; }
    Plot& ripplePlot() const { return *m_pRipple; }
    QLabel* waveformStatistics() const { return m_pWaveformStatistics; }
    QLabel* frequencyStatistics() const { return m_pFrequencyStatistics; }
    QLabel* rippleStatistics() const { return m_pRippleStatistics; }

    void showWaveform(const VYRTestStationWaveform& waveform);
    void showFrequency(const VYRTestStationFrequency& frequency);
    void showRipple(const VYRTestStationRipple& ripple);
    void rescale();

    // Average, range and square-wave levels of `values`; the average only over the non-zero
    // values when `skipZeros` (a zero period count means no period was seen).
    static Statistics statistics(const QVector<double>& values, bool skipZeros);
    static QString statisticsText(const Statistics& statistics, bool levels);

private:
    QWidget* panel(QWidget* parent, Plot& plot, QLabel*& statistics);
    static QVector<QPointF> indexed(const QVector<double>& values);

    QWidget* m_pWidget;
    std::unique_ptr<Plot> m_pWaveform;
    std::unique_ptr<Plot> m_pFrequency;
    std::unique_ptr<Plot> m_pRipple;
    std::shared_ptr<PlotSeries> m_pWaveformSeries;
    std::shared_ptr<PlotSeries> m_pFrequencySeries;
    std::shared_ptr<PlotSeries> m_pRippleSeries;
    QLabel* m_pWaveformStatistics = nullptr;
    QLabel* m_pFrequencyStatistics = nullptr;
    QLabel* m_pRippleStatistics = nullptr;
};
