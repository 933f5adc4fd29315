/*
 * Holds one curve's points under a mutex. Producers push blocks with takeBlock() and then
 * markChanged(), and the GUI thread pulls a copy with handOutData() only when something changed.
 * Scale and offset are applied as points arrive. The range queries derive axis extents from the
 * stored points.
 */
#include "PlotSeries.h"

#include <algorithm>
#include <cmath>

PlotSeries::PlotSeries(const QString& name, const QString& unit)
    : m_name(name)
    , m_unit(unit)
{
}

PlotSeries::~PlotSeries() = default;

void PlotSeries::takeBlock(const QVector<QPointF>& block, bool replace)
{
    QMutexLocker lock(&m_mutex);
    if (replace)
        m_data.clear();
    m_data.reserve(m_data.size() + block.size());
    for (const QPointF& point : block)
        m_data.append(QPointF(point.x(), point.y() * m_scale + m_offset));
}

void PlotSeries::markChanged()
{
    QMutexLocker lock(&m_mutex);
    m_changed = true;
}

void PlotSeries::detachStream()
{
    QMutexLocker lock(&m_mutex);
    m_streaming = false;
}

bool PlotSeries::handOutData(QVector<QPointF>* pData)
{
    QMutexLocker lock(&m_mutex);
    // takeBlock() alone does not set the flag, so a block is handed out only after markChanged().
    if (!m_changed)
        return false;
    // The flag is cleared here, so each change is handed out once.
    m_changed = false;
    *pData = m_data;
    return true;
}

QVector<QPointF> PlotSeries::reportData() const
{
    QMutexLocker lock(&m_mutex);
    return m_data;
}

QString PlotSeries::name() const
{
    return m_name;
}

QString PlotSeries::unit() const
{
    return m_unit;
}

void PlotSeries::setScale(double scale, double offset)
{
    QMutexLocker lock(&m_mutex);
    m_scale = scale;
    m_offset = offset;
}

double PlotSeries::scale() const
{
    QMutexLocker lock(&m_mutex);
    return m_scale;
}

double PlotSeries::offset() const
{
    QMutexLocker lock(&m_mutex);
    return m_offset;
}

void PlotSeries::setValueRange(double minimum, double maximum)
{
    QMutexLocker lock(&m_mutex);
    // The bounds may be given in either order: (5, -5) stores -5 to 5.
    m_rangeMinimum = std::min(minimum, maximum);
    m_rangeMaximum = std::max(minimum, maximum);
}

void PlotSeries::setData(const QVector<QPointF>& points)
{
    takeBlock(points, true);
    markChanged();
}

void PlotSeries::clear()
{
    setData({});
}

bool PlotSeries::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_data.isEmpty();
}

bool PlotSeries::isStreaming() const
{
    QMutexLocker lock(&m_mutex);
    return m_streaming;
}

void PlotSeries::attachTo(PlotDataStream& stream)
{
    {
        QMutexLocker lock(&m_mutex);
        // The flag is set before the stream gets the series. shared_from_this() needs the series
        // to be owned by a std::shared_ptr already.
        m_streaming = true;
    }
    stream.attach(shared_from_this());
}

bool PlotSeries::keyRange(double* pMinimum, double* pMaximum) const
{
    QMutexLocker lock(&m_mutex);
    // With no data, both outputs are left untouched.
    if (m_data.isEmpty())
        return false;
    auto [low, high] = std::minmax_element(m_data.begin(), m_data.end(),
                                           [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    *pMinimum = low->x();
    *pMaximum = high->x();
    return true;
}

void PlotSeries::valueRange(double* pMinimum, double* pMaximum) const
{
    QMutexLocker lock(&m_mutex);
    if (m_data.isEmpty()) {
        *pMinimum = m_rangeMinimum;
        *pMaximum = m_rangeMaximum;
        return;
    }
    auto [low, high] = std::minmax_element(m_data.begin(), m_data.end(),
                                           [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    const double centre = (low->y() + high->y()) / 2.0;
    // For values 0 to 10: centre 5, half span 5 × 1.1 = 5.5, shown as -0.5 to 10.5. A flat line at
    // 20 gets max(1, 0.5) = 1, so 19 to 21; a flat line at 0 gets -0.5 to 0.5.
    double halfSpan = (high->y() - low->y()) / 2.0 * s_rangeMargin;
    // A flat line still gets a visible band around it.
    if (halfSpan <= 0.0)
        halfSpan = std::max(std::abs(centre) * 0.05, 0.5);
    *pMinimum = centre - halfSpan;
    *pMaximum = centre + halfSpan;
}
