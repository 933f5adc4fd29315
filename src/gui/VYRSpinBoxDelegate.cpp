/*
 * Gives a table cell a frameless QSpinBox limited to the delegate's range, loads the cell's
 * edit-role value into it and writes the value back as a whole number.
 */
#include "gui/VYRSpinBoxDelegate.h"

#include <QSpinBox>

VYRSpinBoxDelegate::VYRSpinBoxDelegate(int minimum, int maximum, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
}

QWidget* VYRSpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const
{
    auto* pEditor = new QSpinBox(parent);
    pEditor->setFrame(false);
    pEditor->setRange(m_minimum, m_maximum);
    return pEditor;
}

void VYRSpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Cell text that is not a number gives 0, which the spin box then clamps into its range.
    static_cast<QSpinBox*>(editor)->setValue(index.model()->data(index, Qt::EditRole).toInt());
}

void VYRSpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    auto* pEditor = static_cast<QSpinBox*>(editor);
    // Takes over text typed but not yet confirmed in the spin box.
    pEditor->interpretText();
    // The value has already been clamped to the range, so this editor never writes a number
    // outside it.
    model->setData(index, pEditor->value(), Qt::EditRole);
}

void VYRSpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    // The editor covers the cell's rectangle exactly.
    editor->setGeometry(option.rect);
}
