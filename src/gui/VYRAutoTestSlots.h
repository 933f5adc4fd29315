#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QStackedWidget;
class VYRAutoTestSlot;

// The Auto Test tab's slots in rows of four, and the selection among them: the selected slot is
// framed, and its log and plots are the ones the two stacks show. There is always one slot; the
// first stands in while no station is connected.
class VYRAutoTestSlots : public QWidget
{
    Q_OBJECT

public:
    static const int Columns = 4;

    explicit VYRAutoTestSlots(QWidget* parent);
    // The slots wait for their runs and go before the stacks.
    ~VYRAutoTestSlots() override;

    QStackedWidget* logStack() const { return m_pLogStack; }
    QStackedWidget* plotStack() const { return m_pPlotStack; }

    const QList<VYRAutoTestSlot*>& all() const { return m_slots; }
    VYRAutoTestSlot* selected() const { return m_pSelected; }
    void select(VYRAutoTestSlot* pSlot);
    // The slot of a station, connected or lost; null when there is none.
    VYRAutoTestSlot* of(const QString& stationSerial) const;
    // A slot without a station and without a run, or null.
    VYRAutoTestSlot* standIn() const;

    VYRAutoTestSlot* add();
    // Not the last one, not while it runs.
    void remove(VYRAutoTestSlot* pSlot);

    QStringList connectedStations() const;
    // The units the slots other than `pExcept` are testing, with their stations.
    QHash<QString, QString> unitsInTest(const VYRAutoTestSlot* pExcept) const;
    bool isRunning() const;
    // Asks every run to stop, then waits for all: they clean up side by side.
    void stopAndWait();

signals:
    void selectedChanged();
    void serialEntered(VYRAutoTestSlot* pSlot, const QString& serialNumber);
    void stateChanged();
    void finished(VYRAutoTestSlot* pSlot);

private:
    void place();

    QGridLayout* m_pGrid;
    QStackedWidget* m_pLogStack;
    QStackedWidget* m_pPlotStack;
    QList<VYRAutoTestSlot*> m_slots;
    VYRAutoTestSlot* m_pSelected = nullptr;
};
