#pragma once

#include "PlotDataStream.h"

#include <QColor>
#include <QMutex>
#include <QString>

// One curve of a plot: its name and unit, a linear scale and offset applied to incoming values, the
// value range shown while it holds no data, and the points received so far. Blocks may arrive on
// any thread; the plot takes the data on the GUI thread.
class PlotSeries : public PlotDataStream::IStreamClient, public std::enable_shared_from_this<PlotSeries>
{
public:
    PlotSeries(const QString& name, const QString& unit);
    ~PlotSeries() override;

    void takeBlock(const QVector<QPointF>& block, bool replace) override;
    void markChanged() override;
    void detachStream() override;
    bool handOutData(QVector<QPointF>* pData) override;
    QVector<QPointF> reportData() const override;

    QString name() const;
    QString unit() const;
    void setColor(const QColor& color) { m_color = color; }
    QColor color() const { return m_color; }

    void setScale(double scale, double offset);
    double scale() const;
    double offset() const;

    // The range the value axis shows while the series is empty (-1 to 1 unless set).
    void setValueRange(double minimum, double maximum);
    double rangeMargin() const { return s_rangeMargin; }

    void setData(const QVector<QPointF>& points);
    void clear();
    bool isEmpty() const;
    // Feeds the series from `stream` until the stream detaches it or goes away.
    void attachTo(PlotDataStream& stream);
    bool isStreaming() const;

    // Key and value extent of the data; the value extent widened by the range margin around its
    // centre, or the default value range when empty. False when there is no data for the keys.
    bool keyRange(double* pMinimum, double* pMaximum) const;
    void valueRange(double* pMinimum, double* pMaximum) const;

private:
    static constexpr double s_rangeMargin = 1.1;

    mutable QMutex m_mutex;
    QString m_name;
    QString m_unit;
    QColor m_color;
    double m_scale = 1.0;
    double m_offset = 0.0;
    double m_rangeMinimum = -1.0;
    double m_rangeMaximum = 1.0;
    QVector<QPointF> m_data;
    bool m_changed = false;
    bool m_streaming = false;
};
