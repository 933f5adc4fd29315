#include "gui/VYRAutoTestSlots.h"

#include "gui/VYRAutoTestSlot.h"

#include <QGridLayout>
#include <QStackedWidget>

VYRAutoTestSlots::VYRAutoTestSlots(QWidget* parent)
    : QWidget(parent)
    , m_pGrid(new QGridLayout(this))
    , m_pLogStack(new QStackedWidget(parent))
    , m_pPlotStack(new QStackedWidget(parent))
{
    m_pGrid->setContentsMargins(0, 0, 0, 0);
    for (int column = 0; column < Columns; ++column)
        m_pGrid->setColumnStretch(column, 1);
    select(add());
}

VYRAutoTestSlots::~VYRAutoTestSlots()
{
    // The list and the selection are emptied before the deletes, so nothing that a dying slot sets
    // off can walk or select it.
    const QList<VYRAutoTestSlot*> all = m_slots;
    m_slots.clear();
    m_pSelected = nullptr;
    qDeleteAll(all);
}

VYRAutoTestSlot* VYRAutoTestSlots::add()
{
    auto* pSlot = new VYRAutoTestSlot(this, m_pLogStack, m_pPlotStack);
    m_pLogStack->addWidget(pSlot->logWidget());
    m_pPlotStack->addWidget(pSlot->plotsWidget());
    connect(pSlot, &VYRAutoTestSlot::clicked, this, [this, pSlot] { select(pSlot); });
    connect(pSlot, &VYRAutoTestSlot::serialEntered, this,
            [this, pSlot](const QString& serial) { emit serialEntered(pSlot, serial); });
    connect(pSlot, &VYRAutoTestSlot::stateChanged, this, &VYRAutoTestSlots::stateChanged);
    connect(pSlot, &VYRAutoTestSlot::finished, this, [this, pSlot] { emit finished(pSlot); });
    m_slots << pSlot;
    place();
    return pSlot;
}

void VYRAutoTestSlots::remove(VYRAutoTestSlot* pSlot)
{
    Q_ASSERT(m_slots.size() > 1 && !pSlot->isRunning());
    m_slots.removeOne(pSlot);
    // The selection is cleared before the delete, and a removed selected slot hands the selection
    // to the first slot left.
    const bool wasSelected = m_pSelected == pSlot;
    if (wasSelected)
        m_pSelected = nullptr;
    delete pSlot;
    place();
    if (wasSelected)
        select(m_slots.first());
}

void VYRAutoTestSlots::place()
{
    for (int i = 0; i < m_slots.size(); ++i)
        m_pGrid->addWidget(m_slots.at(i), i / Columns, i % Columns);
}

void VYRAutoTestSlots::select(VYRAutoTestSlot* pSlot)
{
    if (!pSlot)
        return;
    m_pSelected = pSlot;
    for (VYRAutoTestSlot* pOther : qAsConst(m_slots))
        pOther->setSelected(pOther == pSlot);
    m_pLogStack->setCurrentWidget(pSlot->logWidget());
    m_pPlotStack->setCurrentWidget(pSlot->plotsWidget());
    emit selectedChanged();
}

VYRAutoTestSlot* VYRAutoTestSlots::of(const QString& stationSerial) const
{
    for (VYRAutoTestSlot* pSlot : m_slots) {
        if (!stationSerial.isEmpty() && pSlot->stationSerial() == stationSerial)
            return pSlot;
    }
    return nullptr;
}

VYRAutoTestSlot* VYRAutoTestSlots::standIn() const
{
    for (VYRAutoTestSlot* pSlot : m_slots) {
        // Null when every slot has a station serial or every slot without one is running.
        if (pSlot->stationSerial().isEmpty() && !pSlot->isRunning())
            return pSlot;
    }
    return nullptr;
}

QStringList VYRAutoTestSlots::connectedStations() const
{
    QStringList serials;
    for (const VYRAutoTestSlot* pSlot : m_slots) {
        if (pSlot->isConnected())
            serials << pSlot->stationSerial();
    }
    return serials;
}

QHash<QString, QString> VYRAutoTestSlots::unitsInTest(const VYRAutoTestSlot* pExcept) const
{
    QHash<QString, QString> units;
    for (const VYRAutoTestSlot* pSlot : m_slots) {
        // Keyed by the unit's serial: a unit in two running slots would keep only the last station
        // found.
        if (pSlot != pExcept && pSlot->isRunning())
            units.insert(pSlot->unitSerial(), pSlot->stationSerial());
    }
    return units;
}

bool VYRAutoTestSlots::isRunning() const
{
    for (const VYRAutoTestSlot* pSlot : m_slots) {
        if (pSlot->isRunning())
            return true;
    }
    return false;
}

void VYRAutoTestSlots::stopAndWait()
{
    // All stops are requested first, so the runs wind down together, and then each one is waited
    // for in turn.
    for (VYRAutoTestSlot* pSlot : qAsConst(m_slots))
        pSlot->requestStop();
    for (VYRAutoTestSlot* pSlot : qAsConst(m_slots))
        pSlot->stopAndWait();
}
