/*
 * Stacks three Plot objects, each in a panel above a rich-text statistics label, and refreshes one
 * of them per measurement result from the test station. Each show method turns the result into
 * points, sets the series data, rescales and redraws, then fills the label. The label's statistics
 * are either computed here or taken from the result.
 */
#include "gui/VYRManualTestPlots.h"

#include "gui/Plot.h"
#include "teststation/VYRTestStationFrequency.h"
#include "teststation/VYRTestStationRipple.h"
#include "teststation/VYRTestStationWaveform.h"
#include "teststation/VYST.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Waveform keys arrive in seconds; multiplying matches the "Time [ms]" axis, so 0.0025 s plots at
// 2.5.
const double MillisecondsPerSecond = 1000.0;

// Three decimals; a value that rounds to zero shows as "0.000", never "-0.000".
QString number(double value)
{
    // Below half of the last digit shown, the value becomes zero: -0.0004 prints "0.000".
    return QString::number(qAbs(value) < 0.0005 ? 0.0 : value, 'f', 3);
}
} // namespace

VYRManualTestPlots::VYRManualTestPlots(QWidget* parent)
    : m_pWidget(new QWidget(parent))
    , m_pWaveform(std::make_unique<Plot>(m_pWidget))
    , m_pFrequency(std::make_unique<Plot>(m_pWidget))
    , m_pRipple(std::make_unique<Plot>(m_pWidget))
{
    m_pWaveform->setTitle(tr("Waveform"));
    m_pWaveform->setKeyLabel(tr("Time [ms]"));
    m_pWaveform->setValueLabel(VYST::measurementTypeText(VYST::CH1Voltage));
    m_pWaveformSeries = m_pWaveform->addSeries(tr("Waveform"), QString());
    m_pFrequency->setTitle(tr("Frequency"));
    m_pFrequency->setKeyLabel(tr("Cycle"));
    m_pFrequency->setValueLabel(tr("Frequency [Hz]"));
    m_pFrequencySeries = m_pFrequency->addSeries(tr("Frequency"), tr("Hz"));
    m_pRipple->setTitle(tr("Ripple"));
    m_pRipple->setKeyLabel(tr("Cycle"));
    m_pRipple->setValueLabel(tr("Ripple [kHz]"));
    m_pRippleSeries = m_pRipple->addSeries(tr("Ripple"), tr("kHz"));

    auto* pLayout = new QVBoxLayout(m_pWidget);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(new QLabel(tr("[V]/[A]/[mA]/[kHz]"), m_pWidget));
    // Stretch factors 2, 1, 1 give the waveform half of the remaining height and the other plots a
    // quarter each.
    pLayout->addWidget(panel(m_pWidget, *m_pWaveform, m_pWaveformStatistics), 2);
    pLayout->addWidget(panel(m_pWidget, *m_pFrequency, m_pFrequencyStatistics), 1);
    pLayout->addWidget(panel(m_pWidget, *m_pRipple, m_pRippleStatistics), 1);
    // A default Statistics has valid false, so every label starts as dashes until the first result
    // arrives.
    m_pWaveformStatistics->setText(statisticsText(Statistics(), true));
    m_pFrequencyStatistics->setText(statisticsText(Statistics(), false));
    m_pRippleStatistics->setText(statisticsText(Statistics(), false));
}

VYRManualTestPlots::~VYRManualTestPlots() = default;

// The label pointer is written back through the reference, so the member is set before the
// constructor fills it; the panel becomes the plot widget's parent.
QWidget* VYRManualTestPlots::panel(QWidget* parent, Plot& plot, QLabel*& statistics)
{
    auto* pPanel = new QWidget(parent);
    statistics = new QLabel(pPanel);
    statistics->setTextFormat(Qt::RichText);
    // A narrow column breaks the statistics over two lines rather than widening the tab.
    statistics->setWordWrap(true);
    auto* pLayout = new QVBoxLayout(pPanel);
    pLayout->setContentsMargins(0, 0, 0, 0);
    plot.widget()->setParent(pPanel);
    plot.widget()->setMinimumHeight(80);
    pLayout->addWidget(plot.widget(), 1);
    pLayout->addWidget(statistics);
    return pPanel;
}

void VYRManualTestPlots::showWaveform(const VYRTestStationWaveform& waveform)
{
    QVector<QPointF> points;
    QVector<double> values;
    points.reserve(waveform.points().size());
    values.reserve(waveform.points().size());
    for (const QPointF& point : waveform.points()) {
        // Only the key is scaled; the values list keeps the raw samples for the statistics.
        points.append(QPointF(point.x() * MillisecondsPerSecond, point.y()));
        values.append(point.y());
    }
    const QPair<double, double> axis = waveform.defaultValueAxis();
    m_pWaveform->setValueLabel(VYST::measurementTypeText(waveform.measurementType()));
    m_pWaveformSeries->setValueRange(axis.first, axis.second);
    m_pWaveformSeries->setData(points);
    m_pWaveform->rescale();
    // The value axis keeps the measurement type's own range, so that levels compare by eye.
    m_pWaveform->valueAxis(0)->setRange(axis.first, axis.second);
    m_pWaveform->redraw();
    // Zero samples count toward the waveform average, and the two levels are shown.
    m_pWaveformStatistics->setText(statisticsText(statistics(values, false), true));
}

void VYRManualTestPlots::showFrequency(const VYRTestStationFrequency& frequency)
{
    const QVector<double> values = frequency.frequencies();
    m_pFrequencySeries->setData(indexed(values));
    m_pFrequency->rescale();
    m_pFrequency->redraw();
    // The local average skips zeros but is then replaced by the station's mean frequency; only
    // valid, minimum and maximum come from the computation here.
    Statistics shown = statistics(values, true);
    shown.average = frequency.meanFrequency();
    m_pFrequencyStatistics->setText(statisticsText(shown, false));
}

void VYRManualTestPlots::showRipple(const VYRTestStationRipple& ripple)
{
    m_pRippleSeries->setData(indexed(ripple.kilohertz()));
    m_pRipple->rescale();
    m_pRipple->redraw();
    // Ripple statistics come wholly from the station; no levels are set, and none are shown
    // because levels is false.
    const VYRTestStationRipple::KilohertzStatistics kilohertz = ripple.kilohertzStatistics();
    Statistics shown;
    shown.valid = kilohertz.range.valid;
    shown.average = kilohertz.mean;
    shown.minimum = kilohertz.range.minimum;
    shown.maximum = kilohertz.range.maximum;
    m_pRippleStatistics->setText(statisticsText(shown, false));
}

void VYRManualTestPlots::rescale()
{
    for (Plot* pPlot : {m_pWaveform.get(), m_pFrequency.get(), m_pRipple.get()}) {
        pPlot->rescale();
        pPlot->redraw();
    }
}

VYRManualTestPlots::Statistics VYRManualTestPlots::statistics(const QVector<double>& values, bool skipZeros)
{
    Statistics result;
    // Empty input keeps valid false, so the label shows dashes, not zeros.
    if (values.isEmpty())
        return result;
    result.valid = true;
    const auto range = std::minmax_element(values.cbegin(), values.cend());
    result.minimum = *range.first;
    result.maximum = *range.second;
    // Samples split at the midpoint of the range: values 0, 0, 5, 5 give middle 2.5, lowLevel 0
    // and highLevel 5, and an average of 2.5, or 5 with skipZeros.
    const double middle = (result.minimum + result.maximum) / 2;
    double sum = 0, low = 0, high = 0;
    int counted = 0, lows = 0, highs = 0;
    for (double value : values) {
        if (!skipZeros || value != 0) {
            sum += value;
            ++counted;
        }
        // A value equal to the middle counts as high, so the maximum always lands in the high
        // group and highs is at least one for non-empty input.
        if (value < middle) {
            low += value;
            ++lows;
        } else {
            high += value;
            ++highs;
        }
    }
    // All zeros with skipZeros leave counted at zero, and the average falls back to 0.
    result.average = counted ? sum / counted : 0;
    // A flat signal has no lower level: both levels are the one level it has.
    result.highLevel = high / highs;
    result.lowLevel = lows ? low / lows : result.highLevel;
    return result;
}

QString VYRManualTestPlots::statisticsText(const Statistics& statistics, bool levels)
{
    const auto item = [&statistics](const QString& name, double value) {
        return QStringLiteral("<b>%1 %2</b>")
            .arg(name, statistics.valid ? number(value) : QStringLiteral("-"));
    };
    QStringList items{item(tr("Avg"), statistics.average), item(tr("Min"), statistics.minimum),
                      item(tr("Max"), statistics.maximum)};
    if (levels)
        items << item(tr("SqrMin"), statistics.lowLevel) << item(tr("SqrMax"), statistics.highLevel);
    return items.join(QStringLiteral("&nbsp;&nbsp;&nbsp;"));
}

// The index becomes the key, matching the "Cycle" axis: the third value plots at key 2.
QVector<QPointF> VYRManualTestPlots::indexed(const QVector<double>& values)
{
    QVector<QPointF> points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        points.append(QPointF(i, values.at(i)));
    return points;
}
