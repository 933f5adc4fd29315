/*
 * Shows the document's programs in a two-column table and hides rows by a name filter.
 * showPrograms rewrites the rows in place and reapplies the filter, while nameAt, rowOf and
 * shownRowFrom read the rows as they now stand, hidden ones included for the first two.
 */
#include "gui/VYRProgramTable.h"

#include "gui/VYRProgramText.h"
#include "programs/VYRDocument.h"

VYRProgramTable::VYRProgramTable(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    setColumnWidth(NameColumn, 400);
    setMinimumWidth(480);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void VYRProgramTable::showPrograms(const VYRDocument& document)
{
    // Repaints and the table's signals stay off while rows are rewritten; both come back on at the
    // end, so a return added in between would leave the table frozen and silent.
    setUpdatesEnabled(false);
    blockSignals(true);
    const QStringList names = document.getProgramNames();
    // Rows are only added before the loop; surplus rows, with their items, go at the setRowCount
    // after it.
    if (rowCount() < names.size())
        setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        // Dereferenced below without a check: each name of getProgramNames must resolve to a
        // program.
        const std::shared_ptr<VYRIProgram> pProgram = document.getProgram(names.at(row));
        QTableWidgetItem* pName = item(row, NameColumn);
        if (!pName) {
            pName = new QTableWidgetItem;
            setItem(row, NameColumn, pName);
        }
        QTableWidgetItem* pOptions = item(row, OptionsColumn);
        if (!pOptions) {
            pOptions = new QTableWidgetItem;
            setItem(row, OptionsColumn, pOptions);
        }
        pName->setText(names.at(row));
        pName->setToolTip(VYRProgramText::toolTip(*pProgram));
        pOptions->setText(VYRProgramText::optionsText(pProgram->getFlags()));
    }
    setRowCount(names.size());
    setHorizontalHeaderLabels({tr("Name"), tr("Options")});
    // Reused rows keep their hidden state, so the filter is run again over the new names.
    applyNameFilter();
    blockSignals(false);
    setUpdatesEnabled(true);
}

QString VYRProgramTable::nameAt(int row) const
{
    const QTableWidgetItem* pItem = row >= 0 && row < rowCount() ? item(row, NameColumn) : nullptr;
    return pItem ? pItem->text() : QString();
}

int VYRProgramTable::rowOf(const QString& name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* pItem = item(row, NameColumn);
        if (pItem && pItem->text() == name)
            return row;
    }
    return -1;
}

void VYRProgramTable::paintRow(int row, Qt::GlobalColor colour)
{
    if (QTableWidgetItem* pItem = item(row, NameColumn))
        pItem->setBackground(QBrush(colour, Qt::SolidPattern));
}

void VYRProgramTable::setNameFilter(const QString& text)
{
    m_nameFilter = text;
    applyNameFilter();
}

void VYRProgramTable::applyNameFilter()
{
    for (int row = 0; row < rowCount(); ++row) {
        const bool hidden = !nameAt(row).contains(m_nameFilter, Qt::CaseInsensitive);
        if (isRowHidden(row) != hidden)
            setRowHidden(row, hidden);
    }
}

// With five rows of which 2, 3 and 4 are hidden, row 3 finds nothing forward and then returns 1
// going back; a negative row searches forward from 0 only.
int VYRProgramTable::shownRowFrom(int row) const
{
    for (int r = qMax(row, 0); r < rowCount(); ++r) {
        if (!isRowHidden(r))
            return r;
    }
    for (int r = qMin(row, rowCount()) - 1; r >= 0; --r) {
        if (!isRowHidden(r))
            return r;
    }
    return -1;
}
