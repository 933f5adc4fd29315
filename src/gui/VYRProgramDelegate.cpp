/*
 * A fresh frameless combo box over the fixed name list is made for each edit, loaded from the
 * cell's edit-role text, written back as its current text and laid over the cell's rectangle.
 */
#include "gui/VYRProgramDelegate.h"

#include <QComboBox>

VYRProgramDelegate::VYRProgramDelegate(const QStringList& names, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_names(names)
{
}

QWidget* VYRProgramDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const
{
    auto* pEditor = new QComboBox(parent);
    pEditor->setFrame(false);
    pEditor->addItems(m_names);
    return pEditor;
}

// Exact, case-sensitive match; a cell naming no offered program leaves no item current.
void VYRProgramDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* pEditor = static_cast<QComboBox*>(editor);
    const QString text = index.model()->data(index, Qt::EditRole).toString();
    pEditor->setCurrentIndex(pEditor->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void VYRProgramDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    // With no item current (a cell that matched no name and was left unchanged), currentText is
    // empty, so an empty string is written to the cell.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

void VYRProgramDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    // Covers exactly the cell, so the frameless box sits in place of the text.
    editor->setGeometry(option.rect);
}
