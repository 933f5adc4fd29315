#pragma once

#include "PlotMarks.h"
#include "PlotSeries.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>
#include <qcustomplot.h>

class QMenu;

// One plot: a QCustomPlot widget with its axis rectangle, a title, a key axis and value axes added
// on demand, and the series drawn on them. While the user drags or zooms, the plot draws fast
// (no antialiasing, fast polylines); a short timer after the last gesture redraws it in full
// quality. The context menu rescales, toggles the legend, saves the picture (PNG, PDF) and exports
// the data (CSV). Bars and limit lines (PlotMarks) may stand beside the series.
class Plot : public QObject
{
    Q_OBJECT
public:
    explicit Plot(QWidget* parentWidget = nullptr);
    ~Plot() override;

    QCustomPlot* widget() const { return m_pPlot; }

    void setTitle(const QString& title);
    QString title() const;
    void setKeyLabel(const QString& label);
    QString keyLabel() const;
    // Value axis 0 is the left axis; index n may name an existing axis or the next one to add.
    void setValueLabel(const QString& label, int axisIndex = 0);
    QString valueLabel(int axisIndex = 0) const;
    QCPAxis* valueAxis(int axisIndex);
    int valueAxisCount() const;

    std::shared_ptr<PlotSeries> addSeries(const QString& name, const QString& unit, int axisIndex = 0);
    QList<std::shared_ptr<PlotSeries>> series() const { return m_series; }
    std::shared_ptr<PlotSeries> series(int index) const;
    // Empties every series.
    void clearData();
    // Bars and limit lines drawn beside the series.
    PlotMarks& marks() { return m_marks; }
    const PlotMarks& marks() const { return m_marks; }

    // Fits every axis to the data of its series (value axes with the series' margin).
    void rescale();
    // Takes changed series data and redraws now; safe from the GUI thread only.
    void redraw();
    // Asks for a redraw from any thread; it happens on the GUI thread.
    void requestRedraw();

    bool isHighQuality() const { return m_highQuality; }
    int highQualityDelayMs() const { return s_highQualityDelayMs; }

    // The plot drawn at `size` (the widget's size when empty), its series in thin lines.
    QPixmap picture(const QSize& size = QSize()) const;
    // PNG or PDF by the file's suffix (PNG when there is none); through QSaveFile.
    bool savePicture(const QString& fileName, QString* pError) const;
    // One line per point: series, key, value, unit; through QSaveFile.
    QString csv() const;
    bool exportData(const QString& fileName, QString* pError) const;

    // The context menu's entries; the caller owns the menu.
    QMenu* createContextMenu(QWidget* pParent);

signals:
    void updatePlotData();
    void updatePlotLegend();
    void replot();

public slots:
    void selectionChanged();
    void mouseMove(QMouseEvent* pEvent);
    void mousePress(QMouseEvent* pEvent);
    void mouseRelease();
    void mouseWheel(QWheelEvent* pEvent);
    void axisLabelDoubleClick(QCPAxis* pAxis, QCPAxis::SelectablePart part);
    void legendDoubleClick(QCPLegend* pLegend, QCPAbstractLegendItem* pItem);
    void graphClicked(QCPAbstractPlottable* pPlottable);
    void contextMenuRequest(QPoint pos);
    void onBeforeReplot();
    void setToHighQuality();

private:
    void setToFastDrawing();
    void onSavePictureTriggered();
    void onExportDataTriggered();
    void rescaleKeyAxis();
    void rescaleValueAxis(QCPAxis* pAxis);
    QCPAxis* selectedAxis() const;

    static constexpr int s_highQualityDelayMs = 250;

    QCustomPlot* m_pPlot;
    QCPTextElement* m_pTitle;
    QList<std::shared_ptr<PlotSeries>> m_series;
    QList<QCPGraph*> m_graphs;
    PlotMarks m_marks;
    QTimer m_highQualityTimer;
    bool m_highQuality = true;
    bool m_dragging = false;
    QCP::AntialiasedElements m_antialiased;
    QCP::AntialiasedElements m_notAntialiased;
};
